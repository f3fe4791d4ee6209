// cadhost --gui: the window module (wxWidgets, GTK, WebKit), opened only when --gui asks for
// it, so that a run without windows never loads the toolkit.
//
//   Result<std::unique_ptr<LineReader>> reader = cadhost::startGui(argc, argv, std::move(script));
#pragma once

#include <memory>
#include <string>

#include "input.h"
#include "status.h"

namespace cadhost {

// The module's file name, looked for in the host's library folder.
inline constexpr const char* kGuiModuleName = "cadhost_gui.so";
// Its one export: starts the window system and returns the reader of the session's lines
// (taking `script`, which may be null), or null with the reason in `error`.
inline constexpr const char* kGuiStartSymbol = "cadhost_gui_start";
extern "C" {
typedef LineReader* (*GuiStartFn)(int argc, char** argv, LineReader* script, std::string* error);
}

// Opens the module and starts it. The module stays loaded until the process ends: a toolkit
// does not unload cleanly.
Result<std::unique_ptr<LineReader>> startGui(int argc, char** argv,
                                             std::unique_ptr<LineReader> script);

}  // namespace cadhost
