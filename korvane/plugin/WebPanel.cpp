// The address of the main dialog's web panel: a page directly below a server root set on the host.
#include "plugin/WebPanel.h"

const TCHAR kDefaultWebRoot[] = _T("https://korvane.example/");

namespace {

const TCHAR kWebPage[] = _T("adver_default.asp");
const TCHAR kWebRootVariable[] = _T("KORVANE_WEB_ROOT");
const int kSchemeLength = 8;  // "https://"

bool IsHostChar(TCHAR c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool IsAddressChar(TCHAR c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.';
}

// Length of the host and port at the start of pszText ("name", "name:8443", "[::1]:8443"), or 0
// when they are missing or hold anything else: user names, blanks, an empty or long port.
int AuthorityLength(LPCTSTR pszText) {
  int n = 0;
  if (pszText[0] == '[') {
    for (n = 1; IsAddressChar(pszText[n]); ++n) {
    }
    if (n == 1 || pszText[n] != ']') return 0;
    ++n;
  } else {
    while (IsHostChar(pszText[n])) ++n;
    if (n == 0) return 0;
  }
  if (pszText[n] == ':') {
    int nDigits = 0;
    for (++n; pszText[n] >= '0' && pszText[n] <= '9'; ++n) ++nDigits;
    if (nDigits == 0 || nDigits > 5) return 0;
  }
  const TCHAR c = pszText[n];
  return c == 0 || c == '/' || c == '?' || c == '#' ? n : 0;
}

}  // namespace

CString GetWebPanelAddress() {
  CString strRoot = kDefaultWebRoot;
  TCHAR szValue[1024];
  const DWORD nLength = GetEnvironmentVariable(kWebRootVariable, szValue, 1024);
  if (nLength > 0 && nLength < 1024 && _wcsnicmp(szValue, _T("https://"), kSchemeLength) == 0) {
    // The page stays below the server's root: a path in the setting does not move it.
    const int nAuthority = AuthorityLength(szValue + kSchemeLength);
    if (nAuthority > 0) strRoot = CString(szValue, kSchemeLength + nAuthority) + _T("/");
  }
  return strRoot + kWebPage;
}
