// The dialog driver: each dialog command on the topmost dialog, the readings, and the
// refusals of disabled or hidden controls, missing controls and malformed lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "answers.h"
#include "commctrl.h"
#include "driver_dialog.h"
#include "queued_lines.h"
#include "user_model.h"
#include "user_templates.h"

namespace {

// Each test gets a fresh modeless dialog with four combo items and a filled three-row, four-column
// list. Run hands one script line to the driver, which writes readings to out and refusals to err;
// Text and State read the controls back directly.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_events is global, so events from an earlier test would otherwise show up in this one.
    g_events.clear();
    dialog = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0);
    ASSERT_NE(dialog, nullptr);
    // The items take indices 0 to 3, so COMBO 1013 2 picks the third and COMBO 1013 4 is refused.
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
        // The first cell of a row inserts the item and the other three set its sub-items; row B2's
        // empty third cell reads back as two tabs in a row.
        SendMessageW(list, c ? LVM_SETITEMTEXTW : LVM_INSERTITEMW, r,
                     reinterpret_cast<LPARAM>(&item));
      }
  }
  void TearDown() override {
    // KeysAndTheCloseBox destroys the dialog itself, so it is destroyed here only while it still
    // exists.
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  // True means the line was taken as a dialog command, even when the driver refused it and wrote
  // the reason to err; false means it was no dialog command at all.
  bool Run(const std::string& line) { return cadhost::runDialogLine(line, out, err).ok(); }
  std::u16string Text(int id) {
    std::u16string text(GetWindowTextLengthW(GetDlgItem(dialog, id)), u'\0');
    GetWindowTextW(GetDlgItem(dialog, id), text.data(), int(text.size()) + 1);
    return text;
  }
  UINT State(int row) {
    // A mask of 0xFFFF asks for every state bit, so an unexpected LVIS_FOCUSED makes a comparison
    // fail.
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
  // The codes are the standard notifications: 0 is the button click, 768 (0x300) the edit change,
  // 1 the combo selection change. SET gives one change event and the second CHECK none.
  EXPECT_EQ(g_events, (std::vector<std::string>{"1008:0", "1012:768", "1013:1", "1032:0"}));
  EXPECT_EQ(err.str(), "");
}

TEST_F(Driver, SelectReplacesTheSelection) {
  EXPECT_TRUE(Run("DLG SELECT 1007 0 2"));
  // Rows are selected in the order given, and the last one, row 2, also takes the focus.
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
  // ROWS writes one line per row with tab-separated cells; TEXT writes the log's CRLF pairs as
  // plain newlines.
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
    // err is emptied on each pass so every message is checked on its own: the line, a colon and
    // the reason.
    err.str("");
    EXPECT_TRUE(Run(c.line));
    EXPECT_EQ(err.str(), std::string(c.line) + ": " + c.why + "\n");
  }
  // No refused line reached Proc, and the read-only log kept its text.
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(Text(1031), u"수행결과 메세지\r\n경고\r\n");
}

TEST_F(Driver, MalformedLinesAreNotDialogCommands) {
  for (const char* line : {"DLG", "DLG FROB 1", "DLG CLICK", "DLG CLICK x", "DLG COMBO 1013",
                           "DLG KEY F1", "DLG SELECT 1007 a", "OPEN x.dxf"}) {
    SCOPED_TRACE(line);
    // Each is rejected whole: a missing or non-numeric argument, an unknown verb or key, or a line
    // that does not start with DLG.
    EXPECT_FALSE(Run(line));
  }
  EXPECT_TRUE(cadhost::isDialogCommand("  dlg CLICK 2"));
  // DLG must stand as a word of its own; leading blanks and lower case are accepted.
  EXPECT_FALSE(cadhost::isDialogCommand("DLGX"));
}

TEST_F(Driver, KeysAndTheCloseBox) {
  EXPECT_TRUE(Run("DLG KEY ESC"));
  // Esc sends IDCANCEL, which is 2, with code 0.
  EXPECT_EQ(g_events, std::vector<std::string>{"2:0"});
  // The dialog is marked ended, but its window stays alive until DestroyWindow below.
  EXPECT_TRUE(user::IsDialogEnded(dialog));
  EXPECT_EQ(user::TopmostDialog(), nullptr);  // ended, though not yet destroyed
  g_events.clear();
  HWND second = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0);
  EXPECT_EQ(user::TopmostDialog(), second);
  EXPECT_TRUE(Run("DLG CLOSE"));  // posted IDCANCEL, delivered before the command returns
  EXPECT_EQ(g_events, std::vector<std::string>{"2:0"});
  // With the focus in the edit, Enter has to go through the dialog's default button rather than
  // the focused control.
  SetFocus(GetDlgItem(second, 1012));
  EXPECT_TRUE(Run("DLG KEY ENTER"));  // the default button
  EXPECT_EQ(g_events.back(), "2:0");
  DestroyWindow(second);
  DestroyWindow(dialog);
  err.str("");
  // With both dialogs destroyed the line is still a dialog command, so Run stays true and err
  // names the cause.
  EXPECT_TRUE(Run("DLG CLICK 2"));
  EXPECT_EQ(err.str(), "DLG CLICK 2: no dialog is open\n");
}

}  // namespace
