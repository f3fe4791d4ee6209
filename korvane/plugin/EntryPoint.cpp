// The entry point through which the host loads, informs and unloads the module, and the DLL
// entry that makes the module an MFC extension module.
#include "plugin/EntryPoint.h"

#include "plugin/Reactors.h"

CAcExtensionModule g_extensionModule;

// The host SDK's version stamp, read by the host when it loads the module.
ACRX_DEFINE_API_VERSION()

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    g_extensionModule.AttachInstance(hInstance);
  } else if (dwReason == DLL_PROCESS_DETACH) {
    g_extensionModule.DetachInstance();
  }
  return TRUE;
}

void InitApplication() {
  g_pDocReactor = new CDocReactor();
  acDocManager->addReactor(g_pDocReactor);

  acedRegCmds->addCommand(_T("ASDK_REBAR"), _T("KORVANE"), _T("KORVANE"), ACRX_CMD_MODAL,
                          MainCommand, NULL, -1, AcRxResourceInstance::empty(), NULL);
}

void UnloadApplication() {
  if (g_pDocReactor != NULL) {
    acDocManager->removeReactor(g_pDocReactor);
    delete g_pDocReactor;
    g_pDocReactor = NULL;
  }
  if (g_pDbModReactor != NULL || g_pDbModReactor2 != NULL)
    DetachDatabaseReactors(acdbHostApplicationServices()->workingDatabase());
  CloseMainDialog();
  acedRegCmds->removeGroup(_T("ASDK_REBAR"));
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      InitApplication();
      break;
    case AcRx::kUnloadAppMsg:
      UnloadApplication();
      break;
    case AcRx::kUnloadDwgMsg:
      DetachDatabaseReactors(acdbHostApplicationServices()->workingDatabase());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
