// Loading application modules with dlopen and the entry-point protocol.
#include "modules.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <arx_host.h>
#include <korvane_text.h>

namespace cadhost {

// `attached` is set only after DLL_PROCESS_ATTACH, so stop sends DETACH only to a module that was
// attached. `handle` stays null for a linked module.
struct Modules::Module {
  std::string name;      // as given, for messages
  std::string realPath;  // empty for a linked module
  void* handle = nullptr;
  HINSTANCE instance = nullptr;
  ModuleExports exports;
  bool attached = false;
};

namespace {

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A path with a slash is used as it is. Otherwise the current folder is tried, then the host's
// library folder. If neither holds the file, "./path" is returned so realpath fails with the "no
// such file" message.
std::string resolve(const std::string& path) {
  if (path.find('/') != std::string::npos) return path;
  if (fileExists(path)) return "./" + path;
  std::string lib = hostLibraryFolder();
  if (!lib.empty() && fileExists(lib + "/" + path)) return lib + "/" + path;
  return "./" + path;
}

// True when the symbol is defined by the module itself, not by a library it depends on.
bool definedIn(void* symbol, void* handle) {
  Dl_info info{};
  if (!symbol || !dladdr(symbol, &info)) return false;
  // RTLD_NOLOAD gives a handle only for an object that is loaded already, adding a reference that
  // dlclose drops. dlsym also searches a module's dependencies, so without this check an export
  // from a linked library would count as the module's own.
  void* self = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  bool same = self == handle;
  if (self) dlclose(self);
  return same;
}

// The result is null both when the name is missing and when a dependency defines it.
template <class Fn>
Fn exportOf(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  return definedIn(symbol, handle) ? reinterpret_cast<Fn>(symbol) : nullptr;
}

}  // namespace

std::string hostLibraryFolder() {
  char self[PATH_MAX];
  // One byte is kept free because readlink does not add a terminator. For example, /x/bin/cadhost
  // gives /x/bin/../lib.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = 0;
  std::string exe(self);
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return exe.substr(0, slash) + "/../lib";
}

Modules::Modules() = default;
Modules::~Modules() { unloadAll(); }

Result<Modules::Loaded> Modules::load(const std::string& path) {
  std::string file = resolve(path);
  char real[PATH_MAX];
  // Canonical paths make one file reached by two names count as one module.
  if (!realpath(file.c_str(), real))
    return Status::Error("APPLOAD: cannot read module " + path + ": no such file");
  for (auto& m : m_modules)
    if (m->realPath == real) return Loaded::kAlready;
  void* handle = dlopen(real, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Status::Error("APPLOAD: cannot load module " + path + ": " +
                         (why ? why : "unknown error"));
  }
  auto module = std::make_unique<Module>();
  module->name = path;
  module->realPath = real;
  module->handle = handle;
  module->exports.entryPoint = exportOf<AcRxEntryPointFn>(handle, "acrxEntryPoint");
  module->exports.apiVersion = exportOf<AcRxGetApiVersionFn>(handle, "acrxGetApiVersion");
  module->exports.dllMain = exportOf<DllMainFn>(handle, "DllMain");
  Dl_info info{};
  // The instance is the base address of the object holding the entry point. It goes to DllMain and
  // to the entry point's messages.
  if (module->exports.entryPoint &&
      dladdr(reinterpret_cast<void*>(module->exports.entryPoint), &info))
    module->instance = static_cast<HINSTANCE>(info.dli_fbase);
  if (Status started = start(std::move(module)); !started) return started;
  return Loaded::kNow;
}

Status Modules::attachLinked(const std::string& name, const ModuleExports& exports,
                             HINSTANCE instance) {
  auto module = std::make_unique<Module>();
  module->name = name;
  module->exports = exports;
  module->instance = instance;
  return start(std::move(module));
}

// The order is: the three exports, the API version, DLL_PROCESS_ATTACH, registration, then
// kInitAppMsg. Failures before the attach only close the handle; after it, stop undoes everything.
// Only acrxGetApiVersion runs before the version is accepted.
Status Modules::start(std::unique_ptr<Module> module) {
  Module& m = *module;
  std::string missing;
  if (!m.exports.entryPoint) missing += " acrxEntryPoint";
  if (!m.exports.apiVersion) missing += " acrxGetApiVersion";
  if (!m.exports.dllMain) missing += " DllMain";
  if (!missing.empty()) {
    if (m.handle) dlclose(m.handle);
    return Status::Error("APPLOAD: " + m.name +
                         " is not an application module: it does not export" + missing);
  }
  int version = m.exports.apiVersion();
  if (version != ACRX_API_VERSION) {
    if (m.handle) dlclose(m.handle);
    return Status::Error("APPLOAD: " + m.name + " was built for API version " +
                         std::to_string(version) + "; this host runs version " +
                         std::to_string(ACRX_API_VERSION));
  }
  m.exports.dllMain(m.instance, DLL_PROCESS_ATTACH, nullptr);
  m.attached = true;
  arxhost::registerApplication(&m, korvane::text::Utf8ToUtf16(m.name));
  AcRx::AppRetCode rc = m.exports.entryPoint(AcRx::kInitAppMsg, &m);
  if (rc != AcRx::kRetOK) {
    stop(m);
    return Status::Error("APPLOAD: " + m.name + " refused to start (its entry point returned " +
                         std::to_string(rc) + ")");
  }
  // A drawing that is open already is announced as if it had just been opened.
  if (acDocManager->curDocument()) m.exports.entryPoint(AcRx::kLoadDwgMsg, &m);
  // The module is stored only after a full start, so broadcast and unloadAll see only started
  // modules.
  m_modules.push_back(std::move(module));
  return Status();
}

void Modules::stop(Module& m) {
  if (m.attached) {
    m.exports.dllMain(m.instance, DLL_PROCESS_DETACH, nullptr);
    m.attached = false;
  }
  arxhost::unregisterApplication(&m);
  if (m.handle) {
    dlclose(m.handle);
    m.handle = nullptr;
  }
}

// Messages go in load order.
void Modules::broadcast(AcRx::AppMsgCode msg) {
  for (auto& m : m_modules) m->exports.entryPoint(msg, m.get());
}

// Modules are unloaded newest first, the reverse of load order. Each gets kUnloadAppMsg, whose
// answer is ignored, before stop detaches, unregisters and closes it.
void Modules::unloadAll() {
  while (!m_modules.empty()) {
    std::unique_ptr<Module> m = std::move(m_modules.back());
    m_modules.pop_back();
    m->exports.entryPoint(AcRx::kUnloadAppMsg, m.get());
    stop(*m);
  }
}

}  // namespace cadhost
