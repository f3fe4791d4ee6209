// A person's actions on controls, as the window system reports them to the program.
#include "user_internal.h"

namespace user {

void ClickButton(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// WM_SETTEXT notifies single-line edits only; typing notifies every edit, so a multi-line one
// is told here.
void TypeText(HWND edit, const std::u16string& text) {
  SetWindowTextW(edit, text.c_str());
  SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
  if (GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE)
    SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_CHANGE),
                 reinterpret_cast<LPARAM>(edit));
}

void ChooseComboItem(HWND combo, int index) {
  SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

void SelectListRows(HWND list, const std::vector<int>& rows) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
  for (size_t i = 0; i < rows.size(); ++i) {
    item.state = LVIS_SELECTED | (i + 1 == rows.size() ? LVIS_FOCUSED : 0);
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(rows[i]), reinterpret_cast<LPARAM>(&item));
  }
}

void PressKey(HWND dialog, WPARAM virtualKey) {
  HWND target = dialog;
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (h == dialog) target = GetFocus();
  MSG msg{target, WM_KEYDOWN, virtualKey, 0, 0, POINT{0, 0}};
  DeliverMessage(msg);
}

void ClickCloseBox(HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace user
