// The host SDK's helpers for an application that is an MFC extension module: the module's
// record (CAcExtensionModule) and a scope that makes the module's resources current
// (CAcModuleResourceOverride).
//
//   CAcExtensionModule theModule;                       // at file scope
//   // DllMain: theModule.AttachInstance(hInstance) / theModule.DetachInstance()
//   { CAcModuleResourceOverride use(theModule.ModuleResourceInstance()); ... create a dialog ... }
#pragma once

#include <afxdllx.h>
#include <afxwin.h>

class CAcExtensionModule {
 public:
  CAcExtensionModule();
  ~CAcExtensionModule();

  // Attaches once: AfxInitExtensionModule with the instance; on success remembers the resource
  // handle in force and the module's own instance, and enters the module into the resource
  // chain (a CDynLinkLibrary). False when the record was attached already or init failed.
  BOOL AttachInstance(HINSTANCE hExtInst, HINSTANCE hResInst = nullptr);
  // Leaves the resource chain and forgets both handles; nothing when not attached.
  void DetachInstance();

  BOOL Attached() const { return m_bAttached; }
  AFX_EXTENSION_MODULE& ModuleState() { return m_module; }
  HINSTANCE DefaultResourceInstance() const { return m_hDefaultResource; }
  HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }

 private:
  BOOL m_bAttached;
  AFX_EXTENSION_MODULE m_module;
  HINSTANCE m_hDefaultResource;
  HINSTANCE m_hModuleResource;
};

// While it lives, the given instance is MFC's current resource handle; the handle in force
// before is restored when it goes.
class CAcModuleResourceOverride {
 public:
  explicit CAcModuleResourceOverride(HINSTANCE hInstance);
  ~CAcModuleResourceOverride();
  CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
  CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

 private:
  HINSTANCE m_previous;
};
