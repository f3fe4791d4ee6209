// cadhost --gui: the window system started, the wx backend installed, the main window shown;
// the session's lines come from it (after those of a script, when one is given).
//
//   auto reader = cadhost::gui::start(argc, argv, std::move(script));
//   if (!reader) return fail(reader.message());
//   cadhost::Session session(*reader.value());  // its main frame is the window
//   return session.run();                       // ~reader closes the window and the toolkit
#pragma once

#include <memory>
#include <string>

#include "input.h"

namespace cadhost::gui {

class HostWindow;

// The reader of the session's lines; an error saying why when no window can be opened (no
// display). `script` may be null.
Result<std::unique_ptr<LineReader>> start(int argc, char** argv,
                                          std::unique_ptr<LineReader> script);

// The main window while the reader lives, else null.
HostWindow* mainWindow();

}  // namespace cadhost::gui
