// The seam between the host SDK stand-in and the program that hosts it (cadhost, or a test):
// where typed prompt answers come from, where the command line goes, documents coming and going,
// the commands applications registered, undo steps. Applications never include this.
//
//   arxhost::setAnswerSource(&session);   // the host's typed answers for prompts
//   AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"Drawing1.dxf");
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"
#include "accmd.h"
#include "acdocman.h"

class AcDbDatabase;
class CWnd;

namespace arxhost {

// ---- input and output -----------------------------------------------------------------------

// A point as typed: x, y, z.
using Point3 = std::array<double, 3>;

// One line of a selection answer, as the host read it.
struct SelectionLine {
  enum Kind { kAll, kWindow, kCrossing, kHandles } kind = kAll;
  Point3 first{};  // kWindow, kCrossing: the two corners as typed
  Point3 second{};
  std::vector<uint64_t> handles;  // kHandles, in the order typed
};

// What a prompt waits for; the host reads the next line as that.
enum class Expect { kPoint, kKeyword, kSelection };

// One answer to a prompt, typed by the host.
struct Answer {
  enum class Kind {
    kEnd,        // the input has ended
    kEnter,      // a blank line
    kCancel,     // Esc
    kPoint,      // kPoint prompts: a point
    kText,       // kPoint and kKeyword prompts: text to match against the keywords
    kSelection,  // kSelection prompts: one selection line
    kInvalid,    // kSelection prompts: a line that is no selection; `text` says why
  };
  Kind kind = Kind::kEnd;
  Point3 point{};
  std::string text;
  SelectionLine selection;
  // Shown after the prompt, as a script's answers are; nothing when a person typed it.
  std::optional<std::string> echo;
};

// Where prompts take their answers: the host installs one.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  virtual Answer nextAnswer(Expect expect) = 0;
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
// What becomes of a closed document's database.
enum class ClosedDatabase {
  kDeleted,
  // Left to the end of the process, which is about to come: freeing a large drawing object by
  // object costs a tenth of opening it, and the system takes the memory back at once. Every
  // notification is sent as for kDeleted; the database itself is not told goodbye.
  kLeftToExit,
};
// Closes a document: documentToBeDestroyed, the database deleted (or left, see above),
// documentDestroyed; when it was current, the most recently opened remaining document is
// activated, or else there is no working database any more. Open locks of the document are
// dropped with it.
void closeDocument(AcApDocument* doc, ClosedDatabase database = ClosedDatabase::kDeleted);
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
