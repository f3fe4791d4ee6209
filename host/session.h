// One run of the host: lines in (commands and prompt answers), drawings, modules, dialogs.
//
//   cadhost::VectorLineReader lines({"NEW", "APPLOAD korvane.arx", "KORVANE", "QUIT"});
//   cadhost::Session session(lines);
//   int status = session.run();   // 0, or 1 after an unknown command or a file error
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <arx_host.h>

#include "input.h"
#include "modules.h"

namespace cadhost {

class Session : public arxhost::AnswerSource {
 public:
  // Installs itself as the source of prompt answers (and of modal dialogs' answers) for its
  // lifetime. The reader must outlive the session.
  explicit Session(LineReader& reader);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs lines until the end of the input or QUIT, then shuts down. Returns the exit status.
  int run();
  // Runs one command line. False when the host stops: QUIT, or a failure in a script.
  bool execute(const std::string& line);
  // Opens a drawing file, or a new drawing for an empty path. False (status 1) on failure.
  bool openDrawing(const std::string& path);
  // Closes every drawing (kUnloadDwgMsg each) and unloads every module. Runs once.
  void shutdown();

  Modules& modules() { return m_modules; }
  int exitStatus() const { return m_status; }

  std::optional<std::string> nextAnswer() override;
  // Puts a line back before the next one (a modal dialog hands back a line not meant for it).
  void giveBack(std::string line) { m_givenBack.push_back(std::move(line)); }
  bool echoAnswers() const override { return !m_reader.interactive(); }

 private:
  // A failed command: the message on standard error, exit status 1; in a script it ends the run.
  bool fail(const std::string& message);
  bool runHostCommand(const std::string& name, const std::string& args, bool& known);
  bool cmdOpen(const std::string& args);
  bool cmdNew();
  bool cmdSaveAs(const std::string& args);
  bool cmdClose();
  bool cmdDoc(const std::string& args);
  bool cmdUndo();
  bool cmdPlot(const std::string& args);
  bool cmdAppload(const std::string& args);
  bool cmdDialog(const std::string& line);
  void closeDocument(AcApDocument* doc);
  // Between commands: posted window messages, then the keep-focus question to the dialogs.
  void idle();

  std::optional<std::string> nextLine();

  LineReader& m_reader;
  std::vector<std::string> m_givenBack;  // last given back is read first
  Modules m_modules;
  int m_status = 0;
  int m_newDrawings = 0;
  bool m_shutDown = false;
};

}  // namespace cadhost
