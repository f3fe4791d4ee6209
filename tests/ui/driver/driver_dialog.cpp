// The dialog the driver's tests act on: a button of each kind, an edit, a combo box, a read-only
// log, a list, a disabled and a hidden button; every command it gets is noted in g_events.
#include "driver_dialog.h"

#include "commctrl.h"

namespace {
// Style for a visible child that takes the tab stop; the hidden button 1040 clears WS_VISIBLE from
// it, and the label builds its own style without WS_TABSTOP.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// One entry per control. IDCANCEL carries BS_DEFPUSHBUTTON, so Enter in the dialog reaches it.
// 1011 is created disabled and 1040 without WS_VISIBLE, which gives the driver's refusals
// something to refuse.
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
}  // namespace

// The item count is taken from the array, so adding a control to kItems needs no change here.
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

// Every dialog made from kDialog appends here and nothing here clears it, so each test empties it
// before it compares.
std::vector<std::string> g_events;

// WM_COMMAND and WM_NOTIFY return TRUE as handled; every other message returns FALSE and gets the
// default dialog handling.
INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    // LOWORD is the control id and HIWORD the notification code, so a plain click on 1008 is noted
    // as "1008:0".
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
