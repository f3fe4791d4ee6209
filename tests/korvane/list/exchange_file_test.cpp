// The exchange file through the two buttons: byte forms, round trips, appending, narrow
// strings, short and missing files, and the file dialog's request.
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <headless.h>
#include <user_backend.h>

#include "dialog_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Texts = std::vector<std::u16string>;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Joins the parts in order, so a test can build a file as header, count and rows.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The 24 header bytes a newly constructed dialog writes; SettingsAreWrittenAsTheMembersHoldThem
// compares the first 24 bytes of a saved file with this table.
const Bytes kHeaderDefaults = {0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 8, 0x40,
                               0, 0, 0, 0, 0, 0, 0x18, 0x40, 3, 0, 0, 0};
// Four bytes, lowest first: Count(1) = {1, 0, 0, 0}, Count(-1) = four 0xFF bytes, and INT_MIN =
// {0, 0, 0, 0x80}.
Bytes Count(int n) {
  return {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
          static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
}
// One row of 34 bytes: two wide strings, each made of 0xFF 0xFE 0xFF, a count of UTF-16 units and
// the units themselves, followed by two 8-byte numbers. 24 header bytes + 4 count bytes + 34 gives
// the 62 of OneRowIs62Bytes.
const Bytes kRowA1 = {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x31, 0x00,              // A1
                      0xFF, 0xFE, 0xFF, 0x03, 0x44, 0x00, 0x31, 0x00, 0x33, 0x00,  // D13
                      0,    0,    0,    0,    0,    0,    0x29, 0x40,              // 12.5
                      0,    0,    0,    0,    0,    0,    0x10, 0x40};             // 4.0

// m_lines holds the answer the fixture's file dialog gives; an empty string cancels the dialog, as
// CancelledDialogs shows.
class ExchangeFile : public DialogFixture {
 protected:
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  // Save and Open call the handlers directly, so an exception from a handler reaches the test;
  // Click goes through the message path instead.
  void Save(const std::string& name) {
    m_lines = {PathOf(name)};
    m_pDlg->OnSaveExchangeFile();
  }
  void Open(const std::string& name) {
    m_lines = {PathOf(name)};
    m_pDlg->OnOpenExchangeFile();
  }
  // Clicks a button as a person would: an exception of the handler goes to the framework.
  void Click(int nID) {
    // A WM_COMMAND carrying BN_CLICKED and the button's window, the message a clicked button sends
    // to its parent.
    m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_pDlg->GetDlgItem(nID)->m_hWnd));
  }
};

TEST_F(ExchangeFile, EmptyListIs28Bytes) {
  // -2 shows up in the file as the four bytes FE FF FF FF, the same little-endian form Count
  // gives; with no rows, the count is four zero bytes, which makes 24 + 4 = 28.
  m_pDlg->m_dPer = 3.5;
  m_pDlg->m_nAddType = -2;
  Save("empty.bar");
  EXPECT_EQ(ReadBytes(m_dir / "empty.bar"),
            (Bytes{0, 0, 0, 0, 0,    0,    0,    0,    0,    0,    0x0C, 0x40, 0, 0,
                   0, 0, 0, 0, 0x18, 0x40, 0xFE, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0}));
}

TEST_F(ExchangeFile, OneRowIs62Bytes) {
  // Cells are text in the list, but the two numbers are stored as numbers, so "12.500" is written
  // as 12.5.
  SetRows(List(), {{u"A1", u"D13", u"12.500", u"4"}});
  Save("one.bar");
  const Bytes bytes = ReadBytes(m_dir / "one.bar");
  EXPECT_EQ(bytes.size(), 62u);
  EXPECT_EQ(bytes, Concat({kHeaderDefaults, Count(1), kRowA1}));
}

TEST_F(ExchangeFile, SettingsAreWrittenAsTheMembersHoldThem) {
  m_pDlg->UpdateData(FALSE);
  // Text typed into a box is not in the file: Save writes the members, which were not exchanged
  // from the controls, so the header stays at the defaults.
  SetControlText(IDC_EDIT_PER, u"9");  // typed, not exchanged: not in the file
  Save("settings.bar");
  const Bytes bytes = ReadBytes(m_dir / "settings.bar");
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 24), kHeaderDefaults);
}

TEST_F(ExchangeFile, OpeningReplacesSettingsAndShowsThem) {
  // The file's settings replace the members set here and are shown in the controls, and its row
  // appears with its numbers in short form.
  WriteBytes(m_dir / "one.bar", Concat({kHeaderDefaults, Count(1), kRowA1}));
  m_pDlg->m_dPer = 1;
  m_pDlg->m_dPer2 = 2;
  m_pDlg->m_nAddType = 7;
  Open("one.bar");
  EXPECT_EQ(Rows(List()), (std::vector<Row>{{u"A1", u"D13", u"12.5", u"4"}}));
  EXPECT_EQ(m_pDlg->m_dPer, 3.0);
  EXPECT_EQ(m_pDlg->m_dPer2, 6.0);
  EXPECT_EQ(m_pDlg->m_nAddType, 3);
  EXPECT_EQ(ControlText(IDC_EDIT_PER), u"3");
  EXPECT_EQ(ControlText(IDC_EDIT_PER2), u"6");
  EXPECT_EQ(ComboSelection(IDC_COMBO_ADD_TYPE), 3);
  EXPECT_FALSE(SettingsKeyExists()) << "opening writes no setting";
}

TEST_F(ExchangeFile, RoundTripsAndAppending) {
  // Number cells are stored as numbers: "abc" and the empty cells come back as 0, and the other
  // numbers come back in the short forms listed in back.
  SetRows(List(), {{u"A1", u"D13", u"1.230", u"1000000"},
                   {u"철근-1", u"HD22", u"abc", u"-2.5"},
                   {u"", u"", u"", u""},
                   {u"B2", u"D10", u"0.00001", u"3"}});
  Save("list.bar");
  Open("list.bar");
  const std::vector<Row> back = {{u"A1", u"D13", u"1.23", u"1e+06"},
                                 {u"철근-1", u"HD22", u"0", u"-2.5"},
                                 {u"", u"", u"0", u"0"},
                                 {u"B2", u"D10", u"1e-05", u"3"}};
  const auto rows = Rows(List());
  // Opening appends, so the four rows read back follow the four already in the list.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(std::vector<Row>(rows.begin() + 4, rows.end()), back) << "appended, not replaced";
  EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + 4)[0][2], u"1.230")
      << "old rows unchanged";
}

TEST_F(ExchangeFile, LongTexts) {
  // The lengths lie on either side of the points where the length prefix grows: from 1 byte to 3
  // at 255 units, and to 7 at 0xFFFE.
  for (size_t length : {254u, 255u, 65534u, 70000u}) {
    SCOPED_TRACE(length);
    const std::u16string mark(length, u'철');
    SetRows(List(), {{mark, u"D13", u"1", u"1"}});
    Save("long.bar");
    // For 254 characters: 24 + 4 + 3 + 1 + 508 + 10 + 16 = 566 bytes, where 10 and 16 are the D13
    // string and the two numbers, laid out as in kRowA1.
    EXPECT_EQ(ReadBytes(m_dir / "long.bar").size(), 24 + 4 + 3 +
                                                        (length < 255      ? 1
                                                         : length < 0xFFFE ? 3
                                                                           : 7) +
                                                        2 * length + 10 + 16);
    // The list is emptied because Open appends and the check below expects exactly one row.
    List().DeleteAllItems();
    Open("long.bar");
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_TRUE(List().GetItemText(0, 0).Str() == mark);
  }
}

TEST_F(ExchangeFile, NarrowStringsReadThroughCp949) {
  // Narrow strings have a one-byte length, or 0xFF followed by a two-byte length, as {0xFF, 0x03,
  // 0x00, 'H', '1', '0'} gives H10; their bytes are converted to text as the test name says.
  WriteBytes(m_dir / "narrow.bar", Concat({kHeaderDefaults,
                                           Count(2),
                                           {0x04, 0xC3, 0xB6, 0xB1, 0xD9},
                                           {0x03, 'D', '1', '3'},
                                           Bytes(8, 0),
                                           Bytes(8, 0),
                                           {0x02, 'A', '1'},
                                           {0xFF, 0x03, 0x00, 'H', '1', '0'},
                                           Bytes(8, 0),
                                           Bytes(8, 0)}));
  Open("narrow.bar");
  EXPECT_EQ(Rows(List()),
            (std::vector<Row>{{u"철근", u"D13", u"0", u"0"}, {u"A1", u"H10", u"0", u"0"}}));
}

TEST_F(ExchangeFile, CountOfZeroOrBelowReadsNoRows) {
  // INT_MIN is written as -2147483647 - 1 because 2147483648 is not an int literal; with any count
  // of zero or less, the row after it is ignored, but the settings before it are still taken.
  for (int n : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(n);
    WriteBytes(m_dir / "n.bar", Concat({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},  // 1.0
                                        {0, 0, 0, 0, 0, 0, 0, 0x40},
                                        {5, 0, 0, 0},  // 2.0, 5
                                        Count(n),
                                        kRowA1}));
    Open("n.bar");
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(m_pDlg->m_dPer, 1.0);
    EXPECT_EQ(m_pDlg->m_dPer2, 2.0);
    EXPECT_EQ(m_pDlg->m_nAddType, 5);
  }
}

// A short file keeps every complete row and the settings read; the framework reports the end
// of the file and the controls still show the old settings.
TEST_F(ExchangeFile, TruncatedFile) {
  // The file claims 3 rows, holds 2, and then loses its last 3 bytes, so only the first row is
  // complete; the members take the settings, but the controls, shown here, still read 3.
  m_pDlg->UpdateData(FALSE);
  const Bytes whole = Concat({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0x40},  // 5.0
                              Bytes(8, 0),
                              {1, 0, 0, 0},
                              Count(3),
                              kRowA1,
                              kRowA1});
  WriteBytes(m_dir / "short.bar", Bytes(whole.begin(), whole.end() - 3));
  m_lines = {PathOf("short.bar")};
  Click(IDC_BTN_OPEN_EXCHANGE);
  EXPECT_EQ(Rows(List()), (std::vector<Row>{{u"A1", u"D13", u"12.5", u"4"}}));
  EXPECT_EQ(m_pDlg->m_dPer, 5.0);
  EXPECT_EQ(m_pDlg->m_nAddType, 1);
  EXPECT_EQ(ControlText(IDC_EDIT_PER), u"3");
  EXPECT_EQ(m_out.str(),
            "[message] " + PathOf("short.bar") +
                " ended unexpectedly: it is truncated or not in the expected format.\n");
}

// A file that ends inside a rate: the rate before it is taken, the cut one keeps its old value
// (the next save must not write a half-replaced number).
TEST_F(ExchangeFile, FileEndingInsideARate) {
  m_pDlg->m_dPer2 = 7.5;
  m_pDlg->m_nAddType = 2;
  WriteBytes(m_dir / "cut.bar", Concat({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0x40},  // 5.0
                                        {0, 0, 0, 0, 0, 0, 0xF0}}));                 // 7 of 8 bytes
  // A click makes the framework handle the end-of-file error and print the message checked by the
  // other tests.
  m_lines = {PathOf("cut.bar")};
  Click(IDC_BTN_OPEN_EXCHANGE);
  EXPECT_EQ(m_pDlg->m_dPer, 5.0);
  EXPECT_EQ(m_pDlg->m_dPer2, 7.5);
  EXPECT_EQ(m_pDlg->m_nAddType, 2);
  EXPECT_EQ(List().GetItemCount(), 0);
}

// A string length far beyond the file fails at once, without taking that much memory.
TEST_F(ExchangeFile, HugeLengthsAndCounts) {
  // The count claims 0x7FFFFFFF rows; after one good row comes a string whose length bytes are all
  // 0xFF, far more than the file holds. The first row is kept and an error is reported.
  WriteBytes(m_dir / "huge.bar",
             Concat({kHeaderDefaults,
                     Count(0x7FFFFFFF),
                     kRowA1,
                     {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}));
  m_lines = {PathOf("huge.bar")};
  Click(IDC_BTN_OPEN_EXCHANGE);
  EXPECT_EQ(List().GetItemCount(), 1);
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
}

TEST_F(ExchangeFile, FilesThatCannotBeOpened) {
  m_pDlg->UpdateData(FALSE);
  SetControlText(IDC_EDIT_PER, u"9");
  m_lines = {PathOf("missing.bar")};
  m_pDlg->OnOpenExchangeFile();
  // A failed open leaves both the members and what the controls show untouched.
  EXPECT_EQ(ControlText(IDC_EDIT_PER), u"9") << "a failed open does not refresh the controls";
  EXPECT_EQ(m_pDlg->m_dPer, 3.0);
  // Saving into a folder that does not exist, and into the temporary folder itself, both fail; the
  // same message is printed once for each of the three failures, the open included.
  m_lines = {PathOf("no/such/folder/out.bar")};
  m_pDlg->OnSaveExchangeFile();
  m_lines = {m_dir.string()};
  m_pDlg->OnSaveExchangeFile();
  EXPECT_EQ(m_out.str(), "[message] 저장실패 !\n[message] 저장실패 !\n[message] 저장실패 !\n");
}

TEST_F(ExchangeFile, SavingOverAFileReplacesItWhole) {
  // A 100-byte file is fully replaced by the 62-byte save; the directory then holds only two
  // entries.
  WriteBytes(m_dir / "old.bar", Bytes(100, 0xAA));
  SetRows(List(), {{u"A1", u"D13", u"12.500", u"4"}});
  Save("old.bar");
  EXPECT_EQ(ReadBytes(m_dir / "old.bar"), Concat({kHeaderDefaults, Count(1), kRowA1}));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir)) ++files;
  EXPECT_EQ(files, 2u) << "the registry file and old.bar, no temporary file";
}

// A write that fails part-way (here: past the process's file size limit) is reported by the
// framework, and the file that was there before is left whole.
TEST_F(ExchangeFile, FailedWriteLeavesTheOldFile) {
  WriteBytes(m_dir / "old.bar", Bytes(100, 0xAA));
  // 100000 wide characters need more than 65536 bytes, so the write passes the limit. SIGXFSZ is
  // ignored so that the write fails instead of the process being killed.
  SetRows(List(), {{std::u16string(100000, u'A'), u"D13", u"1", u"1"}});
  rlimit saved = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 65536;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  m_lines = {PathOf("old.bar")};
  Click(IDC_BTN_SAVE_EXCHANGE);
  // The limit and the signal handling are restored before any check, so a failing expectation
  // cannot leave them set for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  EXPECT_EQ(m_out.str(), "[message] An error occurred while using " + PathOf("old.bar") + ".\n");
  EXPECT_EQ(ReadBytes(m_dir / "old.bar"), Bytes(100, 0xAA));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir)) ++files;
  EXPECT_EQ(files, 2u) << "no temporary file left behind";
}

TEST_F(ExchangeFile, CancelledDialogs) {
  m_pDlg->UpdateData(FALSE);
  SetControlText(IDC_EDIT_PER, u"9");
  // An empty answer cancels the dialog; a cancelled open still shows the members again in the
  // controls.
  m_lines = {""};
  m_pDlg->OnOpenExchangeFile();
  EXPECT_EQ(ControlText(IDC_EDIT_PER), u"3") << "a cancelled open shows the members";
  SetControlText(IDC_EDIT_PER, u"9");
  m_lines = {""};
  m_pDlg->OnSaveExchangeFile();
  EXPECT_EQ(ControlText(IDC_EDIT_PER), u"9") << "a cancelled save changes nothing";
  EXPECT_EQ(m_out.str(), "");
}

// The request the file dialogs make of the window system.
class RecordingBackend : public user::NoWindowBackend {
 public:
  // Records each request and returns answer, which stays empty and so cancels both dialogs in
  // FileDialogRequests.
  std::optional<std::u16string> ChooseFile(const user::FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::vector<user::FileDialogRequest> requests;
  std::optional<std::u16string> answer;
};

TEST_F(ExchangeFile, FileDialogRequests) {
  RecordingBackend backend;
  user::SetBackend(&backend);
  m_pDlg->OnSaveExchangeFile();
  m_pDlg->OnOpenExchangeFile();
  // The recording backend is removed and the headless one installed again before the checks, so an
  // assertion that fails cannot leave it in place.
  user::SetBackend(nullptr);
  headless::Install();
  ASSERT_EQ(backend.requests.size(), 2u);
  EXPECT_FALSE(backend.requests[0].open);
  EXPECT_TRUE(backend.requests[1].open);
  for (const auto& r : backend.requests) {
    EXPECT_TRUE(r.filter == u"미렐제품 Export 파일 (*.bar)|*.bar||");
    EXPECT_TRUE(r.defaultExt.empty());
    EXPECT_TRUE(r.fileName.empty());
    EXPECT_EQ(r.owner, nullptr);
    // Both ask for the same flags and the newer style of the system's file dialog.
    EXPECT_EQ(r.flags, DWORD(OFN_READONLY | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT));
    EXPECT_TRUE(r.vistaStyle);
  }
  // A dialog built with the newer style keeps exactly the flags it was given.
  CFileDialog dlg(TRUE, u"", u"", OFN_READONLY | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                  u"미렐제품 Export 파일 (*.bar)|*.bar||", nullptr, 0, TRUE);
  EXPECT_EQ(dlg.GetFlags(), DWORD(OFN_READONLY | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT));
}

TEST_F(ExchangeFile, ButtonsReachTheirHandlers) {
  // Saving and then opening the same file appends its one row to the row already there, so 2 rows
  // show that both buttons reached their handlers.
  SetRows(List(), {{u"A1", u"D13", u"12.500", u"4"}});
  m_lines = {PathOf("b.bar")};
  Click(IDC_BTN_SAVE_EXCHANGE);
  m_lines = {PathOf("b.bar")};
  Click(IDC_BTN_OPEN_EXCHANGE);
  EXPECT_EQ(List().GetItemCount(), 2);
}

}  // namespace
