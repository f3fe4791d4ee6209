// The address of the main dialog's web panel: a page below a server root set on the host.
#include "plugin/WebPanel.h"

const TCHAR kDefaultWebRoot[] = _T("https://korvane.example/");

namespace {

const TCHAR kWebPage[] = _T("adver_default.asp");
const TCHAR kWebRootVariable[] = _T("KORVANE_WEB_ROOT");

}  // namespace

CString GetWebPanelAddress() {
  CString strRoot = kDefaultWebRoot;
  TCHAR szValue[1024];
  const DWORD nLength = GetEnvironmentVariable(kWebRootVariable, szValue, 1024);
  if (nLength > 0 && nLength < 1024 && _wcsnicmp(szValue, _T("https://"), 8) == 0 &&
      szValue[8] != 0)
    strRoot = szValue;
  if (strRoot.Right(1) != _T("/")) strRoot += _T("/");
  return strRoot + kWebPage;
}
