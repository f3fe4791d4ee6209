// The headless window backend and its driver: the default backend of cadhost and the tests.
//
// No window is drawn. A modal dialog (DoModal, a file dialog) takes its answers from the
// script lines the host queues through SetScriptSource: dialog commands, a blank line for
// Enter, "*CANCEL*" for Esc; a file dialog takes the next line as its path (blank: cancelled).
// With no line queued a modal dialog ends as cancelled and says so on standard error; it
// never blocks. A message box prints "[message] <text>" and is answered with OK.
//
//   headless::SetScriptSource([&] { return queue.empty() ? std::nullopt : pop(queue); });
//   headless::ExecuteDialogCommand("DLG SET 1012 3.5", std::cout, std::cerr);
//
// Loading the library makes this backend the current one; cadhost may pick another later.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "user_backend.h"

namespace headless {

struct ScriptSource {
  // The next queued line (without its line break), nothing when none is queued.
  std::function<std::optional<std::string>()> next;
  // Puts a line back in front of the queue: a modal dialog that meets a line that is not
  // for it hands it back before it cancels. May be empty (the line is then reported lost).
  std::function<void(std::string)> giveBack;
};
void SetScriptSource(ScriptSource source);
void SetScriptSource(std::function<std::optional<std::string>()> next);
// A source over a queue the caller owns (and keeps alive while it is set): lines are taken
// from its front and given back there.
ScriptSource QueueSource(std::deque<std::string>& lines);

// Where message boxes print and where notes go (standard output and error by default).
void SetStreams(std::ostream& out, std::ostream& err);

user::NoWindowBackend& Backend();
// Makes the headless backend the current one.
void Install();

// True when the line is a dialog command ("DLG ..."; the words are case-insensitive).
bool IsDialogCommand(std::string_view line);

// Executes one dialog command on the topmost dialog, as a person would:
//   DLG CLICK id | DLG SET id text | DLG CHECK id 0|1 | DLG COMBO id index |
//   DLG SELECT id row... | DLG KEY ESC|ENTER|TAB | DLG CLOSE | DLG ROWS id | DLG TEXT id
// ROWS prints each list row as its column texts joined by TABs, one row a line; TEXT prints
// the control's text with "\r\n" as plain line breaks, ending in one line break.
// A control that is disabled or hidden refuses an action, a hidden one a reading, with a note
// on err; so does a missing dialog or control, and an action the control does not take.
// Posted messages are delivered before it returns.
// Returns false only for a line that is not a well-formed dialog command (note on err).
bool ExecuteDialogCommand(std::string_view line, std::ostream& out, std::ostream& err);

}  // namespace headless
