// The headless window backend: the backend of cadhost without --gui and of the tests.
//
// No window is drawn. A modal dialog (DoModal, a file dialog) takes its answers from the
// dialog input the host installed (uidriver::SetDialogInput): dialog commands, Enter, Esc; a
// file dialog takes the next line as its path (Enter or Esc: cancelled). With no answer queued
// a modal dialog ends as cancelled and says so on standard error; it never blocks. A message
// box prints "[message] <text>" and is answered with OK.
//
// Nothing installs it by itself: the host, or a test's main, does.
//
//   headless::Install();
//   uidriver::SetDialogInput(&answers);
#pragma once

#include <ostream>

#include "user_backend.h"

namespace headless {

// Where message boxes print and where notes go (standard output and error by default).
void SetStreams(std::ostream& out, std::ostream& err);

user::NoWindowBackend& Backend();
// Makes the headless backend the current one.
void Install();

}  // namespace headless
