// The thirteen persisted settings of the main dialog: defaults, reading, writing, reset.
//
// They live as REG_SZ texts under the key software, company word (m_strRegistryKey),
// application word (m_strProfileName), "Settings" of HKEY_CURRENT_USER, or in the private
// profile file m_strProfileName when the company word is empty. No handle stays open
// between calls.
#include "plugin/KorvaneDlg.h"

#include <vector>

namespace {

const TCHAR kSection[] = _T("Settings");
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszName) {
  HKEY hKey = nullptr;
  DWORD dwDisposition = 0;
  if (RegCreateKeyExW(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                      &hKey, &dwDisposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

CString FormatDouble(double d) {
  CString s;
  s.Format(_T("%.3f"), d);
  return s;
}

CString FormatInt(int n) {
  CString s;
  s.Format(_T("%d"), n);
  return s;
}

}  // namespace

HKEY CKorvaneDlg::GetAppRegistryKey() {
  HKEY hSoftKey = nullptr;
  HKEY hCompanyKey = nullptr;
  HKEY hAppKey = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, _T("software"), 0, kAccess, &hSoftKey) == ERROR_SUCCESS) {
    hCompanyKey = CreateSubKey(hSoftKey, m_strRegistryKey);
    if (hCompanyKey) hAppKey = CreateSubKey(hCompanyKey, m_strProfileName);
  }
  if (hSoftKey) RegCloseKey(hSoftKey);
  if (hCompanyKey) RegCloseKey(hCompanyKey);
  return hAppKey;
}

HKEY CKorvaneDlg::GetSectionKey(LPCTSTR lpszSection) {
  HKEY hAppKey = GetAppRegistryKey();
  if (!hAppKey) return nullptr;
  HKEY hSectionKey = CreateSubKey(hAppKey, lpszSection);
  RegCloseKey(hAppKey);
  return hSectionKey;
}

CString CKorvaneDlg::GetProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  if (m_strRegistryKey.IsEmpty()) {
    std::vector<TCHAR> buffer(4096);
    GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                             static_cast<DWORD>(buffer.size()), m_strProfileName);
    return CString(buffer.data());
  }

  HKEY hSectionKey = GetSectionKey(lpszSection);
  if (!hSectionKey) return lpszDefault;

  CString strValue;
  DWORD dwType = 0;
  DWORD dwCount = 0;
  LONG lResult = RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
  if (lResult == ERROR_SUCCESS) {
    // Whatever the value holds is taken as wide text, up to its first null and never past
    // the buffer (an odd byte count leaves its last byte out).
    std::vector<TCHAR> buffer(dwCount / 2 + 1, 0);
    DWORD dwBytes = dwCount;
    lResult = RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType,
                               reinterpret_cast<LPBYTE>(buffer.data()), &dwBytes);
    buffer[dwCount / 2] = 0;
    if (lResult == ERROR_SUCCESS) strValue = buffer.data();
  }
  RegCloseKey(hSectionKey);
  return lResult == ERROR_SUCCESS ? strValue : CString(lpszDefault);
}

BOOL CKorvaneDlg::WriteProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (m_strRegistryKey.IsEmpty())
    return WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_strProfileName);

  LONG lResult;
  if (!lpszEntry) {
    HKEY hAppKey = GetAppRegistryKey();
    if (!hAppKey) return FALSE;
    lResult = RegDeleteKeyW(hAppKey, lpszSection);
    RegCloseKey(hAppKey);
  } else if (!lpszValue) {
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (!hSectionKey) return FALSE;
    lResult = RegDeleteValueW(hSectionKey, lpszEntry);
    RegCloseKey(hSectionKey);
  } else {
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (!hSectionKey) return FALSE;
    const DWORD dwBytes = static_cast<DWORD>((CString(lpszValue).GetLength() + 1) * sizeof(TCHAR));
    lResult = RegSetValueExW(hSectionKey, lpszEntry, 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(lpszValue), dwBytes);
    RegCloseKey(hSectionKey);
  }
  return lResult == ERROR_SUCCESS;
}

void CKorvaneDlg::LoadSettings() {
  auto readDouble = [this](LPCTSTR name, LPCTSTR def) {
    return _wtof(GetProfileText(kSection, name, def));
  };
  auto readInt = [this](LPCTSTR name, LPCTSTR def) {
    return _wtoi(GetProfileText(kSection, name, def));
  };
  m_dPer = readDouble(_T("m_dPer"), _T("3.0"));
  m_dPer2 = readDouble(_T("m_dPer2"), _T("6.0"));
  m_nAddType = readInt(_T("m_nAddType"), _T("3"));
  m_nArr1 = readInt(_T("m_nArr1"), _T("1"));
  m_nArr2 = readInt(_T("m_nArr2"), _T("0"));
  m_dScale = readDouble(_T("m_dScale"), _T("1.0"));
  m_nUpDn = readInt(_T("m_nUpDn"), _T("2"));
  m_dTextHeight = readDouble(_T("m_dTextHeight"), _T("1.5"));
  m_dTextHeight2 = readDouble(_T("m_dTextHeight2"), _T("1.25"));
  m_dWidthScale = readDouble(_T("m_dWidthScale"), _T("1.0"));
  m_dWidthBottom = readDouble(_T("m_dWidthBottom"), _T("1.0"));
  m_dRowHeight = readDouble(_T("m_dRowHeight"), _T("1.0"));
  m_nTableType = readInt(_T("m_nTableType"), _T("0"));
}

void CKorvaneDlg::SaveSettings() {
  UpdateData(TRUE);
  WriteProfileText(kSection, _T("m_dPer"), FormatDouble(m_dPer));
  WriteProfileText(kSection, _T("m_dPer2"), FormatDouble(m_dPer2));
  WriteProfileText(kSection, _T("m_nAddType"), FormatInt(m_nAddType));
  WriteProfileText(kSection, _T("m_nArr1"), FormatInt(m_nArr1));
  WriteProfileText(kSection, _T("m_nArr2"), FormatInt(m_nArr2));
  WriteProfileText(kSection, _T("m_dScale"), FormatDouble(m_dScale));
  WriteProfileText(kSection, _T("m_nUpDn"), FormatInt(m_nUpDn));
  WriteProfileText(kSection, _T("m_dTextHeight"), FormatDouble(m_dTextHeight));
  WriteProfileText(kSection, _T("m_dTextHeight2"), FormatDouble(m_dTextHeight2));
  WriteProfileText(kSection, _T("m_dWidthScale"), FormatDouble(m_dWidthScale));
  WriteProfileText(kSection, _T("m_dWidthBottom"), FormatDouble(m_dWidthBottom));
  WriteProfileText(kSection, _T("m_dRowHeight"), FormatDouble(m_dRowHeight));
  WriteProfileText(kSection, _T("m_nTableType"), FormatInt(m_nTableType));
}

void CKorvaneDlg::OnResetSettings() {
  // The row height and the table type are not reset.
  m_nArr1 = 1;
  m_nArr2 = 0;
  m_dPer = 3.0;
  m_dScale = 1.0;
  m_dTextHeight = 1.5;
  m_dPer2 = 6.0;
  m_nAddType = 3;
  m_dTextHeight2 = 1.25;
  m_nUpDn = 2;
  m_dWidthScale = 1.0;
  m_dWidthBottom = 1.0;
  UpdateData(FALSE);
  SaveSettings();
}
