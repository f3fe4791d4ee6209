// The export by which cadhost starts its windows after opening this module.
#include "gui.h"
#include "gui_module.h"

#include <type_traits>

// The script passes to the reader even when starting fails; on success the caller takes the
// returned reader, whose destruction closes the window.
extern "C" __attribute__((visibility("default"))) cadhost::LineReader* cadhost_gui_start(
    int argc, char** argv, cadhost::LineReader* script, std::string* error) {
  cadhost::Result<std::unique_ptr<cadhost::LineReader>> reader =
      cadhost::gui::start(argc, argv, std::unique_ptr<cadhost::LineReader>(script));
  // With no window (no display), `error` receives the reason and null is returned, so `error` must
  // point at a string.
  if (!reader) {
    *error = reader.message();
    return nullptr;
  }
  // The reader is released to cross the C export as a raw pointer.
  return std::move(reader).value().release();
}

static_assert(std::is_same_v<decltype(&cadhost_gui_start), cadhost::GuiStartFn>,
              "the export must have the type cadhost looks it up with");
