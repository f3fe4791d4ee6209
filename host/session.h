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
#include <dialog_driver.h>

#include "input.h"
#include "modules.h"

namespace cadhost {

// The session owns the grammar of its lines: it hands prompts and modal dialogs typed answers.
class Session : public arxhost::AnswerSource, public uidriver::DialogInput {
 public:
  // Installs itself as the source of prompt answers and of modal dialogs' answers for its
  // lifetime (a window backend must be installed already). The reader must outlive the session.
  explicit Session(LineReader& reader);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs lines until the end of the input or QUIT, then shuts down. Returns the exit status.
  // kLeftToExit when the process ends right after: the drawings' memory is not freed.
  int run(arxhost::ClosedDatabase drawings = arxhost::ClosedDatabase::kDeleted);
  // Runs one command line. False when the host stops: QUIT, or a failure in a script.
  bool execute(const std::string& line);
  // Opens a drawing file, or a new drawing for an empty path. False (status 1) on failure.
  bool openDrawing(const std::string& path);
  // Closes every drawing (kUnloadDwgMsg each) and unloads every module. Runs once.
  void shutdown(arxhost::ClosedDatabase drawings = arxhost::ClosedDatabase::kDeleted);

  Modules& modules() { return m_modules; }
  int exitStatus() const { return m_status; }

  arxhost::Answer nextAnswer(arxhost::Expect expect) override;
  std::optional<uidriver::DialogAnswer> nextDialogAnswer() override;
  void giveBackDialogAnswer(uidriver::DialogAnswer answer) override;

 private:
  // A failed command: the message on standard error, after the script's name and line (as
  // compilers do); exit status 1. In a script it ends the run.
  bool fail(const std::string& message);
  // "script.scr:12: ", or "cadhost: " before the first line.
  std::string where() const;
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
  bool cmdHelp();
  void closeDocument(AcApDocument* doc,
                     arxhost::ClosedDatabase database = arxhost::ClosedDatabase::kDeleted);
  // Between commands: posted window messages, then the keep-focus question to the dialogs.
  void idle();

  // The next line: one given back first, then the reader's (`wait`: for a person, if need be).
  // A line the grammar refuses (too long, a NUL byte) fails as a command does.
  std::optional<std::string> nextLine(bool wait);

  LineReader& m_reader;
  std::vector<std::string> m_givenBack;  // last given back is read first
  int m_lineNumber = 0;                  // of the line read last
  bool m_inputEnded = false;             // a script refused a line: nothing more is read
  Modules m_modules;
  int m_status = 0;
  int m_failures = 0;  // failed commands so far
  int m_newDrawings = 0;
  bool m_shutDown = false;
};

}  // namespace cadhost
