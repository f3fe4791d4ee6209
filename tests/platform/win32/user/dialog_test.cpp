// The dialog manager: dialogs from templates (dialog units to pixels), Esc and Enter, the
// default button, the close box, ending, and a modal dialog with no window system.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "commctrl.h"
#include "user_backend.h"
#include "user_model.h"
#include "user_templates.h"

namespace {

// The controls in template order; the cancel button is the default push button and the first tab
// stop, and the static has no tab stop and id -1.
const DialogItemTemplate kItems[] = {
    {WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 241, 248, 60, 14, IDCANCEL, u"Button",
     u"닫기(&C)"},
    {WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_STATICEDGE, 57, 8, 37, 12, 1012,
     u"Edit", u""},
    {WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 5, 248, 60, 14, 1008, u"Button", u"객체 추가(&A)"},
    {WS_VISIBLE | SS_LEFT, 0, 10, 8, 37, 12, -1, u"Static", u"할증률  1 :"},
};
// The dialog is 306 by 359 dialog units; the first test converts these with base units of 6 by 12
// pixels.
const DialogTemplate kDialog = {
    900,     0x412,   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,       0,       0,
    306,     359,     u"Test",
    u"굴림", 9,       0,
    0,       1,       kItems,
    4,       nullptr, 0};

// Shared by every test in this file: each WM_COMMAND wParam in the order Proc received it; cleared
// before each test.
std::vector<WPARAM> g_commands;
// What Proc answers to WM_INITDIALOG; TRUE lets the dialog manager focus the first tab stop.
INT_PTR g_initResult = TRUE;

INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return g_initResult;
  if (msg == WM_COMMAND) {
    g_commands.push_back(wParam);
    // Only IDCANCEL ends the dialog; other commands are recorded and nothing else happens.
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  // FALSE leaves every other message to the default dialog handling.
  return FALSE;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    g_initResult = TRUE;
    dialog = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  void Key(WPARAM vk) {
    // The key goes to the focused control, or to the dialog when nothing has focus, through
    // DeliverMessage so the dialog's Esc, Enter and Tab handling sees it.
    HWND target = GetFocus() ? GetFocus() : dialog;
    MSG msg{target, WM_KEYDOWN, vk, 0, 0, POINT{0, 0}};
    user::DeliverMessage(msg);
  }
  HWND dialog = nullptr;
};

TEST_F(Dialogs, DialogUnitsBecomePixelsOfTheFont) {
  RECT rc{};
  GetClientRect(dialog, &rc);
  EXPECT_EQ(rc.right, 459);   // 306 * 6 / 4
  EXPECT_EQ(rc.bottom, 539);  // 359 * 12 / 8, rounded
  GetWindowRect(GetDlgItem(dialog, IDCANCEL), &rc);
  EXPECT_EQ(rc.left, 362);  // 241 * 6 / 4 = 361.5, rounded
  EXPECT_EQ(rc.top, 372);   // 248 * 12 / 8
  EXPECT_EQ(rc.right - rc.left, 90);
  EXPECT_EQ(rc.bottom - rc.top, 21);
  // Four horizontal and eight vertical units give the base units 6 and 12 used in the figures
  // above.
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.right, 6);
  EXPECT_EQ(units.bottom, 12);
}

TEST_F(Dialogs, ControlsInTemplateOrderWithTheirStyles) {
  std::vector<HWND> kids = user::Children(dialog);
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(GetDlgCtrlID(kids[1]), 1012);
  EXPECT_EQ(user::ClassName(kids[1]), u"Edit");
  EXPECT_TRUE(GetWindowLongW(kids[1], GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetWindowLongW(kids[1], GWL_EXSTYLE), WS_EX_STATICEDGE);
  EXPECT_EQ(GetDlgCtrlID(kids[3]), -1);
  EXPECT_EQ(GetFocus(), kids[0]);  // WM_INITDIALOG said TRUE: the first tab stop
  EXPECT_EQ(user::TopmostDialog(), dialog);
}

TEST_F(Dialogs, EscapeIsIdCancel) {
  Key(VK_ESCAPE);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0], MAKEWPARAM(IDCANCEL, BN_CLICKED));
  EXPECT_TRUE(user::IsDialogEnded(dialog));
  // An ended dialog is hidden but still a window; TearDown destroys it.
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonOrTheFocusedOne) {
  SetFocus(GetDlgItem(dialog, 1012));
  Key(VK_RETURN);  // focus on an edit: the default button (2)
  SetFocus(GetDlgItem(dialog, 1008));
  Key(VK_RETURN);  // focus on a push button: that one
  ASSERT_EQ(g_commands.size(), 2u);
  EXPECT_EQ(LOWORD(g_commands[0]), IDCANCEL);
  EXPECT_EQ(LOWORD(g_commands[1]), 1008);
}

TEST_F(Dialogs, EnterWithADisabledDefaultButtonDoesNothing) {
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  SetFocus(GetDlgItem(dialog, 1012));
  Key(VK_RETURN);
  EXPECT_TRUE(g_commands.empty());
}

TEST_F(Dialogs, CloseBoxPostsIdCancel) {
  // SC_CLOSE posts IDCANCEL instead of sending it, so nothing is recorded until the queue is
  // pumped.
  SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(g_commands.empty());
  user::PumpPostedMessages();
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(LOWORD(g_commands[0]), IDCANCEL);
}

TEST_F(Dialogs, TabWalksTheTabStops) {
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1012));
  EnableWindow(GetDlgItem(dialog, 1008), FALSE);
  // From 1012 the next tab stop, 1008, is disabled and the static has none, so focus wraps round
  // to IDCANCEL.
  Key(VK_TAB);  // skips the disabled button and wraps round
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

// With the no-window backend, a modal dialog ends at once with IDCANCEL and reports this on the
// error stream, and a message box answers IDYES and echoes its text on the output stream.
TEST(ModalWithoutWindowSystem, EndsCancelledAndSaysSo) {
  std::ostringstream out, err;
  user::NoWindowBackend backend;
  backend.SetStreams(out, err);
  user::SetBackend(&backend);
  g_commands.clear();
  HWND owner = CreateWindowExW(0, u"Static", u"frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, owner, Proc, 0), IDCANCEL);
  EXPECT_NE(err.str().find("\"Test\" cancelled"), std::string::npos);
  EXPECT_TRUE(IsWindowEnabled(owner));  // given back to the owner
  EXPECT_EQ(user::TopmostDialog(), nullptr);
  EXPECT_EQ(MessageBoxW(nullptr, u"저장실패 !", u"", MB_YESNO), IDYES);
  EXPECT_EQ(out.str(), "[message] 저장실패 !\n");
  // The backend is a local object, so it is removed before it goes out of scope and before later
  // tests run.
  user::SetBackend(nullptr);
  DestroyWindow(owner);
}

}  // namespace
