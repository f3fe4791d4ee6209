// The host's command loop: host commands, commands of modules, dialog commands.
#include "session.h"

#include <cctype>
#include <iostream>

#include <arx_db.h>
#include <korvane_text.h>

#include "answers.h"
#include "host_services.h"
#include "options.h"

namespace cadhost {
namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Session::Session(LineReader& reader) : m_reader(reader) {
  arxhost::setAnswerSource(this);
  uidriver::SetDialogInput(this);
  createMainFrame();
}

Session::~Session() {
  shutdown();
  if (uidriver::CurrentDialogInput() == this) uidriver::SetDialogInput(nullptr);
  if (arxhost::answerSource() == this) arxhost::setAnswerSource(nullptr);
}

std::optional<std::string> Session::nextLine(bool wait) {
  while (true) {
    // A line given back is the one read last, so the line number stays as it is.
    if (!m_givenBack.empty()) {
      std::string line = std::move(m_givenBack.back());
      m_givenBack.pop_back();
      return line;
    }
    if (m_inputEnded) return std::nullopt;
    std::optional<std::string> line = wait ? m_reader.next() : m_reader.poll();
    if (!line) return std::nullopt;
    m_lineNumber = m_reader.lineNumber();
    // A NUL would cut the line short wherever it is passed on as a C string.
    std::string refusal = m_reader.refusal();
    if (refusal.empty() && line->find('\0') != std::string::npos) refusal = "it holds a NUL byte";
    if (refusal.empty()) return line;
    if (!fail("line refused: " + refusal)) m_inputEnded = true;
  }
}

arxhost::Answer Session::nextAnswer(arxhost::Expect expect) {
  std::optional<std::string> line = nextLine(true);
  if (!line) return arxhost::Answer{};
  arxhost::Answer answer = answerOf(*line, expect);
  // A person sees what they typed already; a script's answers are shown after their prompts.
  if (!m_reader.interactive()) answer.echo = cutInput(*line);
  return answer;
}

std::optional<uidriver::DialogAnswer> Session::nextDialogAnswer() {
  std::optional<std::string> line = nextLine(false);
  if (!line) return std::nullopt;
  uidriver::DialogAnswer answer = dialogAnswerOf(std::move(*line));
  if (answer.kind == uidriver::DialogAnswer::Kind::kMalformed)
    answer.error = where() + answer.error;
  return answer;
}

void Session::giveBackDialogAnswer(uidriver::DialogAnswer answer) {
  m_givenBack.push_back(std::move(answer.line));
}

std::string Session::where() const {
  if (m_lineNumber == 0) return "cadhost: ";
  return m_reader.name() + ":" + std::to_string(m_lineNumber) + ": ";
}

bool Session::fail(const std::string& message) {
  std::cout.flush();
  if (!message.empty()) std::cerr << where() << message << "\n";
  m_status = 1;
  ++m_failures;
  return m_reader.interactive();
}

// A person at a terminal sees the host's command prompt before each command; a script does not.
int Session::run(arxhost::ClosedDatabase drawings) {
  while (true) {
    if (m_reader.interactive()) arxhost::writeCommandLine("Command: ");
    std::optional<std::string> line = nextLine(true);
    if (!line) break;
    if (!execute(*line)) break;
  }
  shutdown(drawings);
  return m_status;
}

bool Session::execute(const std::string& rawLine) {
  std::string line = trim(rawLine);
  // Enter and Esc at the command prompt do nothing.
  if (classifyLine(line) != LineKind::kText) return true;
  size_t space = line.find_first_of(" \t");
  std::string name = upper(line.substr(0, space));
  std::string args = space == std::string::npos ? std::string() : trim(line.substr(space));

  if ((name == "QUIT" || name == "CLOSE" || name == "OPEN") &&
      !m_reader.beforeLeavingDrawing(name, line))
    return true;
  if (name == "QUIT") return false;
  const int failuresBefore = m_failures;
  bool keepGoing = true;
  if (name == "UNDO") {
    keepGoing = cmdUndo();
  } else if (name == "DLG") {
    // A dialog's handlers run outside any command: only the undo groups they open make
    // steps, so what they append after a group (check rectangles) is no step of its own.
    keepGoing = cmdDialog(line);
  } else {
    arxhost::beginUndoStep();
    bool known = true;
    keepGoing = runHostCommand(name, args, known);
    if (!known) {
      if (AcEdCommand* command = arxhost::findCommand(korvane::text::Utf8ToUtf16(name))) {
        arxhost::runCommand(command);
      } else {
        keepGoing = fail("Unknown command \"" + cutInput(line.substr(0, space)) + "\".");
      }
    }
    arxhost::endUndoStep();
  }
  idle();
  m_reader.commandDone(name, m_failures != failuresBefore);
  return keepGoing;
}

bool Session::runHostCommand(const std::string& name, const std::string& args, bool& known) {
  known = true;
  if (name == "OPEN") return cmdOpen(args);
  if (name == "NEW") return cmdNew();
  if (name == "SAVEAS") return cmdSaveAs(args);
  if (name == "CLOSE") return cmdClose();
  if (name == "DOC") return cmdDoc(args);
  if (name == "PLOT") return cmdPlot(args);
  if (name == "APPLOAD") return cmdAppload(args);
  if (name == "HELP") return cmdHelp();
  known = false;
  return true;
}

void Session::idle() {
  pumpMessages();
  askKeepFocus();
}

bool Session::cmdAppload(const std::string& args) {
  if (args.empty()) return fail("APPLOAD: which module? (APPLOAD file)");
  Result<Modules::Loaded> loaded = m_modules.load(args);
  if (!loaded) return fail(loaded.message());
  if (loaded.value() == Modules::Loaded::kAlready)
    arxhost::writeCommandLine(args + " is loaded already.\n");
  else
    arxhost::writeCommandLine(args + " loaded.\n");
  return true;
}

bool Session::cmdDialog(const std::string& line) {
  Result<uidriver::DialogCommand> command = parseDialogCommand(line);
  if (!command) return fail(command.message());
  runDialogCommand(command.value());
  return true;
}

bool Session::cmdHelp() {
  arxhost::writeCommandLine(commandHelpText());
  return true;
}

void Session::shutdown(arxhost::ClosedDatabase drawings) {
  if (m_shutDown) return;
  m_shutDown = true;
  while (AcApDocument* doc = acDocManager->curDocument()) closeDocument(doc, drawings);
  m_modules.unloadAll();
  pumpMessages();
  destroyMainFrame();
}

}  // namespace cadhost
