// The host's command loop: host commands, commands of modules, dialog commands.
#include "session.h"

#include <cctype>
#include <iostream>

#include <arx_db.h>
#include <korvane_text.h>

#include "host_services.h"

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
  setDialogAnswers([this] { return nextAnswer(); },
                   [this](std::string line) { giveBack(std::move(line)); });
  createMainFrame();
}

Session::~Session() {
  shutdown();
  setDialogAnswers(nullptr, nullptr);
  if (arxhost::answerSource() == this) arxhost::setAnswerSource(nullptr);
}

std::optional<std::string> Session::nextLine() {
  if (!m_givenBack.empty()) {
    std::string line = std::move(m_givenBack.back());
    m_givenBack.pop_back();
    return line;
  }
  return m_reader.next();
}

std::optional<std::string> Session::nextAnswer() { return nextLine(); }

bool Session::fail(const std::string& message) {
  std::cout.flush();
  if (!message.empty()) std::cerr << message << "\n";
  m_status = 1;
  return m_reader.interactive();
}

// A person at a terminal sees the host's command prompt before each command; a script does not.
int Session::run() {
  while (true) {
    if (m_reader.interactive()) arxhost::writeCommandLine("Command: ");
    std::optional<std::string> line = nextLine();
    if (!line) break;
    if (!execute(*line)) break;
  }
  shutdown();
  return m_status;
}

bool Session::execute(const std::string& rawLine) {
  std::string line = trim(rawLine);
  // Enter and Esc at the command prompt do nothing.
  if (arxhost::classifyAnswer(line) != arxhost::AnswerKind::kText) return true;
  size_t space = line.find_first_of(" \t");
  std::string name = upper(line.substr(0, space));
  std::string args = space == std::string::npos ? std::string() : trim(line.substr(space));

  if (name == "QUIT") return false;
  bool keepGoing = true;
  if (name == "UNDO") {
    keepGoing = cmdUndo();
  } else if (name == "DLG") {
    // A dialog's handlers run outside any command: only the undo groups they open make
    // steps, so what they append after a group (check rectangles) is no step of its own.
    keepGoing = cmdDialog(args);
  } else {
    arxhost::beginUndoStep();
    bool known = true;
    keepGoing = runHostCommand(name, args, known);
    if (!known) {
      if (AcEdCommand* command = arxhost::findCommand(korvane::text::Utf8ToUtf16(name))) {
        arxhost::runCommand(command);
      } else {
        keepGoing = fail("Unknown command \"" + line.substr(0, space) + "\".");
      }
    }
    arxhost::endUndoStep();
  }
  idle();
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
  if (name == "DLG") return cmdDialog(args);
  known = false;
  return true;
}

void Session::idle() {
  pumpMessages();
  askKeepFocus();
}

bool Session::cmdAppload(const std::string& args) {
  if (args.empty()) return fail("APPLOAD: which module? (APPLOAD file)");
  std::string error;
  if (!m_modules.load(args, error)) return fail(error);
  arxhost::writeCommandLine(args + " loaded.\n");
  return true;
}

bool Session::cmdDialog(const std::string& args) {
  // A malformed dialog command was reported by the dialog driver itself.
  if (!runDialogCommand("DLG " + args)) return fail("");
  return true;
}

void Session::shutdown() {
  if (m_shutDown) return;
  m_shutDown = true;
  while (AcApDocument* doc = acDocManager->curDocument()) closeDocument(doc);
  m_modules.unloadAll();
  pumpMessages();
  destroyMainFrame();
}

}  // namespace cadhost
