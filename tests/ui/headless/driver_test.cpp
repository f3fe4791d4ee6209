// The headless driver: each dialog command on the topmost dialog, the readings, and the
// refusals of disabled or hidden controls, missing controls and malformed lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commctrl.h"
#include "headless.h"
#include "user_model.h"
#include "user_templates.h"

namespace {

// Visible child that takes the tab stop; 1040 strips WS_VISIBLE to make the hidden button, and the
// label spells out its own style.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// IDCANCEL is the default push button, so Enter reaches it; 1011 starts disabled; 1031 is a
// read-only multiline edit whose CRLF text the refusal test checks stays intact.
const DialogItemTemplate kItems[] = {
    {kChild | BS_DEFPUSHBUTTON, 0, 100, 100, 50, 14, IDCANCEL, u"Button", u"닫기(&C)"},
    {kChild | BS_PUSHBUTTON, 0, 100, 120, 50, 14, 1008, u"Button", u"객체 추가(&A)"},
    {kChild | WS_BORDER | ES_AUTOHSCROLL, 0, 5, 5, 40, 12, 1012, u"Edit", u"3"},
    {kChild | CBS_DROPDOWNLIST, 0, 50, 5, 50, 70, 1013, u"ComboBox", u""},
    {kChild | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 5, 50, 100, 40, 1031, u"Edit",
     u"수행결과 메세지\r\n경고\r\n"},
    {kChild | BS_AUTOCHECKBOX, 0, 5, 95, 80, 10, 1032, u"Button", u"aux"},
    {kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 0, 110, 5, 100, 80, 1007,
     u"SysListView32", u""},
    {kChild | BS_PUSHBUTTON | WS_DISABLED, 0, 100, 140, 50, 14, 1011, u"Button",
     u"재료표 생성(&C)"},
    {(kChild & ~WS_VISIBLE) | BS_PUSHBUTTON, 0, 100, 160, 50, 14, 1040, u"Button", u"hidden"},
    {WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 8, 37, 12, -1, u"Static", u"할증률  1 :"},
};
// The item count follows the kItems array, so the template and the controls cannot disagree.
const DialogTemplate kDialog = {950,
                                0x412,
                                WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                0,
                                0,
                                0,
                                220,
                                180,
                                u"Driver",
                                u"굴림",
                                9,
                                0,
                                0,
                                1,
                                kItems,
                                sizeof kItems / sizeof kItems[0],
                                nullptr,
                                0};

// Proc appends to this for every command and notification it handles; the Driver fixture and
// DialogBoxTakesItsLines clear it before they compare.
std::vector<std::string> g_events;

// A command or a notification returns TRUE as handled, and anything else returns FALSE for the
// default dialog handling. IDCANCEL is noted before the dialog ends, so a close still shows as
// "2:0".
INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    g_events.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (msg == WM_NOTIFY) {
    g_events.push_back("notify");
    return TRUE;
  }
  return FALSE;
}

// Each test starts from a new dialog whose combo box has four items and whose report list holds
// three rows of four cells. Run passes a line to the headless driver, which writes readings to out
// and refusals to err.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_events outlives each test, so it is emptied before a new dialog can add to it.
    g_events.clear();
    dialog = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0);
    ASSERT_NE(dialog, nullptr);
    // Four items, indices 0 to 3; COMBO 1013 4 is refused for that reason.
    for (const char16_t* item : {u"번호", u"직경", u"길이", u"수량"})
      SendDlgItemMessageW(dialog, 1013, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    HWND list = GetDlgItem(dialog, 1007);
    for (int c = 0; c < 4; ++c) {
      LVCOLUMNW col{};
      col.mask = LVCF_TEXT;
      col.pszText = const_cast<LPWSTR>(u"h");
      SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&col));
    }
    const char16_t* rows[3][4] = {{u"A1", u"D13", u"3.250", u"12"},
                                  {u"B2", u"D10", u"", u"4"},
                                  {u"C3", u"H16", u"1.5", u"2"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.iSubItem = c;
        item.pszText = const_cast<LPWSTR>(rows[r][c]);
        // Column 0 inserts row r and the later columns fill its sub-items; the empty length cell
        // of B2 shows up in ROWS as an empty field.
        SendMessageW(list, c ? LVM_SETITEMTEXTW : LVM_INSERTITEMW, r,
                     reinterpret_cast<LPARAM>(&item));
      }
  }
  void TearDown() override {
    // KeysAndTheCloseBox destroys this window itself, hence the IsWindow check.
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  // The result says whether the line was a dialog command; a refused command still returns true
  // and reports on err.
  bool Run(const std::string& line) { return headless::ExecuteDialogCommand(line, out, err); }
  std::u16string Text(int id) {
    std::u16string text(GetWindowTextLengthW(GetDlgItem(dialog, id)), u'\0');
    // The buffer holds the text length, and the call is told one more for the terminating null.
    GetWindowTextW(GetDlgItem(dialog, id), text.data(), int(text.size()) + 1);
    return text;
  }
  UINT State(int row) {
    // 0xFFFF asks for all state bits, so the tests see focus as well as selection.
    return UINT(SendDlgItemMessageW(dialog, 1007, LVM_GETITEMSTATE, row, 0xFFFF));
  }

  HWND dialog = nullptr;
  std::ostringstream out, err;
};

TEST_F(Driver, ActionsReachTheDialogAsAPersonsWould) {
  EXPECT_TRUE(Run("DLG CLICK 1008"));
  EXPECT_TRUE(Run("dlg set 1012 2.5 m"));  // the words are case-insensitive; the text is kept
  EXPECT_TRUE(Run("DLG COMBO 1013 2"));
  EXPECT_TRUE(Run("DLG CHECK 1032 1"));
  EXPECT_TRUE(Run("DLG CHECK 1032 1"));  // already checked: no click
  EXPECT_EQ(Text(1012), u"2.5 m");
  EXPECT_EQ(SendDlgItemMessageW(dialog, 1013, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessageW(dialog, 1032, BM_GETCHECK, 0, 0), BST_CHECKED);
  // 0 is the button click, 768 (0x300) the edit change and 1 the combo selection change; the
  // repeated CHECK adds nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"1008:0", "1012:768", "1013:1", "1032:0"}));
  EXPECT_EQ(err.str(), "");
}

TEST_F(Driver, SelectReplacesTheSelection) {
  EXPECT_TRUE(Run("DLG SELECT 1007 0 2"));
  // Row 0 is only selected; the focus went to row 2, the last one named.
  EXPECT_EQ(State(0), UINT(LVIS_SELECTED));
  EXPECT_EQ(State(1), 0u);
  EXPECT_EQ(State(2), UINT(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_TRUE(Run("DLG SELECT 1007 1"));
  EXPECT_EQ(State(0), 0u);
  EXPECT_EQ(State(1), UINT(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_TRUE(Run("DLG SELECT 1007 1 3"));  // a row out of range: refused, nothing changes
  EXPECT_EQ(State(1), UINT(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_NE(err.str().find("no row 3"), std::string::npos);
  EXPECT_TRUE(Run("DLG SELECT 1007"));  // no rows: nothing selected
  EXPECT_EQ(SendDlgItemMessageW(dialog, 1007, LVM_GETSELECTEDCOUNT, 0, 0), 0);
}

TEST_F(Driver, Readings) {
  EXPECT_TRUE(Run("DLG ROWS 1007"));
  EXPECT_TRUE(Run("DLG TEXT 1031"));
  EXPECT_TRUE(Run("DLG TEXT 1012"));
  EXPECT_TRUE(Run("DLG TEXT 1013"));  // nothing chosen: an empty line
  EXPECT_TRUE(Run("DLG TEXT 1011"));  // a disabled control can still be read
  // A row per line with tab-separated cells, then the log with CRLF turned into newlines, the
  // edit's "3", an empty line for the unchosen combo, and the disabled button's caption.
  EXPECT_EQ(out.str(),
            "A1\tD13\t3.250\t12\nB2\tD10\t\t4\nC3\tH16\t1.5\t2\n"
            "수행결과 메세지\n경고\n"
            "3\n"
            "\n"
            "재료표 생성(&C)\n");
}

TEST_F(Driver, RefusalsLetTheScriptGoOn) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"DLG CLICK 1011", "control 1011 is disabled"},
      {"DLG CLICK 1040", "control 1040 is hidden"},
      {"DLG TEXT 1040", "control 1040 is hidden"},
      {"DLG CLICK 4242", "no control 4242 in dialog \"Driver\""},
      {"DLG SET 1031 x", "the edit is read-only"},
      {"DLG SET 1013 x", "not an edit"},
      {"DLG COMBO 1013 4", "no item 4"},
      {"DLG CHECK 1008 1", "not a check box"},
      {"DLG CHECK 1032 2", "the state must be 0 or 1"},
      {"DLG CLICK 1012", "not a button"},
      {"DLG ROWS 1012", "not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared each pass so only this line's message is compared, in the form line, colon, reason.
    err.str("");
    EXPECT_TRUE(Run(c.line));
    EXPECT_EQ(err.str(), std::string(c.line) + ": " + c.why + "\n");
  }
  // A refusal leaves the dialog untouched: no event reaches Proc and the read-only log keeps its
  // text.
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(Text(1031), u"수행결과 메세지\r\n경고\r\n");
}

TEST_F(Driver, MalformedLinesAreNotDialogCommands) {
  for (const char* line : {"DLG", "DLG FROB 1", "DLG CLICK", "DLG CLICK x", "DLG COMBO 1013",
                           "DLG KEY F1", "DLG SELECT 1007 a", "OPEN x.dxf"}) {
    SCOPED_TRACE(line);
    // Each of these fails to parse: a bare DLG, an unknown verb or key, a missing or non-numeric
    // argument, or another command.
    EXPECT_FALSE(Run(line));
  }
  EXPECT_TRUE(headless::IsDialogCommand("  dlg CLICK 2"));
  // Leading blanks and lower case are fine, but DLG must be a whole word.
  EXPECT_FALSE(headless::IsDialogCommand("DLGX"));
}

TEST_F(Driver, KeysAndTheCloseBox) {
  EXPECT_TRUE(Run("DLG KEY ESC"));
  // Esc is sent as IDCANCEL (2) with code 0, which ends the dialog through Proc.
  EXPECT_EQ(g_events, std::vector<std::string>{"2:0"});
  // Ended but still a window, so the destroy calls below are needed.
  EXPECT_TRUE(user::IsDialogEnded(dialog));
  EXPECT_EQ(user::TopmostDialog(), nullptr);  // ended, though not yet destroyed
  g_events.clear();
  HWND second = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0);
  EXPECT_EQ(user::TopmostDialog(), second);
  EXPECT_TRUE(Run("DLG CLOSE"));  // posted IDCANCEL, delivered before the command returns
  EXPECT_EQ(g_events, std::vector<std::string>{"2:0"});
  // With focus in the edit, Enter must go to the default button, IDCANCEL, instead of the focused
  // control.
  SetFocus(GetDlgItem(second, 1012));
  EXPECT_TRUE(Run("DLG KEY ENTER"));  // the default button
  EXPECT_EQ(g_events.back(), "2:0");
  DestroyWindow(second);
  DestroyWindow(dialog);
  err.str("");
  // Both dialogs are gone, so the command is refused but still counts as a dialog command.
  EXPECT_TRUE(Run("DLG CLICK 2"));
  EXPECT_EQ(err.str(), "DLG CLICK 2: no dialog is open\n");
}

// Sends the headless backend's script lines and streams through the fixture: lines is the script,
// next the index of the next line to hand out, and out and err catch what the backend writes.
class ScriptedModal : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    headless::SetStreams(out, err);
    // The source returns the lines in order and std::nullopt once next reaches the end, which a
    // file dialog reports as no answer queued.
    headless::SetScriptSource([this]() -> std::optional<std::string> {
      if (next == lines.size()) return std::nullopt;
      return lines[next++];
    });
  }
  void TearDown() override {
    // The source captures this, so it is cleared before the fixture goes away, and the streams go
    // back to the standard ones before out and err are destroyed.
    headless::SetScriptSource(nullptr);
    headless::SetStreams(std::cout, std::cerr);
  }
  std::vector<std::string> lines;
  size_t next = 0;
  std::ostringstream out, err;
};

TEST_F(ScriptedModal, DialogBoxTakesItsLines) {
  g_events.clear();
  lines = {"DLG CLICK 1008", "DLG CLICK 2", "after"};
  // The modal loop takes lines until the dialog ends: CLICK 1008 is carried out, CLICK 2 ends it
  // with IDCANCEL, and "after" is left unread, so next stops at 2.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
  EXPECT_EQ(g_events, (std::vector<std::string>{"1008:0", "2:0"}));
  EXPECT_EQ(next, 2u);
}

TEST_F(ScriptedModal, ALineThatIsNotForTheDialogIsLostWithoutGiveBack) {
  lines = {"QUIT"};
  // QUIT is no dialog command: the dialog still ends with IDCANCEL, and the line is consumed and
  // reported as lost rather than put back.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
  EXPECT_NE(err.str().find("script line lost: QUIT"), std::string::npos);
}

TEST_F(ScriptedModal, FileDialogsTakeTheNextLine) {
  user::FileDialogRequest request;
  request.title = u"저장";
  // A path comes back as given; an empty line and *CANCEL* both cancel without a message; the
  // fourth call finds no line and cancels with one.
  lines = {"/tmp/철근.bar", "", "*CANCEL*"};
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request),
            std::optional<std::u16string>(u"/tmp/철근.bar"));
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(err.str(), "file dialog \"저장\" cancelled: no answer queued\n");
}

// Esc is "*CANCEL*" in any letter case with blanks around it, as at the host's prompts; it is
// never taken for a path or handed on.
TEST_F(ScriptedModal, CancelInAnyCaseIsEsc) {
  user::FileDialogRequest request;
  request.title = u"열기";
  // err is not emptied between passes, so the check after each pass also covers the one before it.
  for (const char* cancel : {"*cancel*", " *Cancel* "}) {
    SCOPED_TRACE(cancel);
    // The first cancel answers the file dialog and the second the modal dialog; a next of 2 shows
    // "after" was left alone.
    lines = {cancel, cancel, "after"};
    // lines is replaced, so next must be reset too, or the second pass would start at its third
    // line.
    next = 0;
    EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(err.str(), "");
  }
}

}  // namespace
