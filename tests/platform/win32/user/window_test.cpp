// Windows of the USER model: creation and destruction order, text, show state, enabled state
// and focus, geometry, the posted queue, buttons and combo boxes notifying their parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commctrl.h"
#include "user_backend.h"
#include "user_model.h"

namespace {

// One message as it reached Recorder.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Every message Recorder saw, in order, shared by all tests here and cleared before the parts a
// test checks.
std::vector<Seen> g_seen;

LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({hwnd, msg, wParam, lParam});
  // Recording first and then falling through to the default handling keeps the normal behaviour,
  // such as WM_SIZE on show changes.
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Keeps only the given message, in the order it was seen.
std::vector<Seen> Only(UINT msg) {
  std::vector<Seen> out;
  for (const Seen& s : g_seen)
    if (s.msg == msg) out.push_back(s);
  return out;
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = u"Recorder";
    RegisterClassW(&wc);  // the second registration fails, harmlessly
    // Cleared before the top window is made, so its creation messages are recorded.
    g_seen.clear();
    top = CreateWindowExW(0, u"Recorder", u"top", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200, nullptr,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
  }
  void TearDown() override {
    if (IsWindow(top)) DestroyWindow(top);
  }
  HWND Child(const char16_t* cls, DWORD style, int id, const char16_t* text = u"") {
    // Every child sits at 5,6 with size 50 by 20 inside top; the id goes through the HMENU
    // argument.
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 5, 6, 50, 20, top,
                           reinterpret_cast<HMENU>(LONG_PTR(id)), nullptr, nullptr);
  }
  HWND top = nullptr;
};

TEST_F(Windows, CreationAndDestructionOrder) {
  HWND a = CreateWindowExW(0, u"Recorder", u"", WS_CHILD, 0, 0, 1, 1, top,
                           reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND b = CreateWindowExW(0, u"Recorder", u"", WS_CHILD, 0, 0, 1, 1, top,
                           reinterpret_cast<HMENU>(2), nullptr, nullptr);
  // Children come back in creation order, and GetDlgItem and GetDlgCtrlID use the HMENU ids.
  EXPECT_EQ(user::Children(top), (std::vector<HWND>{a, b}));
  EXPECT_EQ(GetDlgItem(top, 2), b);
  EXPECT_EQ(GetDlgCtrlID(a), 1);
  g_seen.clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : g_seen)
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.push_back({s.hwnd, s.msg});
  // The parent hears of it first and is freed last.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{top, WM_DESTROY},
                                                       {a, WM_DESTROY},
                                                       {a, WM_NCDESTROY},
                                                       {b, WM_DESTROY},
                                                       {b, WM_NCDESTROY},
                                                       {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(DestroyWindow(a));  // a dead handle stays dead
  // A dead handle answers a message with 0.
  EXPECT_EQ(SendMessageW(a, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(Windows, UnknownClassAndChildWithoutParent) {
  EXPECT_EQ(
      CreateWindowExW(0, u"NoSuchClass", u"", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr),
      nullptr);
  // A child without a parent is refused, and the next call shows that class names match without
  // regard to case.
  EXPECT_EQ(
      CreateWindowExW(0, u"Button", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_NE(
      CreateWindowExW(0, u"bUtToN", u"", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr),
      nullptr);
}

TEST_F(Windows, TextRoundTripsAndTruncates) {
  EXPECT_TRUE(SetWindowTextW(top, u"철근 재료표"));
  // The length counts UTF-16 code units: two, a space, and three.
  EXPECT_EQ(GetWindowTextLengthW(top), 6);
  WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
  // A four-unit buffer holds three units and a terminator, and the count of units copied is
  // returned.
  EXPECT_EQ(GetWindowTextW(top, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"철근 ");
}

TEST_F(Windows, MinimiseAndRestoreSendSizes) {
  g_seen.clear();
  // ShowWindow returns whether the window was visible before.
  EXPECT_TRUE(ShowWindow(top, SW_MINIMIZE));  // it was visible
  EXPECT_TRUE(IsIconic(top));
  EXPECT_TRUE(IsWindowVisible(top));
  ShowWindow(top, SW_RESTORE);
  EXPECT_FALSE(IsIconic(top));
  auto sizes = Only(WM_SIZE);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].wParam, WPARAM(SIZE_MINIMIZED));
  EXPECT_EQ(sizes[1].wParam, WPARAM(SIZE_RESTORED));
  // The restored size is the client size, width in the low word and height in the high word.
  EXPECT_EQ(sizes[1].lParam, MAKELPARAM(300, 200));
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(top));
  HWND child = Child(u"Static", 0, 9);
  // A window counts as visible only when it and its parent chain are visible.
  EXPECT_FALSE(IsWindowVisible(child));  // visible itself, but its parent is hidden
}

TEST_F(Windows, DisablingTakesTheFocusAway) {
  HWND edit = Child(u"Edit", WS_TABSTOP, 1012);
  // SetFocus returns the window that had the focus before: none here.
  EXPECT_EQ(SetFocus(edit), nullptr);
  EXPECT_EQ(GetFocus(), edit);
  // EnableWindow returns whether the window was disabled before, so FALSE here and TRUE after.
  EXPECT_FALSE(EnableWindow(edit, FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(edit, TRUE));  // was disabled
}

TEST_F(Windows, Geometry) {
  HWND child = Child(u"Static", 0, 1);
  RECT rc{};
  GetWindowRect(child, &rc);
  // Window rectangles are screen coordinates: the parent's 10,20 plus the child's 5,6.
  EXPECT_EQ(rc.left, 15);  // 10 + 5
  EXPECT_EQ(rc.top, 26);   // 20 + 6
  MoveWindow(child, 1, 2, 30, 40, TRUE);
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, 30);
  EXPECT_EQ(rc.bottom, 40);
  SetWindowPos(top, nullptr, 100, 100, 0, 0, SWP_NOSIZE);
  GetWindowRect(top, &rc);
  EXPECT_EQ(rc.left, 100);
  // SWP_NOSIZE keeps the width of 300, so the right edge is 100 + 300.
  EXPECT_EQ(rc.right, 400);
}

TEST_F(Windows, PostedMessagesWaitForThePump) {
  g_seen.clear();
  PostMessageW(top, WM_USER + 5, 1, 2);
  // A posted message is only queued; nothing reaches the window until the pump.
  EXPECT_TRUE(Only(WM_USER + 5).empty());
  user::PumpPostedMessages();
  ASSERT_EQ(Only(WM_USER + 5).size(), 1u);
  HWND gone = Child(u"Static", 0, 3);
  PostMessageW(gone, WM_USER + 6, 0, 0);
  DestroyWindow(gone);
  user::PumpPostedMessages();  // dropped, not delivered to a dead window
  EXPECT_TRUE(Only(WM_USER + 6).empty());
}

TEST_F(Windows, ButtonsNotifyTheirParent) {
  HWND push = Child(u"Button", BS_PUSHBUTTON, 1008, u"객체 추가(&A)");
  HWND check = Child(u"Button", BS_AUTOCHECKBOX, 1032);
  g_seen.clear();
  SendMessageW(push, BM_CLICK, 0, 0);
  SendMessageW(check, BM_CLICK, 0, 0);
  // An auto check box toggles on a click; a push button stays unchecked.
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  auto commands = Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1008, BN_CLICKED));
  // The notification carries the id and BN_CLICKED in wParam and the button's handle in lParam.
  EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(push));
  EXPECT_EQ(commands[1].wParam, MAKEWPARAM(1032, BN_CLICKED));
  SendMessageW(check, BM_SETCHECK, BST_UNCHECKED, 0);  // no notification for a program's change
  EXPECT_EQ(Only(WM_COMMAND).size(), 2u);
  EnableWindow(push, FALSE);
  SendMessageW(push, BM_CLICK, 0, 0);  // a disabled button takes no click
  EXPECT_EQ(Only(WM_COMMAND).size(), 2u);
}

TEST_F(Windows, ComboBoxMessages) {
  HWND combo = Child(u"ComboBox", CBS_DROPDOWNLIST, 1025);
  // An empty combo has no selection.
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  for (const char16_t* item : {u"4사5입", u"3사4입", u"안함"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  // The length is in UTF-16 code units: four for the second item.
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 4);
  WCHAR text[8] = {};
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_EQ(std::u16string(text), u"3사4입");
  EXPECT_EQ(GetWindowTextLengthW(combo), 2);  // the shown item, "안함"
  // Index 3 is past the three items.
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), CB_ERR);
  // A start of -1 searches the whole list from the top.
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(u"안함")),
            2);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);  // out of range clears
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  for (const Seen& s : Only(WM_COMMAND))
    EXPECT_NE(HIWORD(s.wParam), CBN_SELCHANGE);  // programs do not notify
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  // Deleting an item returns how many remain; the selection, at 1, moves to 0 with its item.
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);  // the selection follows its item
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
}

// GetDlgItem gives the first child with the id as the children stand now, asked once or many
// times: after the child it gave went, another took its id, or an earlier one was given the id.
TEST_F(Windows, GetDlgItemFollowsTheChildrenAsTheyChange) {
  // Three statics with ids 7, 8 and 9, in creation order.
  HWND a = Child(u"Static", 0, 7);
  HWND b = Child(u"Static", 0, 8);
  HWND c = Child(u"Static", 0, 9);
  EXPECT_EQ(GetDlgItem(top, 8), b);
  EXPECT_EQ(GetDlgItem(top, 8), b);  // asked again
  DestroyWindow(b);
  EXPECT_EQ(GetDlgItem(top, 8), nullptr);
  HWND d = Child(u"Static", 0, 8);
  EXPECT_EQ(GetDlgItem(top, 8), d);
  // Changing a's id to 8 puts it before d in the search, so the first match becomes a.
  SetWindowLongPtrW(a, GWLP_ID, 8);  // now before d in the children's order
  EXPECT_EQ(GetDlgItem(top, 8), a);
  EXPECT_EQ(GetDlgItem(top, 7), nullptr);
  SetWindowLongPtrW(a, GWLP_ID, 7);
  EXPECT_EQ(GetDlgItem(top, 8), d);
  EXPECT_EQ(GetDlgItem(top, 7), a);
  EXPECT_EQ(GetDlgItem(top, 9), c);
  EXPECT_EQ(GetDlgItem(a, 9), nullptr);  // only the window's own children
}

// A backend shows a combo's selection when it changes; a dialog's exchange sets the same one
// again at every line of a long pass, which changes nothing to show.
TEST_F(Windows, AComboTellsTheBackendOnlyOfAChangedSelection) {
  // Counts only the text changes of the watched combo.
  struct Counting : user::NoWindowBackend {
    HWND watched = nullptr;
    int changes = 0;
    void WindowChanged(HWND hwnd, const user::ChangeInfo& change) override {
      if (hwnd == watched && change.what == user::Change::Text) ++changes;
    }
  } backend;
  HWND combo = Child(u"ComboBox", CBS_DROPDOWNLIST, 1025);
  for (const char16_t* item : {u"4사5입", u"3사4입", u"안함"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // The items were added before the backend was installed, so their additions are not counted.
  backend.watched = combo;
  user::SetBackend(&backend);
  const struct {
    int index;
    int changes;
  } steps[] = {{1, 1}, {1, 1}, {2, 2}, {7, 3}, {-1, 3}, {0, 4}};
  for (const auto& step : steps) {
    SendMessageW(combo, CB_SETCURSEL, WPARAM(step.index), 0);
    EXPECT_EQ(backend.changes, step.changes) << "after " << step.index;
  }
  // The backend is local to this test and must be removed before it goes out of scope.
  user::SetBackend(nullptr);
}

TEST_F(Windows, EditsSetTextAndReadOnly) {
  HWND single = Child(u"Edit", ES_RIGHT | ES_AUTOHSCROLL, 1012);
  HWND multi = Child(u"Edit", ES_MULTILINE | ES_READONLY, 1031);
  g_seen.clear();
  SetWindowTextW(single, u"3.5");
  SetWindowTextW(multi, u"a\r\nb");
  auto commands = Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);  // only the single-line edit tells of WM_SETTEXT
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1012, EN_CHANGE));
  // "a\r\nb" holds two lines.
  EXPECT_EQ(SendMessageW(multi, EM_GETLINECOUNT, 0, 0), 2);
  SendMessageW(multi, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLongW(multi, GWL_STYLE) & ES_READONLY);
  // A start of 0 and an end of -1 select the whole text.
  SendMessageW(single, EM_SETSEL, 0, -1);
  // Sentinels, so the check shows that EM_GETSEL wrote both values: 0 and 3 for "3.5".
  DWORD start = 9, end = 9;
  SendMessageW(single, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
}

}  // namespace
