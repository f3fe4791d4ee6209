// The thirteen persisted settings of the main dialog: defaults, reading, writing, reset.
//
// They live as REG_SZ texts under the key software, company word (m_strRegistryKey),
// application word (m_strProfileName), "Settings" of HKEY_CURRENT_USER, or in the private
// profile file m_strProfileName when the company word is empty. No handle stays open
// between calls.
#include "plugin/KorvaneDlg.h"

#include <cmath>
#include <vector>

namespace {

const TCHAR kSection[] = _T("Settings");
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
// Characters of the buffer that a private profile text is read into.
constexpr size_t kProfileBufferLength = 4096;

HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszName) {
  HKEY hKey = nullptr;
  DWORD dwDisposition = 0;
  if (RegCreateKeyExW(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                      &hKey, &dwDisposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

// A key handle that is closed when it goes out of scope.
class CKeyHandle {
 public:
  explicit CKeyHandle(HKEY hKey = nullptr) : m_hKey(hKey) {}
  ~CKeyHandle() {
    if (m_hKey) RegCloseKey(m_hKey);
  }
  CKeyHandle(const CKeyHandle&) = delete;
  CKeyHandle& operator=(const CKeyHandle&) = delete;

  operator HKEY() const { return m_hKey; }
  void Reset(HKEY hKey) {
    if (m_hKey) RegCloseKey(m_hKey);
    m_hKey = hKey;
  }

 private:
  HKEY m_hKey;
};

// The member behind each row of the settings table.
struct SettingMember {
  RebarSettingId id;
  double CKorvaneDlg::*pdMember;  // a double setting, or
  int CKorvaneDlg::*pnMember;     // an integer one
};

constexpr SettingMember kSettingMembers[kRebarSettingCount] = {
    {SET_PER, &CKorvaneDlg::m_dPer, nullptr},
    {SET_PER2, &CKorvaneDlg::m_dPer2, nullptr},
    {SET_ADD_TYPE, nullptr, &CKorvaneDlg::m_nAddType},
    {SET_ARR1, nullptr, &CKorvaneDlg::m_nArr1},
    {SET_ARR2, nullptr, &CKorvaneDlg::m_nArr2},
    {SET_SCALE, &CKorvaneDlg::m_dScale, nullptr},
    {SET_UPDN, nullptr, &CKorvaneDlg::m_nUpDn},
    {SET_TEXT_HEIGHT, &CKorvaneDlg::m_dTextHeight, nullptr},
    {SET_TEXT_HEIGHT2, &CKorvaneDlg::m_dTextHeight2, nullptr},
    {SET_WIDTH_SCALE, &CKorvaneDlg::m_dWidthScale, nullptr},
    {SET_WIDTH_BOTTOM, &CKorvaneDlg::m_dWidthBottom, nullptr},
    {SET_ROW_HEIGHT, &CKorvaneDlg::m_dRowHeight, nullptr},
    {SET_TABLE_TYPE, nullptr, &CKorvaneDlg::m_nTableType},
};

constexpr bool MembersMatchTable() {
  for (int i = 0; i < kRebarSettingCount; ++i) {
    const SettingMember& member = kSettingMembers[i];
    if (member.id != i) return false;
    if ((member.pdMember != nullptr) != (kRebarSettings[i].format == SettingFormat::kDouble))
      return false;
    if ((member.pdMember != nullptr) == (member.pnMember != nullptr)) return false;
  }
  return true;
}
static_assert(MembersMatchTable(), "each setting's member stands at its row and has its type");

}  // namespace

HKEY CKorvaneDlg::GetAppRegistryKey() {
  HKEY hOpened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, _T("software"), 0, kAccess, &hOpened) != ERROR_SUCCESS)
    return nullptr;
  // Declared in this order so that the software key is closed before the company key.
  CKeyHandle companyKey;
  CKeyHandle softKey(hOpened);
  companyKey.Reset(CreateSubKey(softKey, m_strRegistryKey));
  return companyKey ? CreateSubKey(companyKey, m_strProfileName) : nullptr;
}

HKEY CKorvaneDlg::GetSectionKey(LPCTSTR lpszSection) {
  CKeyHandle appKey(GetAppRegistryKey());
  if (!appKey) return nullptr;
  return CreateSubKey(appKey, lpszSection);
}

CString CKorvaneDlg::GetProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  if (m_strRegistryKey.IsEmpty()) {
    std::vector<TCHAR> buffer(kProfileBufferLength);
    GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                             static_cast<DWORD>(buffer.size()), m_strProfileName);
    return CString(buffer.data());
  }

  CKeyHandle sectionKey(GetSectionKey(lpszSection));
  if (!sectionKey) return lpszDefault;

  CString strValue;
  DWORD dwType = 0;
  DWORD dwCount = 0;
  LONG lResult = RegQueryValueExW(sectionKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
  if (lResult == ERROR_SUCCESS) {
    // Whatever the value holds is taken as wide text, up to its first null and never past
    // the buffer (an odd byte count leaves its last byte out).
    std::vector<TCHAR> buffer(dwCount / 2 + 1, 0);
    DWORD dwBytes = dwCount;
    lResult = RegQueryValueExW(sectionKey, lpszEntry, nullptr, &dwType,
                               reinterpret_cast<LPBYTE>(buffer.data()), &dwBytes);
    buffer[dwCount / 2] = 0;
    if (lResult == ERROR_SUCCESS) strValue = buffer.data();
  }
  return lResult == ERROR_SUCCESS ? strValue : CString(lpszDefault);
}

BOOL CKorvaneDlg::WriteProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (m_strRegistryKey.IsEmpty())
    return WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_strProfileName);

  if (!lpszEntry) {
    CKeyHandle appKey(GetAppRegistryKey());
    if (!appKey) return FALSE;
    return RegDeleteKeyW(appKey, lpszSection) == ERROR_SUCCESS;
  }
  CKeyHandle sectionKey(GetSectionKey(lpszSection));
  if (!sectionKey) return FALSE;
  if (!lpszValue) return RegDeleteValueW(sectionKey, lpszEntry) == ERROR_SUCCESS;
  const DWORD dwBytes = static_cast<DWORD>((CString(lpszValue).GetLength() + 1) * sizeof(TCHAR));
  return RegSetValueExW(sectionKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                        dwBytes) == ERROR_SUCCESS;
}

double GetSettingValue(const CKorvaneDlg& dlg, RebarSettingId id) {
  const SettingMember& member = kSettingMembers[id];
  return member.pdMember != nullptr ? dlg.*member.pdMember : dlg.*member.pnMember;
}

void SetSettingsToDefaults(CKorvaneDlg& dlg, bool bResetOnly) {
  for (const RebarSettingSpec& spec : kRebarSettings) {
    if (bResetOnly && !spec.bReset) continue;
    const SettingMember& member = kSettingMembers[spec.id];
    if (member.pdMember != nullptr)
      dlg.*member.pdMember = spec.dDefault;
    else
      dlg.*member.pnMember = static_cast<int>(spec.dDefault);
  }
}

// A number that is not finite (nan, an infinity, or out of range) would reach the drawing and
// the next save, so it reads as the default, as a missing value does.
void CKorvaneDlg::LoadSettings() {
  for (const RebarSettingSpec& spec : kRebarSettings) {
    const SettingMember& member = kSettingMembers[spec.id];
    const CString strText = GetProfileText(kSection, spec.pszName, spec.pszDefaultText);
    if (member.pnMember != nullptr) {
      this->*member.pnMember = _wtoi(strText);
      continue;
    }
    const double dValue = _wtof(strText);
    this->*member.pdMember = std::isfinite(dValue) ? dValue : spec.dDefault;
  }
}

void CKorvaneDlg::SaveSettings() {
  UpdateData(TRUE);
  for (const RebarSettingSpec& spec : kRebarSettings) {
    const SettingMember& member = kSettingMembers[spec.id];
    CString strValue;
    if (member.pdMember != nullptr)
      strValue.Format(_T("%.3f"), this->*member.pdMember);
    else
      strValue.Format(_T("%d"), this->*member.pnMember);
    WriteProfileText(kSection, spec.pszName, strValue);
  }
}

// The row height and the table type are not reset.
void CKorvaneDlg::OnResetSettings() {
  SetSettingsToDefaults(*this, true);
  UpdateData(FALSE);
  SaveSettings();
}
