// The seam between the host SDK stand-in and the program that hosts it (cadhost, or a test):
// where prompt answers come from, where the command line goes, documents coming and going,
// the commands applications registered, undo steps. Applications never include this.
//
//   arxhost::VectorAnswers answers({"10,20", ""});
//   arxhost::setAnswerSource(&answers);
//   AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"Drawing1.dxf");
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"
#include "accmd.h"
#include "acdocman.h"
#include "arx_answers.h"

class AcDbDatabase;
class CWnd;

namespace arxhost {

// ---- input and output -----------------------------------------------------------------------

// Answers for prompts, one UTF-8 line each; nullopt when the input has ended.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  virtual std::optional<std::string> nextAnswer() = 0;
  // True when the answer should be echoed after the prompt (a script; not a person typing).
  virtual bool echoAnswers() const { return true; }
};

// Answers from a list, for tests.
class VectorAnswers : public AnswerSource {
 public:
  explicit VectorAnswers(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
  std::optional<std::string> nextAnswer() override {
    if (m_next >= m_lines.size()) return std::nullopt;
    return m_lines[m_next++];
  }
  size_t consumed() const { return m_next; }

 private:
  std::vector<std::string> m_lines;
  size_t m_next = 0;
};

// Null: every prompt meets the end of the input (and is cancelled).
void setAnswerSource(AnswerSource* source);
AnswerSource* answerSource();

// Where the command line's text goes (UTF-8, as printed: "\n" starts a new line). Null restores
// the default, standard output.
void setCommandLineWriter(std::function<void(std::string_view)> writer);
void writeCommandLine(std::string_view utf8);
// Called by acedPostCommandPrompt; the default does nothing (a script needs no prompt).
void setCommandPromptHandler(std::function<void()> handler);
int commandPromptCount();

void setMainFrame(CWnd* frame);

// ---- documents ------------------------------------------------------------------------------

// Opens a document for the database (taking ownership) and makes it current and active:
// documentCreateStarted, documentCreated, then the activation notifications.
AcApDocument* openDocument(AcDbDatabase* db, std::u16string fileName);
// Makes an open document current and active. For a document other than the current one:
// documentToBeDeactivated(old), documentToBeActivated(new), documentBecameCurrent(new),
// documentActivated(new). The working database follows before documentBecameCurrent.
void activateDocument(AcApDocument* doc);
// Closes a document: documentToBeDestroyed, the database deleted, documentDestroyed; when it
// was current, the most recently opened remaining document is activated, or else there is no
// working database any more. Open locks of the document are dropped with it.
void closeDocument(AcApDocument* doc);
// Open documents in the order they were opened.
std::vector<AcApDocument*> documents();
void setDocumentFileName(AcApDocument* doc, std::u16string fileName);
// The next `count` lock requests fail with `status` (0 switches it off); for tests.
void failNextLocks(int count, Acad::ErrorStatus status = Acad::eLockViolation);
// Number of locks a document holds now.
int lockCount(AcApDocument* doc);

// ---- applications and commands --------------------------------------------------------------

// Packets the host hands to acrxEntryPoint; the dynamic linker knows them.
void registerApplication(void* appId, std::u16string name);
void unregisterApplication(void* appId);
bool isApplicationUnlocked(void* appId);
bool isApplicationMDIAware(void* appId);

// A registered command by global or local name, letter case ignored; null when none.
AcEdCommand* findCommand(std::u16string_view name);
// Runs a command as the host does for a typed name: the current document write-locked for
// the command's duration (unless ACRX_CMD_SESSION), one undo step for what it appends.
void runCommand(AcEdCommand* command);
bool commandRunning();

// ---- undo -----------------------------------------------------------------------------------

// An undo step collects what is appended to any open drawing between begin and end; steps
// nest (only the outermost counts). Each closed step that appended something can be taken
// back. acedCommandS's "_.UNDO GROUP" / "END" open and close steps.
void beginUndoStep();
void endUndoStep();
// Takes back (erases) everything the last step appended to the document's drawing. False
// when the document has no step left.
bool undoLast(AcApDocument* doc);
size_t undoStepCount(AcApDocument* doc);

// ---- selection sets ---------------------------------------------------------------------------

// Selection sets made by acedSSGet and not freed yet.
size_t liveSelectionSets();

// Closes every document, drops commands, applications, reactors, answers and counters; for
// tests that run several hosts in one process.
void resetHost();

}  // namespace arxhost
