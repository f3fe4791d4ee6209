// CDialog made modeless from its template: creation order, the first exchange, dialog data
// exchange both ways with its failures, message-map dispatch and reflection, destruction.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "headless.h"
#include "test_dialog.h"
#include "user_model.h"

namespace {

// Reads the whole window text, with the extra unit going into the string's own terminator slot.
std::u16string Text(HWND hwnd) {
  std::u16string text(GetWindowTextLengthW(hwnd), u'\0');
  GetWindowTextW(hwnd, text.data(), int(text.size()) + 1);
  return text;
}

class MfcDialog : public ::testing::Test {
 protected:
  // Templates are registered before Create, which looks up IDD_TEST among them. The headless
  // streams are redirected into out and err so tests can check message-box text.
  void SetUp() override {
    RegisterTestTemplates();
    headless::SetStreams(out, err);
    uidriver::SetDialogInput(nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TEST));
  }
  // The dialog is destroyed if a test has not done so already, and the real streams are restored.
  void TearDown() override {
    if (dlg.m_hWnd) dlg.DestroyWindow();
    headless::SetStreams(std::cout, std::cerr);
  }
  HWND Item(int id) { return ::GetDlgItem(dlg.m_hWnd, id); }

  std::ostringstream out, err;
  CTestDlg dlg;
};

// The log shows WM_CREATE handled before OnInitDialog. The permanent handle map must return this
// very object for its window.
TEST_F(MfcDialog, CreationRunsOnCreateThenOnInitDialogAndShows) {
  EXPECT_EQ(dlg.m_log, "create;init;");
  EXPECT_EQ(dlg.m_nCreateHwndKnown, 1);  // attached before WM_CREATE
  EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
  EXPECT_EQ(Text(dlg.m_hWnd), u"Test dialog");
  EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
}

// The exchange in OnInitDialog loads the controls from the members' starting values. It also
// subclasses the list into m_list, whose header shows 2 columns.
TEST_F(MfcDialog, FirstExchangeFillsTheControls) {
  EXPECT_EQ(SendMessageW(Item(IDC_ARR), CB_GETCOUNT, 0, 0), 4);  // the init data
  EXPECT_EQ(SendMessageW(Item(IDC_ARR), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(Item(IDC_PER)), u"3");
  EXPECT_EQ(Text(Item(IDC_SCALE)), u"1");
  EXPECT_EQ(Text(Item(IDC_COUNT)), u"0");
  EXPECT_EQ(Text(Item(IDC_RESULT)), u"수행결과 메세지\r\n");
  EXPECT_EQ(dlg.m_list.m_hWnd, Item(IDC_LIST));
  EXPECT_EQ(dlg.m_list.GetHeaderCtrl()->GetItemCount(), 2);
}

// Doubles are shown with 15 significant digits: 1/3 becomes 0.333333333333333, and
// 123456789012345678 rounds to 1.23456789012346e+17. 1e20 takes exponent form, and -0.0 keeps its
// sign.
TEST_F(MfcDialog, DoublesAreShownWithFifteenDigits) {
  struct Case {
    double value;
    const char16_t* shown;
  } cases[] = {{1.25, u"1.25"},  {0.1, u"0.1"}, {1.0 / 3, u"0.333333333333333"},
               {1e20, u"1e+20"}, {-0.0, u"-0"}, {123456789012345678.0, u"1.23456789012346e+17"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    dlg.m_dPer = c.value;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(Item(IDC_PER)), c.shown);
  }
}

// Exchanged again and again, as at each line of a long pass, each number shows its own text:
// more numbers than are kept, zero of both signs, neighbours, two boxes at once.
TEST_F(MfcDialog, NumbersExchangedManyTimesShowTheirOwnTexts) {
  // 5.388891176928505 and the next double up differ in their last bit only, and show differently.
  std::vector<double> values = {
      0.0, -0.0, 1.5, -1.5, 1e-300, 2.5e15, 5.388891176928505, 5.388891176928506};
  // Appends the 40 values i/8, from 0.125 to 5. Each is exact in binary, so their texts are short.
  for (int i = 1; i <= 40; ++i) values.push_back(i / 8.0);
  // Three rounds fill both boxes from opposite ends of the list, so the two boxes get values from
  // different positions on each exchange.
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < values.size(); ++i) {
      dlg.m_dPer = values[i];
      dlg.m_dScale = values[values.size() - 1 - i];
      ASSERT_TRUE(dlg.UpdateData(FALSE));
      for (auto [id, value] :
           {std::pair{IDC_PER, dlg.m_dPer}, std::pair{IDC_SCALE, dlg.m_dScale}}) {
        char expected[64];
        // The expected text is made with the same %.15g rule and widened character by character,
        // which works because the result is all ASCII.
        std::snprintf(expected, sizeof expected, "%.15g", value);
        EXPECT_EQ(Text(Item(id)), std::u16string(expected, expected + std::strlen(expected)))
            << "round " << round << ", value " << value;
      }
    }
  }
}

TEST_F(MfcDialog, SavingReadsWholeNumbersOnly) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {{u"2.5", true, 2.5},
               {u"  7 ", true, 7},
               {u"-0", true, 0},
               {u"1e3", true, 1000},
               {u"0x10", true, 16},
               {u"", false, 0},
               {u"abc", false, 0},
               {u"2.5abc", false, 0},
               {u"1,5", false, 0},
               {u"- 1", false, 0},
               // Not finite: refused as any unreadable text. Too small to hold: finite, 0.
               {u"nan", false, 0},
               {u"NaN", false, 0},
               {u"-nan", false, 0},
               {u"nan(1)", false, 0},
               {u"inf", false, 0},
               {u"-inf", false, 0},
               {u"Infinity", false, 0},
               {u" inf ", false, 0},
               {u"1e400", false, 0},
               {u"-1e400", false, 0},
               {u"0x1p2000", false, 0},
               {u"1e-400", true, 0},
               {u"-1e-400", true, -0.0},
               {u"4.9e-324", true, 4.9e-324},
               {u"1e308", true, 1e308}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    // 99 is a marker: a refused text must leave the member untouched.
    dlg.m_dPer = 99;
    // Clears the captured output so each case sees only its own message.
    out.str("");
    SetWindowTextW(Item(IDC_PER), c.text);
    EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE);
    EXPECT_EQ(dlg.m_dPer, c.ok ? c.value : 99.0);
    EXPECT_EQ(out.str(), c.ok ? "" : "[message] Please enter a number.\n");
  }
}

// The exchange stops at the first bad control: those before it are saved, those after keep
// their values, and the focus and selection are on the bad edit.
TEST_F(MfcDialog, ABadNumberStopsTheExchangeThere) {
  // The controls are filled in exchange order. "1:50" in the scale box is the first text that is
  // not a number.
  SendMessageW(Item(IDC_ARR), CB_SETCURSEL, 3, 0);
  SetWindowTextW(Item(IDC_PER), u"4.5");
  SetWindowTextW(Item(IDC_SCALE), u"1:50");
  SetWindowTextW(Item(IDC_COUNT), u"12");
  SendMessageW(Item(IDC_AUX), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  EXPECT_EQ(out.str(), "[message] Please enter a number.\n");
  EXPECT_EQ(dlg.m_nArr, 3);
  EXPECT_EQ(dlg.m_dPer, 4.5);
  // The scale keeps its starting 1.0, and the count and the check after it are not read.
  EXPECT_EQ(dlg.m_dScale, 1.0);
  EXPECT_EQ(dlg.m_nCount, 0);
  EXPECT_EQ(dlg.m_bAux, FALSE);
  EXPECT_EQ(GetFocus(), Item(IDC_SCALE));
  // The 9s show that EM_GETSEL wrote both values. The range 0 to 4 covers all four characters of
  // "1:50".
  DWORD start = 9, end = 9;
  SendMessageW(Item(IDC_SCALE), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
}

TEST_F(MfcDialog, IntegersWantAnInteger) {
  struct Case {
    const char16_t* text;
    bool ok;
    int value;
  } cases[] = {{u"42", true, 42},
               {u" -3\t", true, -3},
               {u"+8", true, 8},
               {u"7.9", false, 0},
               {u"2147483647", true, 2147483647},
               {u"2147483648", false, 0},
               {u"99999999999999999999999", false, 0},
               {u"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    dlg.m_nCount = -1;
    out.str("");
    SetWindowTextW(Item(IDC_COUNT), c.text);
    EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE);
    EXPECT_EQ(dlg.m_nCount, c.ok ? c.value : -1);
    EXPECT_EQ(out.str(), c.ok ? "" : "[message] Please enter an integer.\n");
  }
}

TEST_F(MfcDialog, ChecksAndComboIndexesBothWays) {
  dlg.m_bAux = TRUE;
  // Loading -1 clears the combo's selection (CB_ERR), and saving reads -1 back. Only TRUE loads as
  // checked.
  dlg.m_nArr = -1;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(SendMessageW(Item(IDC_AUX), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Item(IDC_ARR), CB_GETCURSEL, 0, 0), CB_ERR);
  dlg.m_bAux = 7;  // out of range loads as unchecked
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(SendMessageW(Item(IDC_AUX), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nArr, -1);
}

// Each handler appends its tag to the log in the order it is reached: a button click, a bare
// WM_COMMAND id, the custom WM_KEEPFOCUS returning TRUE, and CBN_SELCHANGE with the new index.
// Minimizing and restoring send WM_SIZE with the matching size type.
TEST_F(MfcDialog, MessageMapDispatch) {
  dlg.m_log.clear();
  SendMessageW(Item(IDC_ADD), BM_CLICK, 0, 0);
  SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TABLE_COMMAND, 0), 0);
  EXPECT_EQ(dlg.SendMessage(WM_KEEPFOCUS, 1, 2), TRUE);
  SendMessageW(Item(IDC_ARR), CB_SETCURSEL, 2, 0);
  SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ARR, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Item(IDC_ARR)));
  EXPECT_EQ(dlg.m_log, "add;table;keepfocus;arr=2;");
  dlg.ShowWindow(SW_MINIMIZE);
  EXPECT_EQ(dlg.m_nSizeType, UINT(SIZE_MINIMIZED));
  dlg.ShowWindow(SW_RESTORE);
  EXPECT_EQ(dlg.m_nSizeType, UINT(SIZE_RESTORED));
  EXPECT_EQ(dlg.m_cx, 330);  // 220 dialog units
}

// LVN_COLUMNCLICK comes back to the list's own map; the dialog's ON_NOTIFY never hears it.
TEST_F(MfcDialog, NotificationsAreReflectedToTheControl) {
  // The notification is built by hand as a list control would send it. It returns 0, reaches the
  // list's reflected handler with the clicked column, and leaves the dialog's log empty.
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = Item(IDC_LIST);
  nm.hdr.idFrom = IDC_LIST;
  nm.hdr.code = LVN_COLUMNCLICK;
  nm.iItem = -1;
  nm.iSubItem = 2;
  dlg.m_log.clear();
  EXPECT_EQ(SendMessageW(dlg.m_hWnd, WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&nm)), 0);
  EXPECT_EQ(dlg.m_list.m_nColumnClicks, 1);
  EXPECT_EQ(dlg.m_list.m_nLastColumn, 2);
  EXPECT_EQ(user::ClickListColumn(dlg.m_list.m_hWnd, 1), 0);  // as a person's click on the header
  EXPECT_EQ(dlg.m_list.m_nLastColumn, 1);
  EXPECT_EQ(user::ClickListColumn(dlg.m_list.m_hWnd, 2), 0);  // no third column: nothing
  EXPECT_EQ(dlg.m_list.m_nColumnClicks, 2);
  EXPECT_EQ(dlg.m_log, "");
}

// Without a reflecting handler in the control, the parent's ON_NOTIFY hears it.
TEST_F(MfcDialog, UnreflectedNotificationsReachTheParent) {
  // UnsubclassWindow detaches m_list, so nothing reflects the click. The parent's handler then
  // returns 1 and logs the column click.
  HWND list = dlg.m_list.UnsubclassWindow();
  dlg.m_log.clear();
  EXPECT_EQ(user::ClickListColumn(list, 0), 1);
  EXPECT_EQ(dlg.m_log, "dialog-columnclick;");
  EXPECT_EQ(dlg.m_list.m_nColumnClicks, 0);
  ASSERT_TRUE(dlg.UpdateData(FALSE));  // the exchange binds the list again
  EXPECT_EQ(dlg.m_list.m_hWnd, list);
}

TEST_F(MfcDialog, BaseMapGivesCancelAndTheCloseBoxBecomesCancel) {
  dlg.m_log.clear();
  // The close box's WM_SYSCOMMAND turns into WM_CLOSE and then into cancel. Pumping the posted
  // queue runs any message still waiting before the log is checked. Cancel ends the dialog and
  // hides it without destroying it.
  SendMessageW(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  user::PumpPostedMessages();
  EXPECT_EQ(dlg.m_log, "close;cancel;");
  EXPECT_TRUE(user::IsDialogEnded(dlg.m_hWnd));
  EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(MfcDialog, EscapeThroughPreTranslation) {
  dlg.m_log.clear();
  // The key goes to a child edit. Only the dialog's pre-translation can turn it into a cancel,
  // since the edit itself has no such handler.
  MSG msg{Item(IDC_PER), WM_KEYDOWN, VK_ESCAPE, 0, 0, POINT{0, 0}};
  user::DeliverMessage(msg);
  EXPECT_EQ(dlg.m_log, "cancel;");
}

// GetDlgItem returns the permanent m_list for the list. For the other controls it returns objects
// of the matching control class, the same object on repeated calls. An unknown id gives null.
TEST_F(MfcDialog, GetDlgItemGivesObjectsOfTheControlsClass) {
  EXPECT_EQ(dlg.GetDlgItem(IDC_LIST), &dlg.m_list);  // the permanent one
  EXPECT_NE(dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_ARR)), nullptr);
  EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(IDC_PER)), nullptr);
  EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(IDC_AUX)), nullptr);
  EXPECT_EQ(dlg.GetDlgItem(IDC_ARR), dlg.GetDlgItem(IDC_ARR));
  EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_ARR));
  CString text;
  combo->GetLBText(3, text);
  EXPECT_EQ(text, u"수량");
  dlg.GetDlgItem(IDC_PER)->EnableWindow(FALSE);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PER)));
}

// The frame's centre is (600, 500), halfway across 100 to 1100 and 100 to 900, and the child's
// window rectangle must share it.
TEST_F(MfcDialog, CentresOverItsParent) {
  CWnd frame;
  ASSERT_TRUE(
      frame.CreateEx(0, u"Static", u"frame", WS_POPUP, RECT{100, 100, 1100, 900}, nullptr, 0));
  CTestDlg child(&frame);
  ASSERT_TRUE(child.Create(IDD_TEST));
  child.CenterWindow();
  RECT rc{};
  child.GetWindowRect(&rc);
  EXPECT_EQ((rc.left + rc.right) / 2, 600);
  EXPECT_EQ((rc.top + rc.bottom) / 2, 500);
  EXPECT_EQ(child.GetParent(), &frame);
}

// DestroyWindow detaches the dialog and its member control and runs PostNcDestroy once. A dialog
// on the heap with m_bDeleteOnDestroy deletes itself there, which the flag records. IDCANCEL only
// ends it, so it is deleted only when its window is destroyed.
TEST_F(MfcDialog, DestroyingDetachesEveryObjectAndMayFreeTheDialog) {
  HWND list = Item(IDC_LIST);
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_nPostNcDestroy, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(list), nullptr);

  bool deleted = false;
  auto* heap = new CTestDlg;
  heap->m_bDeleteOnDestroy = true;
  heap->m_pDeleted = &deleted;
  ASSERT_TRUE(heap->Create(IDD_TEST));
  HWND hwnd = heap->m_hWnd;
  SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);  // ends it; the object lives on
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_TRUE(deleted);
}

// No template was registered under this id, so Create fails and leaves no window.
TEST(MfcDialogMissing, CreateFailsForAnUnknownTemplate) {
  CDialog dlg;
  EXPECT_FALSE(dlg.Create(4711));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace

namespace {

// A text member that grows line by line is shown as it is after every exchange, whatever else
// changed it between two exchanges: the control never shows a stale text.
TEST_F(MfcDialog, TextExchangeFollowsEveryChangeOfTheMember) {
  // Each step changes the member, the edit, or neither. After every step an exchange must show the
  // member's current text, or the fixed text given when the two differ.
  struct Step {
    const char* name;
    // The edit's handle lets a step change the control directly, as typing or another call would.
    void (*change)(CString& s, HWND edit);
    std::u16string shown;  // empty: the member's text
  };
  const Step steps[] = {
      {"a line", [](CString& s, HWND) { s += u"A1\r\n"; }, {}},
      {"another line", [](CString& s, HWND) { s += CString(u"B2\r\n"); }, {}},
      {"one character", [](CString& s, HWND) { s.AppendChar(u'x'); }, {}},
      {"formatted", [](CString& s, HWND) { s.AppendFormat(u"%d\r\n", 7); }, {}},
      {"nothing", [](CString&, HWND) {}, {}},
      {"a character early on", [](CString& s, HWND) { s.SetAt(0, u'#'); }, {}},
      {"a line after that", [](CString& s, HWND) { s += u"C3\r\n"; }, {}},
      {"replaced", [](CString& s, HWND) { s.Replace(u"A1", u"Z9"); }, {}},
      {"upper case", [](CString& s, HWND) { s.MakeUpper(); }, {}},
      {"cut short", [](CString& s, HWND) { s.Truncate(s.GetLength() - 2); }, {}},
      {"deleted at the start", [](CString& s, HWND) { s.Delete(0, 1); }, {}},
      {"inserted at the start", [](CString& s, HWND) { s.Insert(0, u"@"); }, {}},
      {"written through the buffer",
       [](CString& s, HWND) {
         // GetBuffer() with no size lends the current text, and ReleaseBuffer() measures the
         // length again after the write.
         LPWSTR p = s.GetBuffer();
         p[0] = u'!';
         s.ReleaseBuffer();
       },
       {}},
      {"a line after the buffer", [](CString& s, HWND) { s += u"D4\r\n"; }, {}},
      {"typed over by the user", [](CString&, HWND edit) { user::TypeText(edit, u"typed"); }, {}},
      {"a line after the typing", [](CString& s, HWND) { s += u"E5\r\n"; }, {}},
      {"set by another call", [](CString&, HWND edit) { SetWindowTextW(edit, u"other"); }, {}},
      {"a line after that call", [](CString& s, HWND) { s += u"F6\r\n"; }, {}},
      {"a copy grown and assigned back",
       [](CString& s, HWND) {
         CString copy = s;
         copy += u"G7\r\n";
         s = copy;
       },
       {}},
      {"a copy changed and moved in",
       [](CString& s, HWND) {
         CString copy = s;
         copy.SetAt(1, u'%');
         s = std::move(copy);
       },
       {}},
      {"a line after the move", [](CString& s, HWND) { s += u"H8\r\n"; }, {}},
      {"assigned anew", [](CString& s, HWND) { s = u"new log\r\n"; }, {}},
      {"a line after that", [](CString& s, HWND) { s += u"I9\r\n"; }, {}},
      {"a null inside the added part", [](CString& s, HWND) { s.Append(u"J\0K", 3); },
       u"new log\r\nI9\r\nJ"},
      {"the null cut off again", [](CString& s, HWND) { s.Truncate(s.GetLength() - 3); }, {}},
      {"emptied", [](CString& s, HWND) { s.Empty(); }, {}},
      {"a line into the empty text", [](CString& s, HWND) { s += u"K0\r\n"; }, {}},
  };
  // The result edit is the control bound to m_strResult.
  HWND edit = Item(IDC_RESULT);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Changes made by the user or by SetWindowTextW are overwritten by the next exchange, which
    // loads the member again.
    step.change(dlg.m_strResult, edit);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    // An empty expected text means the member's whole current text.
    EXPECT_EQ(Text(edit), step.shown.empty() ? dlg.m_strResult.Str() : step.shown);
  }
}

}  // namespace
