// The widgets follow the model: text, show state, place, enabled state, focus, check marks,
// combo items, list rows and columns.
#include <wx/listctrl.h>

#include <utility>
#if wxUSE_WEBVIEW
#include <wx/webview.h>
#endif

#include "internal.h"

namespace wxui::detail {
namespace {

std::u16string CellText(HWND list, int row, int column) {
  std::u16string buffer(1024, u'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = int(buffer.size());
  const int n =
      int(SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item)));
  buffer.resize(std::max(n, 0));
  return buffer;
}

int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

void SyncColumns(Mirror& m) {
  auto* list = static_cast<wxListCtrl*>(m.widget);
  const int columns = ColumnCount(m.hwnd);
  list->DeleteAllItems();
  list->DeleteAllColumns();
  for (int c = 0; c < columns; ++c) {
    std::u16string text(256, u'\0');
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    col.pszText = text.data();
    col.cchTextMax = int(text.size());
    SendMessageW(m.hwnd, LVM_GETCOLUMNW, WPARAM(c), reinterpret_cast<LPARAM>(&col));
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    const int align = (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? wxLIST_FORMAT_RIGHT
                      : (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? wxLIST_FORMAT_CENTRE
                                                                        : wxLIST_FORMAT_LEFT;
    list->AppendColumn(ToWx(text), static_cast<wxListColumnFormat>(align), col.cx);
  }
  SyncListRows(m);
}

// The widget's row `row` shows the model's row `from` (the same, unless the model has just
// inserted or deleted a row before it).
void SyncRow(wxListCtrl* list, HWND hwnd, int row, int from) {
  const int columns = std::max(list->GetColumnCount(), 1);
  for (int c = 0; c < columns; ++c) {
    const wxString text = ToWx(CellText(hwnd, from, c));
    if (list->GetItemText(row, c) != text) list->SetItem(row, c, text);
  }
}
void SyncRow(wxListCtrl* list, HWND hwnd, int row) { SyncRow(list, hwnd, row, row); }

void SyncRowState(wxListCtrl* list, HWND hwnd, int row) {
  const UINT state =
      UINT(SendMessageW(hwnd, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED | LVIS_FOCUSED));
  const long want = ((state & LVIS_SELECTED) ? wxLIST_STATE_SELECTED : 0) |
                    ((state & LVIS_FOCUSED) ? wxLIST_STATE_FOCUSED : 0);
  const long have = list->GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (want != have) list->SetItemState(row, want, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// The rows whose cells changed since the list was shown last, numbered as the widget's rows.
// The model may have just inserted (`moved` 1) or deleted (-1) its row `at`, which the widget
// does not show yet: the rows from there stand one further in the model.
void SyncPendingRows(Mirror& m, int at = 0, int moved = 0) {
  if (m.rowsPending.empty()) return;
  const std::set<int> rows = std::exchange(m.rowsPending, {});
  auto* list = static_cast<wxListCtrl*>(m.widget);
  const int shown = list->GetItemCount();
  if (int(SendMessageW(m.hwnd, LVM_GETITEMCOUNT, 0, 0)) != shown + moved) return SyncListRows(m);
  list->Freeze();
  for (int row : rows) {
    if (row >= shown || (moved < 0 && row == at)) continue;
    SyncRow(list, m.hwnd, row, row >= at ? row + moved : row);
  }
  list->Thaw();
}

// Runs once at the next loop turn after the list changed: the rows that changed, or the whole
// list when a pass changed more than a turn may take row by row.
void ScheduleListTurn(Mirror& m) {
  if (m.listTurnPending) return;
  m.listTurnPending = true;
  m.widget->CallAfter([hwnd = m.hwnd] {
    Mirror* list = MirrorOf(hwnd);
    if (!list) return;
    SyncScope scope;
    list->listTurnPending = false;
    list->listChanges = 0;
    if (list->listStale)
      SyncListRows(*list);
    else
      SyncPendingRows(*list);
  });
}

// Row by row, a change costs the widget a measure of each cell it takes; a pass that fills or
// sorts thousands of rows without the loop running would pay that at every change. Past this
// many changes in a turn (or a quarter of the rows, if more) the list waits for the turn and is
// then shown whole, once.
constexpr int kChangesPerTurn = 256;

bool ListWaitsForTheTurn(Mirror& m, int rows) {
  if (m.listStale) return true;
  ScheduleListTurn(m);
  if (++m.listChanges <= std::max(kChangesPerTurn, rows / 4)) return false;
  m.listStale = true;
  m.rowsPending.clear();
  return true;
}

void SyncListChange(Mirror& m, const user::ChangeInfo& change) {
  auto* list = static_cast<wxListCtrl*>(m.widget);
  const int rows = int(SendMessageW(m.hwnd, LVM_GETITEMCOUNT, 0, 0));
  const int shown = list->GetItemCount();
  const int row = change.item;
  if (change.what == user::Change::Columns) return SyncColumns(m);
  if (ListWaitsForTheTurn(m, rows)) return;
  if (change.what == user::Change::ItemState) {
    if (row >= 0 && row < shown && rows == shown) return SyncRowState(list, m.hwnd, row);
    return SyncListRows(m);
  }
  if (row < 0 || list->GetColumnCount() == 0) return SyncListRows(m);
  if (rows == shown && row < shown) {
    m.rowsPending.insert(row);  // shown at the turn: a row's cells change one by one
    return;
  }
  if (rows == shown + 1 && row <= shown) {
    SyncPendingRows(m, row, 1);
    list->InsertItem(row, wxString());
    SyncRow(list, m.hwnd, row);
    SyncRowState(list, m.hwnd, row);
  } else if (rows == shown - 1 && row < shown) {
    SyncPendingRows(m, row, -1);
    list->DeleteItem(row);
  } else {
    SyncListRows(m);
  }
}

void SyncComboItems(Mirror& m) {
  auto* items = dynamic_cast<wxItemContainer*>(m.widget);
  const int count = int(SendMessageW(m.hwnd, CB_GETCOUNT, 0, 0));
  wxArrayString texts;
  for (int i = 0; i < count; ++i) {
    std::u16string text(std::max<LRESULT>(SendMessageW(m.hwnd, CB_GETLBTEXTLEN, WPARAM(i), 0), 0),
                        u'\0');
    std::u16string buffer(text.size() + 1, u'\0');
    SendMessageW(m.hwnd, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer.data()));
    texts.Add(ToWx(std::u16string_view(buffer.data(), text.size())));
  }
  if (items->GetStrings() != texts) items->Set(texts);
}

void SyncComboSelection(Mirror& m) {
  const int current = int(SendMessageW(m.hwnd, CB_GETCURSEL, 0, 0));
  if (m.kind == Kind::Choice) {
    auto* choice = static_cast<wxChoice*>(m.widget);
    if (choice->GetSelection() != current) choice->SetSelection(current);
  } else {
    auto* combo = static_cast<wxComboBox*>(m.widget);
    const wxString text = ToWx(TextOf(m.hwnd));
    if (combo->GetValue() != text) combo->ChangeValue(text);
  }
}

void SyncText(Mirror& m) {
  m.textPending = false;
  const wxString text = ToWx(TextOf(m.hwnd));
  switch (m.kind) {
    case Kind::Edit: {
      auto* edit = static_cast<wxTextCtrl*>(m.widget);
      // The model keeps "\r\n" line breaks; the widget shows plain ones.
      wxString shown = text;
      shown.Replace("\r\n", "\n");
      if (edit->GetValue() != shown) {
        edit->ChangeValue(shown);
        if (edit->IsMultiLine()) edit->ShowPosition(edit->GetLastPosition());
      }
      break;
    }
    case Kind::Choice:
    case Kind::Combo:
      SyncComboSelection(m);
      break;
    case Kind::Web:
#if wxUSE_WEBVIEW
      if (CurrentOptions().navigate && !text.empty())
        static_cast<wxWebView*>(m.widget)->LoadURL(text);
#endif
      break;
    case Kind::List:
    case Kind::Adopted:
      break;
    case Kind::TopLevel:
      if (static_cast<wxTopLevelWindow*>(m.widget)->GetTitle() != text)
        static_cast<wxTopLevelWindow*>(m.widget)->SetTitle(text);
      break;
    default:
      if (m.widget->GetLabel() != text) m.widget->SetLabel(text);
  }
}

void SyncCheck(Mirror& m) {
  const UINT check = UINT(SendMessageW(m.hwnd, BM_GETCHECK, 0, 0));
  if (m.kind == Kind::CheckBox) {
    auto* box = static_cast<wxCheckBox*>(m.widget);
    const wxCheckBoxState want = check == BST_CHECKED         ? wxCHK_CHECKED
                                 : check == BST_INDETERMINATE ? wxCHK_UNDETERMINED
                                                              : wxCHK_UNCHECKED;
    if (box->Get3StateValue() != want) box->Set3StateValue(want);
  } else if (m.kind == Kind::Radio) {
    auto* radio = static_cast<wxRadioButton*>(m.widget);
    if (radio->GetValue() != (check == BST_CHECKED)) radio->SetValue(check == BST_CHECKED);
  }
}

void SyncRect(Mirror& m) {
  const RECT rc = RectOf(m.hwnd);
  const wxPoint pos(rc.left, rc.top);
  const wxSize size(std::max<LONG>(rc.right - rc.left, 1), std::max<LONG>(rc.bottom - rc.top, 1));
  if (m.kind == Kind::TopLevel || m.kind == Kind::Adopted) {
    if (m.widget->GetClientSize() != size) m.widget->SetClientSize(size);
    if (m.widget->GetPosition() != pos) m.widget->Move(pos);
    return;
  }
  wxSize shown = size;
  if (m.kind == Kind::Choice || m.kind == Kind::Combo) shown.y = m.widget->GetSize().y;
  m.widget->SetSize(wxRect(pos, shown));
}

// A window the model minimises leaves the screen: without a window manager (a virtual
// display) iconifying would leave it where it is, over the drawing the prompt asks about. A
// window the person iconified through the window manager is left to it.
void SyncShowState(Mirror& m) {
  const DWORD style = StyleOf(m.hwnd);
  const bool visible = (style & WS_VISIBLE) != 0;
  if (m.kind == Kind::TopLevel || m.kind == Kind::Adopted) {
    auto* top = static_cast<wxTopLevelWindow*>(m.widget);
    const bool minimised = (style & WS_MINIMIZE) != 0;
    if (!visible || (minimised && !top->IsIconized())) {
      if (top->IsShown()) top->Hide();
      return;
    }
    if (!top->IsShown()) {
      if (m.kind == Kind::TopLevel) top->SetFont(DialogFont(m.hwnd));
      top->Show();
    }
    if (!minimised && top->IsIconized()) top->Iconize(false);
    const bool maximised = (style & WS_MAXIMIZE) != 0;
    if (top->IsMaximized() != maximised) top->Maximize(maximised);
    return;
  }
  if (m.widget->IsShown() != visible) m.widget->Show(visible);
}

void SyncStyle(Mirror& m) {
  const DWORD style = StyleOf(m.hwnd);
  SyncShowState(m);
  if (m.kind == Kind::Edit) {
    auto* edit = static_cast<wxTextCtrl*>(m.widget);
    const bool editable = !(style & ES_READONLY);
    if (edit->IsEditable() != editable) edit->SetEditable(editable);
  } else if (m.kind == Kind::Button) {
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) static_cast<wxButton*>(m.widget)->SetDefault();
  } else if (m.kind == Kind::List) {
    const DWORD ex = DWORD(SendMessageW(m.hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    long flags = m.widget->GetWindowStyleFlag() & ~(wxLC_HRULES | wxLC_VRULES);
    if (ex & LVS_EX_GRIDLINES) flags |= wxLC_HRULES | wxLC_VRULES;
    if (flags != m.widget->GetWindowStyleFlag()) m.widget->SetWindowStyleFlag(flags);
  }
}

void SyncEnabled(Mirror& m) {
  const bool enabled = IsWindowEnabled(m.hwnd) != FALSE;
  // An adopted window decides itself what a disabled state means for it.
  if (m.kind != Kind::Adopted && m.widget->IsThisEnabled() != enabled) m.widget->Enable(enabled);
}

void SyncFocus(Mirror& m) {
  if (m.kind == Kind::Adopted || GetFocus() != m.hwnd) return;
  if (wxWindow::FindFocus() != m.widget && m.widget->IsShownOnScreen()) m.widget->SetFocus();
}

}  // namespace

void SyncListRows(Mirror& m) {
  m.rowsPending.clear();  // every row is synced here
  m.listStale = false;
  auto* list = static_cast<wxListCtrl*>(m.widget);
  const int rows = int(SendMessageW(m.hwnd, LVM_GETITEMCOUNT, 0, 0));
  if (list->GetColumnCount() != ColumnCount(m.hwnd)) return SyncColumns(m);
  // A report list without columns shows no rows (and the widget takes none).
  if (list->GetColumnCount() == 0) return;
  list->Freeze();
  while (list->GetItemCount() > rows) list->DeleteItem(list->GetItemCount() - 1);
  while (list->GetItemCount() < rows)
    if (list->InsertItem(list->GetItemCount(), wxString()) < 0) break;
  for (int row = 0; row < rows; ++row) {
    SyncRow(list, m.hwnd, row);
    SyncRowState(list, m.hwnd, row);
  }
  list->Thaw();
}

void SyncAll(Mirror& m) {
  SyncScope scope;
  if (m.kind == Kind::Choice || m.kind == Kind::Combo) SyncComboItems(m);
  if (m.kind == Kind::List) SyncColumns(m);
  if (m.kind == Kind::CheckBox || m.kind == Kind::Radio) SyncCheck(m);
  if (m.kind != Kind::Web) SyncText(m);
  SyncStyle(m);
  SyncEnabled(m);
}

void SyncChange(Mirror& m, const user::ChangeInfo& change) {
  SyncScope scope;
  switch (change.what) {
    case user::Change::Text:
      // A log written line by line during a long pass changes its text at every line; the
      // widget takes the text once, when the loop next runs and can show it.
      if (m.kind == Kind::Edit && static_cast<wxTextCtrl*>(m.widget)->IsMultiLine()) {
        if (!m.textPending) {
          m.textPending = true;
          m.widget->CallAfter([hwnd = m.hwnd] {
            if (Mirror* pending = MirrorOf(hwnd); pending && pending->textPending) {
              SyncScope scope;
              SyncText(*pending);
            }
          });
        }
        break;
      }
      SyncText(m);
      break;
    case user::Change::Style:
      SyncStyle(m);
      break;
    case user::Change::Rect:
      SyncRect(m);
      break;
    case user::Change::Visible:
      SyncShowState(m);
      break;
    case user::Change::Enabled:
      SyncEnabled(m);
      break;
    case user::Change::Focus:
      SyncFocus(m);
      break;
    case user::Change::Check:
      SyncCheck(m);
      break;
    case user::Change::Items:
      if (m.kind == Kind::List)
        SyncListChange(m, change);
      else if (m.kind == Kind::Choice || m.kind == Kind::Combo) {
        SyncComboItems(m);
        SyncComboSelection(m);
      }
      break;
    case user::Change::ItemState:
    case user::Change::Columns:
      if (m.kind == Kind::List) SyncListChange(m, change);
      break;
  }
}

}  // namespace wxui::detail
