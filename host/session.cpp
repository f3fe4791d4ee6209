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

// The answer source that modal dialogs read from: the session's own lines.
class DialogAnswers : public LineSourceForDialogs {
 public:
  explicit DialogAnswers(Session& session) : m_session(session) {}
  std::optional<std::string> nextDialogAnswer() override { return m_session.nextAnswer(); }

 private:
  Session& m_session;
};

}  // namespace

Session::Session(LineReader& reader) : m_reader(reader) {
  arxhost::setAnswerSource(this);
  m_dialogAnswers = std::make_unique<DialogAnswers>(*this);
  setDialogAnswerSource(m_dialogAnswers.get());
  createMainFrame();
}

Session::~Session() {
  shutdown();
  setDialogAnswerSource(nullptr);
  if (arxhost::answerSource() == this) arxhost::setAnswerSource(nullptr);
}

std::optional<std::string> Session::nextAnswer() { return m_reader.next(); }

bool Session::fail(const std::string& message) {
  std::cout.flush();
  std::cerr << message << "\n";
  m_status = 1;
  return m_reader.interactive();
}

int Session::run() {
  while (auto line = m_reader.next()) {
    if (!execute(*line)) break;
  }
  shutdown();
  return m_status;
}

bool Session::execute(const std::string& rawLine) {
  std::string line = trim(rawLine);
  if (line.empty()) return true;  // Enter at the command prompt
  size_t space = line.find_first_of(" \t");
  std::string name = upper(line.substr(0, space));
  std::string args = space == std::string::npos ? std::string() : trim(line.substr(space));

  if (name == "QUIT") return false;
  bool keepGoing = true;
  if (name == "UNDO") {
    keepGoing = cmdUndo();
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
  if (!runDialogCommand("DLG " + args)) return fail("DLG: cannot run \"DLG " + args + "\"");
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
