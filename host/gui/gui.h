// cadhost --gui: the window system started, the wx backend installed, the main window shown;
// the session's lines come from it (after those of a script, when one is given).
//
//   std::unique_ptr<cadhost::LineReader> reader = cadhost::gui::start(argc, argv,
//   std::move(script), error); cadhost::Session session(*reader);    // its main frame is the
//   window return session.run();                 // ~reader closes the window and the toolkit
#pragma once

#include <memory>
#include <string>

#include "input.h"

namespace cadhost::gui {

class HostWindow;

// The reader of the session's lines; null, with the reason, when no window can be opened
// (no display, or a build without wxWidgets). `script` may be null.
std::unique_ptr<LineReader> start(int argc, char** argv, std::unique_ptr<LineReader> script,
                                  std::string& error);

// The main window while the reader lives, else null.
HostWindow* mainWindow();

}  // namespace cadhost::gui
