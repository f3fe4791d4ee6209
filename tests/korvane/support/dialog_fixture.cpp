// A headless main dialog for tests.
#include "dialog_fixture.h"

#include <fstream>

#include <headless.h>
#include <korvane_registry.h>

namespace fs = std::filesystem;

namespace {

// This path matches the registry key and profile name set in SetUp. StoredText, Store and
// SettingsKeyExists all open it under HKEY_CURRENT_USER.
const char16_t kSettingsKey[] = u"software\\MirelIT\\Korvane\\Settings";

}  // namespace

void DialogFixture::SetUp() {
  // The host is installed and its streams and dialog answers are redirected before the dialog
  // exists, so everything it writes lands in m_out and m_err and its modal dialogs read m_lines.
  headless::Install();
  headless::SetStreams(m_out, m_err);
  uidriver::SetDialogInput(&m_dialogAnswers);

  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The folder name joins process id, suite and test, so concurrent processes and tests never
  // share files. remove_all clears what a failed earlier run left.
  m_dir = fs::temp_directory_path() / ("korvane-" + std::to_string(getpid()) + "-" +
                                       info->test_suite_name() + "-" + info->name());
  fs::remove_all(m_dir);
  fs::create_directories(m_dir);
  WriteFreshRegistry();
  // The registry must point at the file before Create, because opening the dialog reads its
  // settings.
  KorvaneSetRegistryFile((m_dir / "hkcu.reg").c_str());

  m_pDlg = std::make_unique<CKorvaneDlg>();
  // An ASSERT in SetUp ends the test before its body runs.
  ASSERT_TRUE(m_pDlg->Create(IDD_KORVANE, nullptr));
  m_pDlg->m_strRegistryKey = u"MirelIT";
  m_pDlg->m_strProfileName = u"Korvane";
  ASSERT_NE(List().m_hWnd, nullptr) << "the first exchange binds the list";
  AddRebarColumns(List());
  // Opening read the settings and so made their key; the tests start from a registry without it.
  WriteFreshRegistry();
}

// A user's hive always has its software key.
void DialogFixture::WriteFreshRegistry() {
  // Binary mode keeps the \r\n pairs exactly as written.
  std::ofstream(m_dir / "hkcu.reg", std::ios::binary)
      << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n";
  fs::remove(m_dir / "hkcu.reg.lock");
}

void DialogFixture::TearDown() {
  // The window is destroyed before the object is released. The hooks are then undone in the
  // reverse of SetUp's order.
  if (m_pDlg && m_pDlg->m_hWnd) m_pDlg->DestroyWindow();
  m_pDlg.reset();
  uidriver::SetDialogInput(nullptr);
  headless::SetStreams(std::cout, std::cerr);
  KorvaneSetRegistryFile(nullptr);
  // A failing test keeps its folder, and that test's next SetUp clears it.
  if (!HasFailure()) fs::remove_all(m_dir);
}

std::u16string DialogFixture::ControlText(int nID) const {
  CString text;
  m_pDlg->GetDlgItem(nID)->GetWindowText(text);
  // GetDlgItem's result is used directly, so nID must name a control of the main dialog.
  return text.Str();
}

void DialogFixture::SetControlText(int nID, const std::u16string& text) {
  m_pDlg->GetDlgItem(nID)->SetWindowText(text.c_str());
}

int DialogFixture::ComboSelection(int nID) const {
  return static_cast<int>(m_pDlg->GetDlgItem(nID)->SendMessage(CB_GETCURSEL));
}

std::u16string DialogFixture::StoredText(const std::u16string& name) const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return u"<no key>";
  WCHAR buffer[256] = {};
  // One WCHAR is held back so the zeroed buffer still ends in a terminator when the value fills
  // the rest without one.
  DWORD bytes = sizeof buffer - sizeof(WCHAR);
  DWORD type = 0;
  const LONG status =
      RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::u16string(buffer) : u"<none>";
}

void DialogFixture::Store(const std::u16string& name, const std::u16string& text) const {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(key);
}

bool DialogFixture::SettingsKeyExists() const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}
