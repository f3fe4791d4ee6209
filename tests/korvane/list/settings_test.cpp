// The thirteen settings: defaults, their registry texts, reading odd texts, reset, fallback.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

struct Setting {
  std::u16string name;
  double CKorvaneDlg::*d = nullptr;
  int CKorvaneDlg::*n = nullptr;
  double value;            // the default
  std::u16string written;  // the text a save with the default writes
};

// In the order they are read and written.
const std::vector<Setting> kSettings = {
    {u"m_dPer", &CKorvaneDlg::m_dPer, nullptr, 3.0, u"3.000"},
    {u"m_dPer2", &CKorvaneDlg::m_dPer2, nullptr, 6.0, u"6.000"},
    {u"m_nAddType", nullptr, &CKorvaneDlg::m_nAddType, 3, u"3"},
    {u"m_nArr1", nullptr, &CKorvaneDlg::m_nArr1, 1, u"1"},
    {u"m_nArr2", nullptr, &CKorvaneDlg::m_nArr2, 0, u"0"},
    {u"m_dScale", &CKorvaneDlg::m_dScale, nullptr, 1.0, u"1.000"},
    {u"m_nUpDn", nullptr, &CKorvaneDlg::m_nUpDn, 2, u"2"},
    {u"m_dTextHeight", &CKorvaneDlg::m_dTextHeight, nullptr, 1.5, u"1.500"},
    {u"m_dTextHeight2", &CKorvaneDlg::m_dTextHeight2, nullptr, 1.25, u"1.250"},
    {u"m_dWidthScale", &CKorvaneDlg::m_dWidthScale, nullptr, 1.0, u"1.000"},
    {u"m_dWidthBottom", &CKorvaneDlg::m_dWidthBottom, nullptr, 1.0, u"1.000"},
    {u"m_dRowHeight", &CKorvaneDlg::m_dRowHeight, nullptr, 1.0, u"1.000"},
    {u"m_nTableType", nullptr, &CKorvaneDlg::m_nTableType, 0, u"0"},
};

double Value(const CKorvaneDlg& dlg, const Setting& s) { return s.d ? dlg.*s.d : dlg.*s.n; }
void SetValue(CKorvaneDlg& dlg, const Setting& s, double v) {
  if (s.d)
    dlg.*s.d = v;
  else
    dlg.*s.n = static_cast<int>(v);
}
std::string Name(const Setting& s) { return std::string(s.name.begin(), s.name.end()); }

TEST(SettingsDefaults, AtConstruction) {
  CKorvaneDlg dlg;
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(Value(dlg, s), s.value);
  }
  EXPECT_EQ(dlg.m_strResult, u"수행결과 메세지\r\n");
  EXPECT_EQ(dlg.m_bAuxLines, FALSE);
  EXPECT_EQ(dlg.m_pBrowser, nullptr);
  EXPECT_TRUE(dlg.m_strRegistryKey.IsEmpty());
  EXPECT_TRUE(dlg.m_strProfileName.IsEmpty());
  EXPECT_EQ(dlg.m_arrAuxCorners.length(), 0);
  EXPECT_EQ(dlg.m_listRebar.m_hWnd, nullptr);
}

class Settings : public DialogFixture {};

TEST_F(Settings, FirstReadGivesDefaultsAndCreatesTheKey) {
  for (const auto& s : kSettings) SetValue(*m_pDlg, s, 42);
  EXPECT_FALSE(SettingsKeyExists());
  m_pDlg->LoadSettings();
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(Value(*m_pDlg, s), s.value);
    EXPECT_EQ(StoredText(s.name), u"<none>") << "reading writes nothing";
  }
  EXPECT_TRUE(SettingsKeyExists());
}

TEST_F(Settings, SaveWithDefaultsWritesThirteenTexts) {
  m_pDlg->UpdateData(FALSE);
  m_pDlg->SaveSettings();
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(StoredText(s.name), s.written);
  }
}

// Each value is a REG_SZ of the text and its null: (characters + 1) x 2 bytes.
TEST_F(Settings, WrittenValuesAreTextsWithTheirNull) {
  m_pDlg->UpdateData(FALSE);
  m_pDlg->SaveSettings();
  HKEY key = nullptr;
  ASSERT_EQ(
      RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\MirelIT\\Korvane\\Settings", 0, KEY_READ, &key),
      ERROR_SUCCESS);
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    DWORD type = 0, bytes = 0;
    EXPECT_EQ(RegQueryValueExW(key, s.name.c_str(), nullptr, &type, nullptr, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, (s.written.size() + 1) * 2);
  }
  RegCloseKey(key);
}

// An index outside its combo box shows no selection; the next save takes -1 from the combo.
TEST_F(Settings, IndexOutsideItsComboIsSavedAsMinusOne) {
  Store(u"m_nArr1", u"7");
  Store(u"m_nTableType", u"-3");
  m_pDlg->LoadSettings();
  EXPECT_EQ(m_pDlg->m_nArr1, 7);
  EXPECT_EQ(m_pDlg->m_nTableType, -3);
  m_pDlg->UpdateData(FALSE);
  EXPECT_EQ(ComboSelection(IDC_COMBO_ARR1), -1);
  EXPECT_EQ(m_pDlg->m_nArr1, 7) << "showing it does not change the member";
  m_pDlg->SaveSettings();
  EXPECT_EQ(StoredText(u"m_nArr1"), u"-1");
  EXPECT_EQ(StoredText(u"m_nTableType"), u"-1");
}

// When the user's key cannot be opened or created at all (here: a registry file that cannot be
// read, which is never written over), every setting reads its default and every write fails
// without a message box.
TEST_F(Settings, NoUserKeyGivesDefaultsAndSilentWrites) {
  std::ofstream(m_dir / "hkcu.reg", std::ios::binary) << "not a registry export\r\n";
  for (const auto& s : kSettings) SetValue(*m_pDlg, s, 42);
  m_pDlg->LoadSettings();
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(Value(*m_pDlg, s), s.value);
  }
  m_pDlg->m_dPer = 4;
  m_pDlg->UpdateData(FALSE);
  m_pDlg->SaveSettings();
  EXPECT_FALSE(m_pDlg->WriteProfileText(u"Settings", u"m_dPer", u"4.000"));
  EXPECT_EQ(m_pDlg->m_dPer, 4.0) << "the member keeps its value";
  EXPECT_FALSE(SettingsKeyExists());
  EXPECT_EQ(m_out.str(), "");
  std::ifstream in(m_dir / "hkcu.reg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a registry export\r\n");
}

TEST_F(Settings, SavedTextsReadBack) {
  m_pDlg->m_dScale = 0.0004;  // three decimals: stored as 0.000
  m_pDlg->m_dPer = 2.5;
  m_pDlg->m_nTableType = 2;
  m_pDlg->UpdateData(FALSE);
  m_pDlg->SaveSettings();
  EXPECT_EQ(StoredText(u"m_dScale"), u"0.000");
  EXPECT_EQ(StoredText(u"m_dPer"), u"2.500");
  EXPECT_EQ(StoredText(u"m_nTableType"), u"2");
  m_pDlg->m_dScale = m_pDlg->m_dPer = 9;
  m_pDlg->m_nTableType = 0;
  m_pDlg->LoadSettings();
  EXPECT_EQ(m_pDlg->m_dScale, 0.0);
  EXPECT_EQ(m_pDlg->m_dPer, 2.5);
  EXPECT_EQ(m_pDlg->m_nTableType, 2);
}

TEST_F(Settings, StoredTextsAreReadAsNumbersFromTheirStart) {
  struct Case {
    std::u16string name, text;
    double value;
  } cases[] = {
      {u"m_dPer", u"", 0},  // empty: 0, not the default
      {u"m_dPer2", u"2.5abc", 2.5},
      {u"m_nArr1", u"7.9", 7},     // a double into an integer: its whole part
      {u"m_nArr2", u"-1", -1},     // out of the combo's range: kept
      {u"m_dScale", u"  50", 50},  // leading white space
      {u"m_nUpDn", u"x2", 0},      // no number at the start
      {u"m_dTextHeight", u"1e1", 10},
      {u"m_nTableType", u"+2", 2},
  };
  for (const auto& c : cases) Store(c.name, c.text);
  m_pDlg->LoadSettings();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    for (const auto& s : kSettings)
      if (s.name == c.name) {
        EXPECT_EQ(Value(*m_pDlg, s), c.value);
      }
  }
  EXPECT_EQ(m_pDlg->m_dWidthScale, 1.0) << "missing values take their defaults";
}

// A stored number that is not finite would be drawn and saved again; it reads as the default,
// as a missing value does. A number too small to keep is finite: it reads as 0.
TEST_F(Settings, StoredTextsThatAreNotFiniteTakeTheDefault) {
  struct Case {
    std::u16string text;
    bool bFinite;
    int nInteger;  // what an integer setting reads: the digits at the start
  } cases[] = {
      {u"nan", false, 0},  {u"inf", false, 0},   {u"-inf", false, 0},    {u"1e400", false, 1},
      {u"-nan", false, 0}, {u"1e-400", true, 1}, {u"-1e400", false, -1}, {u"INFINITY", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    for (const auto& s : kSettings) Store(s.name, c.text);
    for (const auto& s : kSettings) SetValue(*m_pDlg, s, 42);
    m_pDlg->LoadSettings();
    for (const auto& s : kSettings) {
      SCOPED_TRACE(Name(s));
      if (s.n != nullptr)
        EXPECT_EQ(Value(*m_pDlg, s), c.nInteger);
      else
        EXPECT_EQ(Value(*m_pDlg, s), c.bFinite ? 0.0 : s.value);
    }
  }
}

TEST_F(Settings, ValueOfAnotherTypeIsTakenAsText) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"software\\MirelIT\\Korvane\\Settings", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char16_t text[] = u"4.5";
  RegSetValueExW(key, u"m_dPer", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text),
                 sizeof text);
  // No terminator and an odd byte count: the text ends at the buffer, the odd byte is left out.
  const BYTE bytes[] = {'7', 0, '5', 0, 'x'};
  RegSetValueExW(key, u"m_dPer2", 0, REG_BINARY, bytes, sizeof bytes);
  RegCloseKey(key);
  m_pDlg->LoadSettings();
  EXPECT_EQ(m_pDlg->m_dPer, 4.5);
  EXPECT_EQ(m_pDlg->m_dPer2, 75);
}

TEST_F(Settings, ResetKeepsRowHeightAndTableType) {
  for (const auto& s : kSettings) SetValue(*m_pDlg, s, 2);
  m_pDlg->m_dRowHeight = 1.75;
  m_pDlg->UpdateData(FALSE);
  SetControlText(IDC_EDIT_ROW_HEIGHT, u"5");  // typed, not yet exchanged
  SetControlText(IDC_EDIT_PER, u"9");
  m_pDlg->OnResetSettings();
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Name(s));
    if (s.name == u"m_dRowHeight") {
      EXPECT_EQ(m_pDlg->m_dRowHeight, 1.75);
      EXPECT_EQ(StoredText(s.name), u"1.750");
    } else if (s.name == u"m_nTableType") {
      EXPECT_EQ(m_pDlg->m_nTableType, 2);
      EXPECT_EQ(StoredText(s.name), u"2");
    } else {
      EXPECT_EQ(Value(*m_pDlg, s), s.value);
      EXPECT_EQ(StoredText(s.name), s.written);
    }
  }
  EXPECT_EQ(ComboSelection(IDC_COMBO_TABLE_TYPE), 2);
}

TEST_F(Settings, ResetByItsButton) {
  m_pDlg->m_dPer = 8;
  m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_RESET_SETTINGS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(m_pDlg->GetDlgItem(IDC_BTN_RESET_SETTINGS)->m_hWnd));
  EXPECT_EQ(m_pDlg->m_dPer, 3.0);
  EXPECT_EQ(StoredText(u"m_dPer"), u"3.000");
}

// A text the exchange cannot read is reported; the save still writes all thirteen values as
// the exchange left them.
TEST_F(Settings, SaveAfterARejectedEdit) {
  m_pDlg->m_dPer2 = 7;
  m_pDlg->UpdateData(FALSE);
  SetControlText(IDC_EDIT_PER, u"1.5");
  SetControlText(IDC_EDIT_SCALE, u"abc");
  SetControlText(IDC_EDIT_PER2, u"4");  // after the rejected edit: not taken
  m_pDlg->SaveSettings();
  EXPECT_NE(m_out.str().find("[message]"), std::string::npos);
  EXPECT_EQ(StoredText(u"m_dPer"), u"1.500");
  EXPECT_EQ(StoredText(u"m_dScale"), u"1.000");
  EXPECT_EQ(StoredText(u"m_dPer2"), u"7.000");
  EXPECT_EQ(StoredText(u"m_nTableType"), u"0");
}

TEST_F(Settings, DeletingForms) {
  m_pDlg->UpdateData(FALSE);
  m_pDlg->SaveSettings();
  EXPECT_TRUE(m_pDlg->WriteProfileText(u"Settings", u"m_dPer", nullptr));
  EXPECT_EQ(StoredText(u"m_dPer"), u"<none>");
  EXPECT_EQ(StoredText(u"m_dPer2"), u"6.000");
  EXPECT_FALSE(m_pDlg->WriteProfileText(u"Settings", u"m_dPer", nullptr)) << "already gone";
  EXPECT_TRUE(m_pDlg->WriteProfileText(u"Settings", nullptr, nullptr));
  EXPECT_FALSE(SettingsKeyExists());
}

TEST_F(Settings, PrivateProfileWithoutCompanyWord) {
  m_pDlg->m_strRegistryKey.Empty();
  m_pDlg->m_strProfileName = u"korvane-test.ini";
  EXPECT_EQ(m_pDlg->GetProfileText(u"Settings", u"m_dPer", u"3.0"), u"3.0");
  EXPECT_TRUE(m_pDlg->WriteProfileText(u"Settings", u"m_dPer", u"2.250"));
  EXPECT_EQ(m_pDlg->GetProfileText(u"Settings", u"m_dPer", u"3.0"), u"2.250");
  m_pDlg->LoadSettings();
  EXPECT_EQ(m_pDlg->m_dPer, 2.25);
  EXPECT_FALSE(SettingsKeyExists()) << "the registry is not touched";
}

}  // namespace
