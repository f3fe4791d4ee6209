// The command "KORVANE" and the lifetime of the modeless main dialog.
#include "plugin/EntryPoint.h"

#include "plugin/KorvaneDlg.h"
#include "plugin/Reactors.h"

CKorvaneDlg* g_pMainDlg = NULL;
BYTE g_bDialogActive = 0;

void MainCommand() {
  g_bDialogActive = 1;
  AttachDatabaseReactor(acdbHostApplicationServices()->workingDatabase());
  OpenMainDialog();
}

// When Create fails the object has no window to go with: it is freed here and the pointer
// cleared, so that the next command tries again instead of finding a dialog that is not there.
BOOL OpenMainDialog() {
  if (g_pMainDlg != NULL) return TRUE;

  CAcModuleResourceOverride resourceOverride(g_extensionModule.ModuleResourceInstance());
  g_pMainDlg = new CKorvaneDlg(acedGetAcadFrame());
  BOOL bCreated = g_pMainDlg->Create(CKorvaneDlg::IDD);
  if (!bCreated) {
    delete g_pMainDlg;
    g_pMainDlg = NULL;
  }
  return bCreated;
}

// The dialog object is freed together with its window. The close handlers always get here
// with the window alive. The window can be gone already only when its owner, the host's main
// frame, was destroyed first and took it along; then the unload still frees the object and
// clears the pointer instead of leaving it on a dialog without a window.
BOOL CloseMainDialog() {
  if (g_pMainDlg == NULL) return TRUE;

  BOOL bDestroyed = TRUE;
  if (g_pMainDlg->GetSafeHwnd() != NULL) bDestroyed = g_pMainDlg->DestroyWindow();
  if (bDestroyed) {
    CKorvaneDlg* pDlg = g_pMainDlg;
    g_pMainDlg = NULL;
    delete pDlg;
  }
  return bDestroyed;
}

// The keyword answer's buffer, in characters, as the host's keyword prompt fills it.
constexpr int kKeywordAnswerSize = 132;

bool AskYesNo(const ACHAR* pszPrompt) {
  ACHAR szAnswer[kKeywordAnswerSize] = _T("Y");
  acutPrintf(_T("\n%s"), pszPrompt != NULL ? pszPrompt : _T(""));
  acedInitGet(0, _T("No Yes"));
  acedGetKword(_T(" -- No/<Yes>:  "), szAnswer);
  return szAnswer[0] != _T('N');
}
