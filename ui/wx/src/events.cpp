// The model follows the widgets: what a person does to a widget reaches the model as the
// platform would deliver it (BM_CLICK, typed text with EN_CHANGE, CBN_SELCHANGE, list states,
// keys through the dialog manager, the close box, minimising and moving).
#include <wx/listctrl.h>

#include "internal.h"

namespace wxui::detail {
namespace {

// Forwards one event: the handler runs unless the backend itself caused the event.
template <class Event>
void Forward(const Mirror& m, Event& event, void (*action)(HWND, Event&)) {
  event.Skip();
  if (Syncing() || !IsWindow(m.hwnd)) return;
  HWND hwnd = m.hwnd;
  action(hwnd, event);
  AfterEvent();
}

void Command(HWND control, WORD code) {
  SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

void OnClick(HWND hwnd, wxCommandEvent&) {
  SendMessageW(hwnd, BM_CLICK, 0, 0);
  // A check box the model did not toggle (BS_CHECKBOX) shows the model's state again.
  if (Mirror* m = MirrorOf(hwnd)) SyncChange(*m, {user::Change::Check});
}

// Typing: the text, modified, EN_CHANGE for every edit (WM_SETTEXT sends it for single-line ones).
void OnTyped(HWND hwnd, wxCommandEvent& event) {
  wxString text = event.GetString();
  const DWORD style = StyleOf(hwnd);
  if (style & ES_MULTILINE) text.Replace("\n", "\r\n");
  const std::u16string wide = FromWx(text);
  if (wide == TextOf(hwnd)) return;
  SetWindowTextW(hwnd, wide.c_str());
  SendMessageW(hwnd, EM_SETMODIFY, TRUE, 0);
  if (style & ES_MULTILINE) Command(hwnd, EN_CHANGE);
}

void OnChoice(HWND hwnd, wxCommandEvent& event) {
  SendMessageW(hwnd, CB_SETCURSEL, WPARAM(event.GetSelection()), 0);
  Command(hwnd, CBN_SELCHANGE);
}

void OnComboText(HWND hwnd, wxCommandEvent& event) {
  const std::u16string wide = FromWx(event.GetString());
  if (wide == TextOf(hwnd)) return;
  SetWindowTextW(hwnd, wide.c_str());
  Command(hwnd, CBN_EDITCHANGE);
}

// The model takes the widget's selection and focus row by row, as the person set them.
void OnListState(HWND hwnd, wxListEvent& event) {
  Mirror* m = MirrorOf(hwnd);
  if (!m) return;
  auto* list = static_cast<wxListCtrl*>(m->widget);
  const long row = event.GetIndex();
  if (row < 0 || row >= list->GetItemCount()) return;
  const long state = list->GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = ((state & wxLIST_STATE_SELECTED) ? LVIS_SELECTED : 0) |
               ((state & wxLIST_STATE_FOCUSED) ? LVIS_FOCUSED : 0);
  SendMessageW(hwnd, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

void Notify(HWND list, UINT code, int item, int subItem) {
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = list;
  nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID(list));
  nm.hdr.code = code;
  nm.iItem = item;
  nm.iSubItem = subItem;
  SendMessageW(GetParent(list), WM_NOTIFY, WPARAM(GetDlgCtrlID(list)),
               reinterpret_cast<LPARAM>(&nm));
}

void OnColumnClick(HWND hwnd, wxListEvent& event) {
  Notify(hwnd, LVN_COLUMNCLICK, -1, event.GetColumn());
}
void OnActivated(HWND hwnd, wxListEvent& event) {
  Notify(hwnd, NM_DBLCLK, int(event.GetIndex()), 0);
}

void OnFocus(HWND hwnd, wxFocusEvent&) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
}

// Enter and Esc go through the dialog manager of the model (default button, IDCANCEL); an
// edit that wants Enter for itself (ES_WANTRETURN) keeps it.
void OnKey(HWND dialog, wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  WPARAM vk = code == WXK_ESCAPE                                 ? VK_ESCAPE
              : (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) ? VK_RETURN
                                                                 : 0;
  if (!vk) return;
  HWND target = dialog;
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (h == dialog) target = GetFocus();
  if (vk == VK_RETURN && target != dialog &&
      (SendMessageW(target, WM_GETDLGCODE, vk, 0) & DLGC_WANTALLKEYS))
    return;
  event.Skip(false);
  MSG msg{target, WM_KEYDOWN, vk, 0, 0, POINT{0, 0}};
  user::DeliverMessage(msg);
}

// The close box asks the model, which decides (and destroys the window, or not).
void OnClose(HWND hwnd, wxCloseEvent& event) {
  event.Veto();
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void OnIconize(HWND hwnd, wxIconizeEvent& event) {
  if (bool(IsIconic(hwnd)) != event.IsIconized())
    ShowWindow(hwnd, event.IsIconized() ? SW_MINIMIZE : SW_RESTORE);
}

void OnMove(HWND hwnd, wxMoveEvent&) {
  Mirror* m = MirrorOf(hwnd);
  if (!m || !m->widget->IsShown()) return;
  const wxPoint pos = m->widget->GetPosition();
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  if (rc.left != pos.x || rc.top != pos.y)
    SetWindowPos(hwnd, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void OnSize(HWND hwnd, wxSizeEvent&) {
  Mirror* m = MirrorOf(hwnd);
  if (!m || !m->widget->IsShown() || IsIconic(hwnd)) return;
  const wxSize size = m->widget->GetClientSize();
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (rc.right != size.x || rc.bottom != size.y)
    SetWindowPos(hwnd, nullptr, 0, 0, size.x, size.y, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

void BindEvents(Mirror& m) {
  const Mirror copy = m;  // the handlers keep the handle, not the table entry
  wxWindow* w = m.widget;
  auto bind = [&](auto type, auto action) {
    using Event = typename decltype(type)::EventClass;
    w->Bind(type, [copy, action](Event& e) { Forward<Event>(copy, e, action); });
  };
  switch (m.kind) {
    case Kind::Button:
      bind(wxEVT_BUTTON, OnClick);
      break;
    case Kind::CheckBox:
      bind(wxEVT_CHECKBOX, OnClick);
      break;
    case Kind::Radio:
      bind(wxEVT_RADIOBUTTON, OnClick);
      break;
    case Kind::Edit:
      bind(wxEVT_TEXT, OnTyped);
      break;
    case Kind::Choice:
      bind(wxEVT_CHOICE, OnChoice);
      break;
    case Kind::Combo:
      bind(wxEVT_COMBOBOX, OnChoice);
      bind(wxEVT_TEXT, OnComboText);
      break;
    case Kind::List:
      bind(wxEVT_LIST_ITEM_SELECTED, OnListState);
      bind(wxEVT_LIST_ITEM_DESELECTED, OnListState);
      bind(wxEVT_LIST_ITEM_FOCUSED, OnListState);
      bind(wxEVT_LIST_COL_CLICK, OnColumnClick);
      bind(wxEVT_LIST_ITEM_ACTIVATED, OnActivated);
      break;
    case Kind::TopLevel:
      bind(wxEVT_CHAR_HOOK, OnKey);
      bind(wxEVT_CLOSE_WINDOW, OnClose);
      bind(wxEVT_ICONIZE, OnIconize);
      bind(wxEVT_MOVE, OnMove);
      bind(wxEVT_SIZE, OnSize);
      return;
    default:
      return;
  }
  bind(wxEVT_SET_FOCUS, OnFocus);
}

}  // namespace wxui::detail
