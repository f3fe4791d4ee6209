// The plug-in loaded into a test host.
#include "main_dialog_fixture.h"

#include <fstream>

#include <afxhtml.h>
#include <headless.h>
#include <korvane_registry.h>
#include <korvane_text.h>
#include <user_model.h>

#include "plugin/EntryPoint.h"

namespace fs = std::filesystem;

namespace {

// Registry path that StoredText reads and Store writes, under HKEY_CURRENT_USER of the per-test
// registry file that SetUp hands to the plug-in.
const char16_t kSettingsKey[] = u"software\\MirelIT\\Korvane\\Settings";

}  // namespace

std::string Utf8(const std::u16string& text) { return korvane::text::Utf16ToUtf8(text); }

// Reads the first four columns of every row with LVM_GETITEMTEXTW into a 256-character buffer. The
// buffer is declared and zeroed again for each cell, so no cell ever holds text left from the cell
// before it.
std::vector<std::vector<std::u16string>> ListRows(HWND hwndList) {
  std::vector<std::vector<std::u16string>> rows;
  const int nRows = int(SendMessageW(hwndList, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < nRows; ++row) {
    std::vector<std::u16string> cells;
    for (int column = 0; column < 4; ++column) {
      WCHAR buffer[256] = {};
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = buffer;
      item.cchTextMax = 256;
      SendMessageW(hwndList, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
      cells.push_back(buffer);
    }
    rows.push_back(cells);
  }
  return rows;
}

// The host, headless backend and dialog input are set up first. The registry file and the main
// frame are set up next, and the init message comes last so the plug-in starts against all of
// them. An ASSERT failing here stops the test before its body runs.
void MainDialog::SetUp() {
  arxhost::resetHost();
  arxhost::setCommandLineWriter([this](std::string_view s) { m_commandLine.append(s); });
  headless::Install();
  headless::SetStreams(m_out, m_err);
  uidriver::SetDialogInput(&m_dialogAnswers);

  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The directory name carries the process id, suite and test name, so two tests, or two runs at
  // once, never share a registry file.
  m_dir = fs::temp_directory_path() / ("korvane-maindlg-" + std::to_string(getpid()) + "-" +
                                       info->test_suite_name() + "-" + info->name());
  // A directory left under the same name, such as one kept by a failed test, is removed so its
  // registry values do not carry into this test.
  fs::remove_all(m_dir);
  fs::create_directories(m_dir);
  std::ofstream(m_dir / "hkcu.reg", std::ios::binary)
      << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n";
  KorvaneSetRegistryFile((m_dir / "hkcu.reg").c_str());

  // The dialog opened later is owned by this frame: WindowGoneWithTheHostFrameIsFreedAtUnload
  // destroys m_frame and expects the dialog's window to go with it.
  ASSERT_TRUE(m_frame.CreateEx(0, u"Static", u"cadhost", WS_POPUP | WS_VISIBLE,
                               RECT{0, 0, 1280, 800}, nullptr, 0));
  arxhost::setMainFrame(&m_frame);
  arxhost::registerApplication(&m_appId, u"korvane.arx");
  ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &m_appId), AcRx::kRetOK);
}

// The plug-in is unloaded first, while the host and frame still exist. The answer source and
// dialog input are cleared before the fixture members they point to are destroyed. The directory
// is kept when the test failed, so its registry file can be inspected.
void MainDialog::TearDown() {
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  EXPECT_EQ(g_pMainDlg, nullptr);
  arxhost::setAnswerSource(nullptr);
  arxhost::resetHost();
  arxhost::setMainFrame(nullptr);
  if (m_frame.m_hWnd) m_frame.DestroyWindow();
  webctl::SetBrowserAvailable(true);
  webctl::SetFailure(webctl::Failure::kNone);
  uidriver::SetDialogInput(nullptr);
  headless::SetStreams(std::cout, std::cerr);
  KorvaneSetRegistryFile(nullptr);
  if (!HasFailure()) fs::remove_all(m_dir);
}

// The resbuf chain is built through a pointer to the last link, so the head needs no special case.
// For example, xrecDataItems 3 with lastValue 7.5 gives 1.0, 2.0, 7.5. With 1 item, only lastValue
// is stored; with 0, no XRECLIST entry is made.
void MainDialog::OpenDrawing(int xrecDataItems, double lastValue) {
  auto* db = new AcDbDatabase();
  if (xrecDataItems > 0) {
    AcDbDictionary* pDict = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(pDict, AcDb::kForWrite), Acad::eOk);
    auto* pXrec = new AcDbXrecord();
    resbuf* head = nullptr;
    resbuf** link = &head;
    for (int i = 0; i < xrecDataItems; ++i) {
      *link = acutNewRb(40);
      (*link)->resval.rreal = i + 1 == xrecDataItems ? lastValue : i + 1.0;
      link = &(*link)->rbnext;
    }
    ASSERT_EQ(pXrec->setFromRbChain(*head), Acad::eOk);
    acutRelRb(head);
    AcDbObjectId id;
    ASSERT_EQ(pDict->setAt(u"XRECLIST", pXrec, id), Acad::eOk);
    pXrec->close();
    pDict->close();
  }
  m_pDoc = arxhost::openDocument(db, u"test.dxf");
}

// Needs OpenDrawing first, since it writes into m_pDoc's model space; the circle lies in the z = 0
// plane with normal (0, 0, 1).
void MainDialog::AddCircle(double x, double y, double radius) {
  AcDbBlockTableRecord* pSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(pSpace, m_pDoc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* pCircle = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d(0, 0, 1), radius);
  AcDbObjectId id;
  EXPECT_EQ(pSpace->appendAcDbEntity(id, pCircle), Acad::eOk);
  pCircle->close();
  pSpace->close();
}

void MainDialog::RunKorvane() {
  AcEdCommand* pCommand = arxhost::findCommand(u"KORVANE");
  // Fails the test if the command is not registered, for example after the plug-in has been
  // unloaded.
  ASSERT_NE(pCommand, nullptr);
  arxhost::runCommand(pCommand);
}

std::string MainDialog::Dlg(const std::string& command) {
  std::ostringstream out;
  // A failed line is reported without stopping the test and names the command. Only standard
  // output is returned; errors go to m_err.
  EXPECT_TRUE(cadhost::runDialogLine(command, out, m_err).ok()) << command;
  return out.str();
}

void MainDialog::Answer(std::vector<std::string> lines) {
  // Replaces any earlier queue; the unique_ptr keeps it alive while the host holds its raw
  // pointer, until TearDown clears it.
  m_answers = std::make_unique<cadhost::QueuedLines>(std::move(lines));
  arxhost::setAnswerSource(m_answers.get());
}

HWND MainDialog::Dialog() const { return g_pMainDlg ? g_pMainDlg->m_hWnd : nullptr; }

HWND MainDialog::Item(int nID) const { return ::GetDlgItem(Dialog(), nID); }

std::u16string MainDialog::Text(int nID) const {
  HWND hwnd = Item(nID);
  std::u16string text(GetWindowTextLengthW(hwnd), u'\0');
  // The +1 lets GetWindowTextW count the terminating null, which it writes into the string's own
  // terminator slot.
  GetWindowTextW(hwnd, text.data(), int(text.size()) + 1);
  return text;
}

bool MainDialog::Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)); }

std::u16string MainDialog::StoredText(const std::u16string& name) const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return u"<none>";
  WCHAR buffer[256] = {};
  DWORD bytes = sizeof buffer - sizeof(WCHAR);
  DWORD type = 0;
  const LONG status =
      RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::u16string(buffer) : u"<none>";
}

void MainDialog::Store(const std::u16string& name, const std::u16string& text) const {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size is in bytes and includes the terminating null: u"4.000" is 6 characters, so 12 bytes.
  RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 DWORD((text.size() + 1) * 2));
  RegCloseKey(key);
}
