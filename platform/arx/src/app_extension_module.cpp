// CAcExtensionModule and CAcModuleResourceOverride.
#include "AcExtensionModule.h"

CAcExtensionModule::CAcExtensionModule()
    : m_bAttached(FALSE), m_module{}, m_hDefaultResource(nullptr), m_hModuleResource(nullptr) {}

CAcExtensionModule::~CAcExtensionModule() = default;

// Refuses a second attach. The resource handle current at attach time is kept as the default, and
// resources come from hResInst when given, otherwise from the extension's own instance.
BOOL CAcExtensionModule::AttachInstance(HINSTANCE hExtInst, HINSTANCE hResInst) {
  if (m_bAttached) return FALSE;
  if (!AfxInitExtensionModule(m_module, hExtInst)) return FALSE;
  m_bAttached = TRUE;
  m_hDefaultResource = AfxGetResourceHandle();
  m_hModuleResource = hResInst ? hResInst : hExtInst;
  // Adds the module to MFC's chain of extension libraries so that its classes and resources can be
  // found.
  new CDynLinkLibrary(m_module);
  return TRUE;
}

void CAcExtensionModule::DetachInstance() {
  if (!m_bAttached) return;
  AfxTermExtensionModule(m_module);
  m_hDefaultResource = nullptr;
  m_hModuleResource = nullptr;
  m_bAttached = FALSE;
}

// A null handle keeps the current resource handle; in either case the destructor restores the
// saved one.
CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE hInstance)
    : m_previous(AfxGetResourceHandle()) {
  if (hInstance) AfxSetResourceHandle(hInstance);
}

CAcModuleResourceOverride::~CAcModuleResourceOverride() { AfxSetResourceHandle(m_previous); }
