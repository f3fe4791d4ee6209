// The run time: the system registry, the dynamic linker and the applications the host loaded.
#include <map>
#include <string>

#include "accmd.h"
#include "app_internal.h"
#include "arx_host.h"
#include "rxregsvc.h"

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject, "")

namespace arxhost::internal {
namespace {

// Per-application flags, both false until the linker or the register calls set them.
struct Application {
  std::u16string name;
  bool unlocked = false;
  bool mdiAware = false;
};
// Keyed by the application id pointer; only ids present here can be locked, unlocked or flagged.
std::map<void*, Application> g_apps;

Application* findApp(void* appId) {
  auto it = g_apps.find(appId);
  return it == g_apps.end() ? nullptr : &it->second;
}

class SysRegistry : public AcRxDictionary {
 public:
  // Only two keys answer: the dynamic linker, one function-local static shared by every lookup,
  // and the command stack; any other key or a null key gives null.
  AcRxObject* at(const ACHAR* key) const override {
    if (!key) return nullptr;
    std::u16string_view k(key);
    if (k == ACRX_DYNAMIC_LINKER) {
      static AcRxDynamicLinker linker;
      return &linker;
    }
    if (k == ACRX_COMMAND_DOCK) return commandStack();
    return nullptr;
  }
};

}  // namespace

void resetApplications() { g_apps.clear(); }

}  // namespace arxhost::internal

using arxhost::internal::findApp;

AcRxDictionary* acrxSysRegistry() {
  static arxhost::internal::SysRegistry registry;
  return &registry;
}

// An unregistered id changes nothing and returns false; the same holds for the lock and MDI calls
// below.
bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  auto* app = findApp(appId);
  if (!app) return false;
  app->unlocked = true;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  auto* app = findApp(appId);
  if (!app) return false;
  app->unlocked = false;
  return true;
}

// The first entry with that name, in the map's pointer order, decides; a name that no application
// has reports not locked.
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* name) const {
  if (!name) return false;
  for (auto& [id, app] : arxhost::internal::g_apps)
    if (app.name == name) return !app.unlocked;
  return false;
}

bool acrxRegisterAppMDIAware(void* appId) {
  auto* app = findApp(appId);
  if (!app) return false;
  app->mdiAware = true;
  return true;
}

bool acrxRegisterAppNotMDIAware(void* appId) {
  auto* app = findApp(appId);
  if (!app) return false;
  app->mdiAware = false;
  return true;
}

// One shared default-constructed instance, so every caller gets the same reference.
const AcRxResourceInstance& AcRxResourceInstance::empty() {
  static const AcRxResourceInstance none;
  return none;
}

namespace arxhost {

void registerApplication(void* appId, std::u16string name) {
  // Assigning a fresh Application clears unlocked and mdiAware, even for an id that was already
  // registered.
  internal::g_apps[appId] = internal::Application{std::move(name)};
}
void unregisterApplication(void* appId) { internal::g_apps.erase(appId); }
// Unknown ids answer false.
bool isApplicationUnlocked(void* appId) {
  auto* app = findApp(appId);
  return app && app->unlocked;
}
bool isApplicationMDIAware(void* appId) {
  auto* app = findApp(appId);
  return app && app->mdiAware;
}

}  // namespace arxhost
