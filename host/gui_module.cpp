// Opening cadhost's window module for --gui.
#include "gui_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "modules.h"

namespace cadhost {

// The host's library folder is two steps up from the executable, as hostLibraryFolder builds it,
// so the module must be installed beside the application modules.
Result<std::unique_ptr<LineReader>> startGui(int argc, char** argv,
                                             std::unique_ptr<LineReader> script) {
  const std::string path = hostLibraryFolder() + "/" + kGuiModuleName;
  // The file is checked first, so a missing module gets the rebuild hint instead of the loader's
  // message.
  if (access(path.c_str(), F_OK) != 0)
    return Status::Error("this cadhost has no window module (" + path +
                         "): it was built without wxWidgets (install libwxgtk3.2-dev and rebuild)");
  // RTLD_NOW makes an unresolved symbol fail here rather than partway through a session. The
  // handle is never closed.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Status::Error("cannot load " + path + ": " + (why ? why : "unknown error"));
  }
  auto start = reinterpret_cast<GuiStartFn>(dlsym(handle, kGuiStartSymbol));
  if (!start) return Status::Error(path + " does not export " + kGuiStartSymbol);
  std::string error;
  // The script is released to the module, so this function no longer owns it even when start
  // fails. A null reader means failure, with the module's reason in `error`.
  std::unique_ptr<LineReader> reader(start(argc, argv, script.release(), &error));
  if (!reader) return Status::Error(error);
  return reader;
}

}  // namespace cadhost
