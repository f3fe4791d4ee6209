// MFC extension modules: a module's state record, its entry into the resource chain, and the
// search of that chain for a resource.
//
//   static AFX_EXTENSION_MODULE s_module;
//   // in DllMain, DLL_PROCESS_ATTACH:
//   if (AfxInitExtensionModule(s_module, hInstance)) new CDynLinkLibrary(s_module);
//   // DLL_PROCESS_DETACH:
//   AfxTermExtensionModule(s_module);
#pragma once

#include <windows.h>

// Reasons of a module's DllMain, as the platform's loader passes them.
#ifndef DLL_PROCESS_ATTACH
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
#endif

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// Initialises the record for the module: its instance serves as module and resource handle.
// FALSE for a null module handle. A second call for an initialised record changes nothing.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes the module from the resource chain, deleting the CDynLinkLibrary objects made for it,
// and marks the record uninitialised. bAll is accepted as the platform takes it; here every
// object of the module goes whatever its value.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One module in the resource chain; made with new, deleted by AfxTermExtensionModule.
class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  CDynLinkLibrary* m_pNextDLL;
};

// The chain's head: the most recently made CDynLinkLibrary; null when none.
CDynLinkLibrary* AfxGetDynLinkLibraries();
