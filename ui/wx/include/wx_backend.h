// The wx window backend: every window of the USER model becomes a real wxWidgets widget (GTK),
// mirrored both ways; modal dialogs, message boxes and file dialogs are real ones.
//
// The toolkit must be running (a wxApp initialised, see StartToolkit) before Install.
//
//   std::string why;
//   if (!wxui::StartToolkit(argc, argv, why)) { std::cerr << why; return 1; }
//   wxui::Install();
//   ... CreateDialogParamW(...) now shows a real dialog ...
//   wxui::RunLoopUntil([&] { return done; });
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "user_backend.h"

class wxWindow;

namespace wxui {

// Initialises wxWidgets and GTK for a program that has no wxApp of its own. False, with the
// reason, when there is no display to open.
bool StartToolkit(int argc, char** argv, std::string& why);
void StopToolkit();
bool ToolkitRunning();

struct Options {
  // Create a wxWebView for the web control; off, the control has no panel.
  bool webView = true;
  // Load the address the web control is navigated to; off, the panel stays blank.
  bool navigate = true;
};

// Makes the wx backend the current one. Windows that exist already get no widget.
void Install(const Options& options = Options{});
void Uninstall();
user::Backend& Backend();

// Where message box lines ("[message] <text>") and notes go.
void SetStreams(std::ostream& out, std::ostream& err);

// The widget that mirrors a window (nullptr when it has none) and back.
wxWindow* WidgetOf(HWND hwnd);
HWND WindowOf(const wxWindow* widget);

// A program that made its own top-level window for a model window (cadhost's main frame)
// hands it over here: asked for each new top-level window that is not a dialog; the widget
// returned (nullptr: none) mirrors it and is never destroyed by the backend.
void SetTopLevelAdopter(std::function<wxWindow*(HWND)> adopter);

// A modal dialog takes the answers queued in the host's dialog input (uidriver::SetDialogInput),
// asked without waiting: dialog commands, Enter and Esc, as the headless backend does; a file
// dialog takes the next line as its path. An answer that is none of these is given back and
// the dialog is cancelled, so a script goes on as it would headless. With nothing queued the
// dialog waits for the person.

// Runs nested event loops until done() holds. Wake() makes the innermost one look again;
// the backend wakes it after each event it forwards to the model.
void RunLoopUntil(const std::function<bool()>& done);
void Wake();

// The file dialog's wildcard from the platform's "Text (*.txt)|*.txt||" filter.
std::string WildcardOfFilter(std::u16string_view filter);

}  // namespace wxui
