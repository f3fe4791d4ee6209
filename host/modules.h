// Application modules: loading with dlopen and the host's entry-point protocol, the messages
// the host sends them, unloading when the host quits.
//
//   Modules modules;
//   Result<Modules::Loaded> loaded = modules.load("korvane.arx");
//   if (!loaded) std::cerr << loaded.message() << "\n";
//   modules.broadcast(AcRx::kUnloadDwgMsg);
//   modules.unloadAll();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <afxdllx.h>
#include <arx_app.h>

#include "status.h"

namespace cadhost {

typedef BOOL(WINAPI* DllMainFn)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The three exports of a module, found by name (or given by a program that links one in).
struct ModuleExports {
  AcRxEntryPointFn entryPoint = nullptr;
  AcRxGetApiVersionFn apiVersion = nullptr;
  DllMainFn dllMain = nullptr;
};

class Modules {
 public:
  Modules();
  ~Modules();  // unloads what is still loaded
  Modules(const Modules&) = delete;
  Modules& operator=(const Modules&) = delete;

  enum class Loaded { kNow, kAlready };
  // Loads a module: dlopen, the three exports, the API version, DllMain(DLL_PROCESS_ATTACH),
  // kInitAppMsg, then kLoadDwgMsg when a drawing is open. A relative name without a folder is
  // looked for in the working folder and then in the host's own library folder. A module that
  // is loaded already is left as it is (kAlready). An error naming the module when it is
  // refused; nothing of it stays loaded then.
  Result<Loaded> load(const std::string& path);
  // The same protocol for a module linked into the program (tests); `instance` is its handle.
  Status attachLinked(const std::string& name, const ModuleExports& exports, HINSTANCE instance);
  // Sends a message to every loaded module, oldest first.
  void broadcast(AcRx::AppMsgCode msg);
  // kUnloadAppMsg, DllMain(DLL_PROCESS_DETACH) and dlclose for every module, newest first.
  void unloadAll();
  size_t count() const { return m_modules.size(); }

 private:
  struct Module;
  Status start(std::unique_ptr<Module> module);
  void stop(Module& module);
  std::vector<std::unique_ptr<Module>> m_modules;
};

// Where cadhost looks for modules named without a folder, after the working folder: the
// library folder beside its own (bin/../lib). Empty when unknown.
std::string hostLibraryFolder();

}  // namespace cadhost
