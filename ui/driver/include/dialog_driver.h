// Dialog commands acting on the topmost dialog as a person would, and the input through which
// the host hands a window backend's modal dialogs the lines a script or a person queued.
//
// The host owns the grammar: it reads "DLG SET 1012 3.5" into a DialogCommand, a blank line
// into Enter, "*CANCEL*" into Esc. Backends never read a script line themselves.
//
//   uidriver::DialogCommand set{uidriver::DialogCommand::Verb::kSet, 1012, "3.5"};
//   uidriver::RunDialogCommand(set, std::cout, std::cerr);
//   uidriver::SetDialogInput(&session);   // modal loops now take the session's answers
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace uidriver {

struct DialogCommand {
  enum class Verb { kClick, kSet, kCheck, kCombo, kSelect, kKey, kClose, kRows, kText };
  Verb verb = Verb::kClick;
  int id = 0;                // the control, for every verb but KEY and CLOSE
  std::string text;          // SET: the text; KEY: ESC, ENTER or TAB
  std::vector<int> numbers;  // CHECK: the state; COMBO: the index; SELECT: the rows
  std::string line;          // as typed, to name the command in notes
};

// Runs one command on the topmost dialog. ROWS prints each list row as its column texts joined
// by TABs, one row a line; TEXT prints the control's text with "\r\n" as plain line breaks,
// ending in one line break. A control that is disabled or hidden refuses an action, a hidden one
// a reading, with a note on err naming the command; so does a missing dialog or control, and an
// action the control does not take. Posted messages are delivered before it returns.
void RunDialogCommand(const DialogCommand& command, std::ostream& out, std::ostream& err);

// One line queued for a modal dialog, as the host read it.
struct DialogAnswer {
  enum class Kind {
    kEnter,      // a blank line
    kCancel,     // Esc
    kCommand,    // a well-formed dialog command
    kMalformed,  // a "DLG" line that is not one: `error` says why
    kOther,      // anything else: not for a dialog (a file dialog takes it as its path)
  };
  Kind kind = Kind::kOther;
  DialogCommand command;
  std::string line;   // the line as read
  std::string error;  // kMalformed
};

// Acts on one queued answer as a person would: Enter and Esc through `pressKey`, a command
// through RunDialogCommand, a malformed command as a note on err. False for an answer that is
// not for a dialog (kOther), which is left alone.
bool RunDialogAnswer(const DialogAnswer& answer, const std::function<void(unsigned key)>& pressKey,
                     std::ostream& out, std::ostream& err);

class DialogInput {
 public:
  virtual ~DialogInput() = default;
  // The next queued answer without waiting for a person; nothing when none is queued.
  virtual std::optional<DialogAnswer> nextDialogAnswer() = 0;
  // Puts an answer back in front: a dialog that meets a line not meant for it hands it back.
  virtual void giveBackDialogAnswer(DialogAnswer answer) = 0;
};

// Null: no answers are queued; modal dialogs end as cancelled (headless) or wait for a person.
void SetDialogInput(DialogInput* input);
DialogInput* CurrentDialogInput();

}  // namespace uidriver
