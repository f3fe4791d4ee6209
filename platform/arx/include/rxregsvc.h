// The host SDK's run-time services: application messages of the entry point, the system
// registry with the dynamic linker, MDI registration, resource instances and the API stamp.
//
//   extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
//     if (msg == AcRx::kInitAppMsg) { acrxDynamicLinker->unlockApplication(pkt); ... }
//     return AcRx::kRetOK;
//   }
#pragma once

#include <windef.h>

#include "acadstrc.h"
#include "rxobject.h"

namespace AcRx {
// Messages the host sends to an application's acrxEntryPoint.
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
  kInitTabGroupMsg = 17,
  kEndTabGroupMsg = 18
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// The entry point and version stamp every application module exports by name.
typedef AcRx::AppRetCode (*AcRxEntryPointFn)(AcRx::AppMsgCode msg, void* pkt);
typedef int (*AcRxGetApiVersionFn)();

// The API version this SDK stand-in stamps into modules; the host refuses a module whose
// stamp differs from its own.
#define ACRX_API_VERSION 24100
// The stamp's body as the SDK supplies it; a module expands it once, at file scope.
#define ACRX_DEFINE_API_VERSION()                                             \
  extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { \
    return ACRX_API_VERSION;                                                  \
  }

// A keyed collection of run-time objects; the system registry is one.
class AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);
  virtual AcRxObject* at(const ACHAR* key) const = 0;
};

// Keys of the system registry.
#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")
#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")

// The system registry: "DynamicLinker" and "ACAD_REGISTERED_COMMANDS" are in it.
AcRxDictionary* acrxSysRegistry();

// Loads and unloads applications. An application is "locked" (it cannot be unloaded on
// request) until it unlocks itself.
class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);
  // appId: the packet the host gave with kInitAppMsg. False for a packet the host never gave.
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const ACHAR* name) const;
};
#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))

// Declares the application able to work with several documents open. False for a packet the
// host never gave.
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);

// Where a command's or an application's resources come from; empty means the host's own.
class AcRxResourceInstance {
 public:
  AcRxResourceInstance() : m_hInstance(nullptr) {}
  explicit AcRxResourceInstance(HINSTANCE hInstance) : m_hInstance(hInstance) {}
  static const AcRxResourceInstance& empty();
  bool isEmpty() const { return m_hInstance == nullptr; }
  HINSTANCE instance() const { return m_hInstance; }

 private:
  HINSTANCE m_hInstance;
};
