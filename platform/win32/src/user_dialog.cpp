// The dialog manager of the USER model: dialogs from templates, the default dialog procedure,
// keyboard handling (Enter, Esc, Tab), ending and the modal loop.
#include <cstdio>

#include "user_internal.h"

namespace user::detail {

// Window procedure of the "#32770" class that CreateDialogIndirectParamW gives every dialog; all
// default handling lives in DefDlgProcW.
LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(hwnd, msg, wParam, lParam);
}

namespace {

bool IsTabStop(HWND hwnd) {
  const DWORD style = GetWindowLongW(hwnd, GWL_STYLE);
  // A control is skipped by Tab unless it has WS_TABSTOP, is visible and is enabled.
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The default button's id: DM_SETDEFID's, else the first BS_DEFPUSHBUTTON's; 0 for none.
int DefaultId(HWND dialog) {
  Window* w = Find(dialog);
  if (!w) return 0;
  // An id set by DM_SETDEFID wins even when that button lacks BS_DEFPUSHBUTTON; 0 means none was
  // set, so the children are scanned.
  if (w->defId) return w->defId;
  for (HWND child : w->children)
    if (ClassName(child) == u"Button" &&
        (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return GetDlgCtrlID(child);
  return 0;
}

// Enter: the focused push button, else the default button, else IDOK. A disabled default
// button takes no Enter.
void PressEnter(HWND dialog) {
  HWND focus = GetFocus();
  int id = 0;
  // The focused window counts only when it is a direct child of this dialog and its WM_GETDLGCODE
  // reports a push button.
  if (focus && GetParent(focus) == dialog &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    id = GetDlgCtrlID(focus);
  if (!id) {
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // For example, a default button with id 1002 gives MAKELONG(1002, DC_HASDEFID), so id becomes
    // 1002; a reply of 0 falls back to IDOK.
    id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  }
  HWND button = GetDlgItem(dialog, id);
  // When no control has the id, button is null and WM_COMMAND is still sent, with a null lParam.
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace
}  // namespace user::detail

using namespace user::detail;

LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (DLGPROC proc = w->dlgProc) {
    // The dialog procedure sees each message first; its WM_INITDIALOG return decides focus, so it
    // is passed back unchanged.
    INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    if (msg == WM_INITDIALOG) return handled;
    if (handled) {
      // The procedure may have destroyed the dialog, so the window is looked up again before
      // msgResult is read.
      w = Find(hwnd);
      return w ? w->msgResult : 0;
    }
    if (!Find(hwnd)) return 0;
  }
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      // As on the platform, the close box becomes IDCANCEL, posted rather than sent.
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      int id = DefaultId(hwnd);
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      // Storing 0 clears the choice, and DefaultId then falls back to the first BS_DEFPUSHBUTTON.
      if (Window* dlg = Find(hwnd)) dlg->defId = int(wParam);
      return TRUE;
    case WM_COMMAND:
    case WM_NOTIFY:
      // Commands and notifications the procedure left unhandled stop here and do not reach
      // DefWindowProcW.
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM initParam) {
  if (!tmpl) return nullptr;
  CreateParams p;
  p.exStyle = tmpl->exStyle;
  p.className = u"#32770";
  p.text = TextOf(tmpl->caption);
  // The dialog is created hidden so that controls and WM_INITDIALOG are set up before it can show;
  // the template's WS_VISIBLE is honoured further down.
  p.style = tmpl->style & ~WS_VISIBLE;
  p.rect = user::DialogUnitsToPixels(*tmpl, tmpl->x, tmpl->y, tmpl->cx, tmpl->cy);
  p.parent = parent;
  p.instance = instance;
  p.dlgProc = proc;
  HWND dialog = CreateWindowInternal(p);
  if (!dialog) return nullptr;
  // The base units are kept on the window for MapDialogRect.
  Find(dialog)->baseUnits = user::DialogBaseUnits(*tmpl);
  for (size_t i = 0; i < tmpl->itemCount; ++i) {
    const DialogItemTemplate& item = tmpl->items[i];
    RECT rc = user::DialogUnitsToPixels(*tmpl, item.x, item.y, item.cx, item.cy);
    HWND control = CreateWindowExW(item.exStyle, item.className, item.text, item.style | WS_CHILD,
                                   rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, dialog,
                                   reinterpret_cast<HMENU>(LONG_PTR(item.id)), instance, nullptr);
    // With DS_NOFAILCREATE, a control that fails is skipped and the rest are still created.
    if (!control && !(tmpl->style & DS_NOFAILCREATE)) {
      std::fprintf(stderr, "dialog %u: control %d (%s) could not be created\n", tmpl->id, item.id,
                   korvane::text::Utf16ToUtf8(TextOf(item.className)).c_str());
      DestroyWindow(dialog);
      return nullptr;
    }
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // The first tab stop is passed as wParam; a nonzero reply moves focus to the first tab stop,
  // looked up again because initialisation may have changed the controls.
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) &&
      Find(dialog)) {
    first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first) SetFocus(first);
  }
  // WM_INITDIALOG may have destroyed the dialog.
  if (!Find(dialog)) return nullptr;
  // A dialog that ended during WM_INITDIALOG is never shown.
  if ((tmpl->style & WS_VISIBLE) && !user::IsDialogEnded(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM initParam) {
  // The owner is disabled for the modal loop and enabled again afterwards only if it was enabled
  // before.
  const bool ownerWasEnabled = parent && IsWindowEnabled(parent);
  if (ownerWasEnabled) EnableWindow(parent, FALSE);
  HWND dialog = CreateDialogIndirectParamW(instance, tmpl, parent, proc, initParam);
  // -1 is returned when the dialog could not be created.
  INT_PTR result = -1;
  if (dialog) {
    // Shown whatever the template's WS_VISIBLE says, unless it already ended.
    if (!user::IsDialogEnded(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    result = user::RunModalLoop(dialog);
    DestroyWindow(dialog);
  }
  if (ownerWasEnabled) EnableWindow(parent, TRUE);
  return result;
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc,
                        LPARAM initParam) {
  // Only integer resource ids are looked up; string names give a null window here and -1 from
  // DialogBoxParamW.
  if (!IS_INTRESOURCE(name)) return nullptr;
  return CreateDialogIndirectParamW(
      instance, user::FindDialogTemplate(instance, UINT(ULONG_PTR(name))), parent, proc, initParam);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc,
                        LPARAM initParam) {
  if (!IS_INTRESOURCE(name)) return -1;
  const DialogTemplate* tmpl = user::FindDialogTemplate(instance, UINT(ULONG_PTR(name)));
  return tmpl ? DialogBoxIndirectParamW(instance, tmpl, parent, proc, initParam) : -1;
}

// Marks the dialog ended with its result and hides it; the modal loop (or, for a modeless
// dialog, its owner) destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* w = Find(dialog);
  if (!w || !w->isDialog) return FALSE;
  w->ended = true;
  w->result = result;
  // The window stays alive; only the ended flag and result change, and RunModalLoop reads them.
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !Find(dialog)) return FALSE;
  HWND target = msg->hwnd;
  // Walks up through WS_CHILD parents; a message for a window outside this dialog is left to the
  // caller.
  while (target && target != dialog)
    target = (GetWindowLongW(target, GWL_STYLE) & WS_CHILD) ? GetParent(target) : nullptr;
  if (target != dialog) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const LRESULT code =
        SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    switch (msg->wParam) {
      case VK_ESCAPE:
        // Escape always sends IDCANCEL, whatever the focused control's dialog code says.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return TRUE;
      case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) break;
        PressEnter(dialog);
        return TRUE;
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), FALSE)) SetFocus(next);
        return TRUE;
    }
  }
  // Every other message, including other keys and Enter or Tab wanted by the control, is
  // dispatched here and reported as handled.
  DispatchMessageW(msg);
  return TRUE;
}

// A dialog's exchange asks for each of its controls at every line of a long pass: the child found
// is kept and given again while it lives. Children only come last and leave, so no other can
// have come before it with that id but by a change of id, which forgets what was kept.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (!w) return nullptr;
  // A kept handle is checked with Find, so a destroyed child is looked up again rather than
  // returned.
  if (auto kept = w->childById.find(id); kept != w->childById.end() && Find(kept->second))
    return kept->second;
  for (HWND child : w->children) {
    if (Window* c = Find(child); c && c->id == id) {
      w->childById[id] = child;
      return child;
    }
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? int(w->id) : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return UINT(GetWindowTextW(item, buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// The next (or previous) tab stop after control, wrapping round; from the start when control
// is null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = user::Children(dialog);
  const int n = int(kids.size());
  if (n == 0) return nullptr;
  int at = -1;
  // Without a match, at stays -1 and the search begins at the start or end of the list.
  for (int i = 0; i < n; ++i)
    if (kids[i] == control) at = i;
  const int step = previous ? -1 : 1;
  // Forward from -1 the first step lands on index 0; backward from n it lands on n - 1.
  int i = at < 0 ? (previous ? n : -1) : at;
  for (int k = 0; k < n; ++k) {
    // The double modulo keeps negative steps in range: with n = 3, i = 0 and step -1 give ((-1 %
    // 3) + 3) % 3 = 2.
    i = ((i + step) % n + n) % n;
    if (IsTabStop(kids[i])) return kids[i];
  }
  return nullptr;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  Window* w = Find(dialog);
  if (!w || !w->isDialog || !rect) return FALSE;
  const SIZE base = w->baseUnits;
  // Horizontal units are a quarter of base.cx and vertical ones an eighth of base.cy, rounded half
  // away from zero; with cx = 7, 10 units give (70 + 2) / 4 = 18 pixels.
  auto mx = [&](LONG v) { return LONG((v * base.cx + (v >= 0 ? 2 : -2)) / 4); };
  auto my = [&](LONG v) { return LONG((v * base.cy + (v >= 0 ? 4 : -4)) / 8); };
  *rect = RECT{mx(rect->left), my(rect->top), mx(rect->right), my(rect->bottom)};
  return TRUE;
}

namespace user {

bool IsDialogEnded(HWND dialog) {
  detail::Window* w = Find(dialog);
  return w && w->ended;
}

INT_PTR RunModalLoop(HWND dialog) {
  // An unknown window gives IDCANCEL without calling the backend.
  if (!Find(dialog)) return IDCANCEL;
  // A dialog already ended, for example during WM_INITDIALOG, never enters the backend's loop.
  if (!IsDialogEnded(dialog)) CurrentBackend().RunModalLoop(dialog);
  detail::Window* w = Find(dialog);
  // If the loop returned without ending the dialog, or the window is gone, the result is IDCANCEL.
  return (w && w->ended) ? w->result : IDCANCEL;
}

}  // namespace user
