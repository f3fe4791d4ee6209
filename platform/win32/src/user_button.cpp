// Buttons (push, default, check box, radio, group box) and statics of the USER model.
#include "user_internal.h"

namespace user::detail {
namespace {

// Holds the check state (BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE) and whether BM_SETSTATE
// marked the button pushed; BM_GETSTATE reports the pushed flag as bit 0x0004.
struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
};

bool IsCheckable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
         type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

void SetCheck(HWND hwnd, UINT check) {
  Window* w = Find(hwnd);
  // Unknown windows and non-checkable types such as push buttons and group boxes keep no check.
  if (!w || !IsCheckable(w->style & BS_TYPEMASK)) return;
  auto& s = StateOf<ButtonState>(*w);
  // Setting the same value again sends no Change::Check notification, so only a real change
  // reaches the backend.
  if (s.check == check) return;
  s.check = check;
  Notify(hwnd, Change::Check);
}

// An auto radio button unchecks the auto radio buttons of its group: the siblings from the
// last WS_GROUP at or before it up to the next WS_GROUP.
void UncheckGroup(HWND hwnd) {
  std::vector<HWND> siblings = Children(GetParent(hwnd));
  size_t me = 0;
  while (me < siblings.size() && siblings[me] != hwnd) ++me;
  // If no sibling before this one has WS_GROUP, the walk stops at index 0 and the group starts at
  // the first sibling.
  size_t first = me;
  while (first > 0 && !(GetWindowLongW(siblings[first], GWL_STYLE) & WS_GROUP)) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    if (i > first && (GetWindowLongW(siblings[i], GWL_STYLE) & WS_GROUP)) break;
    DWORD style = GetWindowLongW(siblings[i], GWL_STYLE);
    if (siblings[i] != hwnd && ClassName(siblings[i]) == u"Button" &&
        (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      SetCheck(siblings[i], BST_UNCHECKED);
  }
}

void Click(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  const DWORD type = w->style & BS_TYPEMASK;
  // The check is read before any SetCheck below, so each toggle is computed from the state before
  // the click.
  const UINT check = StateOf<ButtonState>(*w).check;
  if (type == BS_GROUPBOX) return;
  if (type == BS_AUTOCHECKBOX) SetCheck(hwnd, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  // Cycles 0 → 1 → 2 → 0, that is unchecked, checked, indeterminate, then unchecked again.
  if (type == BS_AUTO3STATE) SetCheck(hwnd, (check + 1) % 3);
  if (type == BS_AUTORADIOBUTTON) {
    SetCheck(hwnd, BST_CHECKED);
    UncheckGroup(hwnd);
  }
  // Every type except a group box sends BN_CLICKED, including plain check boxes and radio buttons,
  // which leave their check to the owner.
  SendCommand(hwnd, BN_CLICKED);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  const DWORD type = w->style & BS_TYPEMASK;
  auto& s = StateOf<ButtonState>(*w);
  switch (msg) {
    case BM_GETCHECK:
      return IsCheckable(type) ? s.check : BST_UNCHECKED;
    case BM_SETCHECK:
      // Any value above BST_INDETERMINATE counts as checked; for example, wParam 5 sets
      // BST_CHECKED.
      SetCheck(hwnd, UINT(wParam) > BST_INDETERMINATE ? BST_CHECKED : UINT(wParam));
      return 0;
    case BM_GETSTATE:
      return s.check | (s.pushed ? 0x0004 : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
      s.pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      // Only the low word, the button style, is replaced; the high word keeps the window styles
      // such as WS_VISIBLE and WS_TABSTOP.
      w->style = (w->style & 0xFFFF0000u) | LOWORD(wParam);
      Notify(hwnd, Change::Style);
      return 0;
    case BM_CLICK:
      // A disabled button ignores BM_CLICK entirely: no check change and no BN_CLICKED.
      if (IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    case WM_GETDLGCODE:
      // PressEnter relies on these push-button codes to decide whether the focused control takes
      // Enter itself.
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace user::detail
