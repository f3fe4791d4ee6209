// cadhost --gui in a build without wxWidgets: says so.
#include "gui.h"

namespace cadhost::gui {

std::unique_ptr<LineReader> start(int, char**, std::unique_ptr<LineReader>, std::string& error) {
  error =
      "this cadhost was built without wxWidgets, so it has no windows (install libwxgtk3.2-dev and "
      "rebuild)";
  return nullptr;
}

HostWindow* mainWindow() { return nullptr; }

}  // namespace cadhost::gui
