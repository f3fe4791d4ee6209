// The list view of the USER model in report view, and its header.
//
// Rows are vectors (cell texts row by row, and each row's image, parameter and state), so
// reading or writing a cell costs the same for row 5 as for row 99,999. One row at most holds
// LVIS_FOCUSED; the list remembers which, so moving the focus does not scan.
//
// A deletion only marks its row: callers delete selected rows one at a time, and erasing each
// from the vectors would cost the rows below it every time. The marked rows are dropped in one
// pass when the rows are next looked at, and a count tree finds a row past the marked ones, so
// k deletions among n rows cost O(n + k log n).
#include <algorithm>
#include <cstdio>

#include "user_internal.h"

namespace user::detail {
namespace {

struct Column {
  std::u16string text;
  int fmt = LVCFMT_LEFT;
  int width = 0;
};

struct Row {
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
};

struct ListState : ControlState {
  std::vector<Column> columns;
  std::vector<Row> rows;
  // Cell texts row by row, `stride` to a row (one per column, at least one), so a cell is one
  // index away and a short text sits in the vector itself.
  std::vector<std::u16string> cells;
  size_t stride = 1;
  DWORD exStyle = 0;
  HWND header = nullptr;
  int focused = -1;  // a row number as callers count rows: deleted rows aside
  // Rows deleted but still in the vectors, by their place there; empty when none is.
  std::vector<bool> deleted;
  std::vector<int> alive;  // Fenwick tree over the rows: 1 per row not deleted
  size_t deletedCount = 0;

  size_t Count() const { return rows.size() - deletedCount; }
  void DeleteRow(size_t item);
  // Drops the deleted rows; every message but a deletion or a count runs it first.
  void Compact();

  // A sub-item exists for column 0 always and for every column of the header.
  bool HasSubItem(int sub) const { return sub >= 0 && size_t(sub) < stride; }
  std::u16string_view Cell(int row, int sub) const {
    return HasSubItem(sub) ? std::u16string_view(cells[size_t(row) * stride + size_t(sub)]) : u"";
  }
  // Lays the cells out for the current columns; old column j moves to column map(j), or is
  // dropped when map gives -1.
  template <class Map>
  void Relayout(Map map) {
    const size_t newStride = std::max<size_t>(1, columns.size());
    std::vector<std::u16string> laid(rows.size() * newStride);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t j = 0; j < stride; ++j)
        if (int to = map(int(j)); to >= 0 && size_t(to) < newStride)
          laid[r * newStride + to] = std::move(cells[r * stride + j]);
    cells = std::move(laid);
    stride = newStride;
  }
};

// The place in the vectors of row `item` (0-based, deleted rows not counted): a descent of
// the count tree.
size_t PlaceOf(const std::vector<int>& alive, size_t item) {
  size_t place = 0, step = 1;
  while (step * 2 <= alive.size()) step *= 2;
  size_t left = item + 1;  // rows still to pass, this one included
  for (; step > 0; step /= 2)
    if (place + step <= alive.size() && size_t(alive[place + step - 1]) < left) {
      place += step;
      left -= size_t(alive[place - 1]);
    }
  return place;  // 0-based: the tree's node place + 1 holds the row
}

void ListState::DeleteRow(size_t item) {
  if (deletedCount == 0 && item + 1 == rows.size()) {  // the last row: nothing moves
    rows.pop_back();
    cells.resize(rows.size() * stride);
    return;
  }
  if (deletedCount == 0) {
    deleted.assign(rows.size(), false);
    alive.assign(rows.size(), 1);
    for (size_t i = 1; i <= alive.size(); ++i)
      if (size_t parent = i + (i & (~i + 1)); parent <= alive.size())
        alive[parent - 1] += alive[i - 1];
  }
  const size_t place = PlaceOf(alive, item);
  deleted[place] = true;
  ++deletedCount;
  for (size_t i = place + 1; i <= alive.size(); i += i & (~i + 1)) --alive[i - 1];
}

void ListState::Compact() {
  if (deletedCount == 0) return;
  size_t kept = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (deleted[r]) continue;
    if (kept != r) {
      rows[kept] = rows[r];
      for (size_t j = 0; j < stride; ++j)
        cells[kept * stride + j] = std::move(cells[r * stride + j]);
    }
    ++kept;
  }
  rows.resize(kept);
  cells.resize(kept * stride);
  deleted.clear();
  alive.clear();
  deletedCount = 0;
}

constexpr UINT kStateBits = 0xFFFF;

bool SetCell(HWND hwnd, ListState& s, int item, int sub, LPCWSTR text) {
  if (text == LPSTR_TEXTCALLBACKW) {
    std::fprintf(stderr, "list view: LPSTR_TEXTCALLBACKW is not supported\n");
    return false;
  }
  if (item < 0 || size_t(item) >= s.rows.size() || !s.HasSubItem(sub)) return false;
  s.cells[size_t(item) * s.stride + size_t(sub)] = TextOf(text);
  Notify(hwnd, Change::Items, item, sub);
  return true;
}

void SetState(HWND hwnd, ListState& s, int item, UINT state, UINT mask, DWORD style) {
  Row& row = s.rows[item];
  const UINT old = row.state;
  row.state = (old & ~mask) | (state & mask);
  if ((row.state & LVIS_FOCUSED) && s.focused != item) {
    if (s.focused >= 0) s.rows[s.focused].state &= ~LVIS_FOCUSED;
    s.focused = item;
  } else if (!(row.state & LVIS_FOCUSED) && s.focused == item) {
    s.focused = -1;
  }
  if ((style & LVS_SINGLESEL) && (row.state & LVIS_SELECTED) && !(old & LVIS_SELECTED))
    for (size_t i = 0; i < s.rows.size(); ++i)
      if (int(i) != item) s.rows[i].state &= ~LVIS_SELECTED;
  if (row.state != old) Notify(hwnd, Change::ItemState, item);
}

void CopyItemOut(const ListState& s, LVITEMW& lv) {
  const Row& row = s.rows[lv.iItem];
  if (lv.mask & LVIF_TEXT) CopyText(s.Cell(lv.iItem, lv.iSubItem), lv.pszText, lv.cchTextMax);
  if (lv.mask & LVIF_IMAGE) lv.iImage = row.image;
  if (lv.mask & LVIF_PARAM) lv.lParam = row.param;
  if (lv.mask & LVIF_STATE) lv.state = row.state & lv.stateMask;
  if (lv.mask & LVIF_INDENT) lv.iIndent = 0;
}

bool SetItem(HWND hwnd, ListState& s, const LVITEMW& lv, DWORD style) {
  if (lv.iItem < 0 || size_t(lv.iItem) >= s.rows.size() || !s.HasSubItem(lv.iSubItem)) return false;
  if ((lv.mask & LVIF_TEXT) && !SetCell(hwnd, s, lv.iItem, lv.iSubItem, lv.pszText)) return false;
  // Image, parameter and state belong to the item; sub-items carry only texts here.
  if (lv.iSubItem == 0) {
    if (lv.mask & LVIF_IMAGE) s.rows[lv.iItem].image = lv.iImage;
    if (lv.mask & LVIF_PARAM) s.rows[lv.iItem].param = lv.lParam;
  }
  if (lv.mask & LVIF_STATE) SetState(hwnd, s, lv.iItem, lv.state, lv.stateMask & kStateBits, style);
  return true;
}

LRESULT InsertItem(HWND hwnd, ListState& s, const LVITEMW& lv, DWORD style) {
  if (lv.iSubItem != 0) return -1;
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_OWNERDATA)) {
    std::fprintf(stderr, "list view: sorted and owner-data list views are not supported\n");
    return -1;
  }
  const int at = (lv.iItem < 0 || size_t(lv.iItem) > s.rows.size()) ? int(s.rows.size()) : lv.iItem;
  if ((lv.mask & LVIF_TEXT) && lv.pszText == LPSTR_TEXTCALLBACKW) return -1;
  Row row;
  if (lv.mask & LVIF_IMAGE) row.image = lv.iImage;
  if (lv.mask & LVIF_PARAM) row.param = lv.lParam;
  s.rows.insert(s.rows.begin() + at, row);
  auto first = s.cells.insert(s.cells.begin() + ptrdiff_t(size_t(at) * s.stride), s.stride,
                              std::u16string());
  if (lv.mask & LVIF_TEXT) *first = TextOf(lv.pszText);
  if (s.focused >= at) ++s.focused;
  Notify(hwnd, Change::Items, at);
  if (lv.mask & LVIF_STATE) SetState(hwnd, s, at, lv.state, lv.stateMask & kStateBits, style);
  return at;
}

LRESULT GetNextItem(const ListState& s, int start, UINT flags) {
  const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  const int n = int(s.rows.size());
  if (flags & (LVNI_TOLEFT | LVNI_TORIGHT)) {
    std::fprintf(stderr, "list view: LVNI_TOLEFT/LVNI_TORIGHT are not supported\n");
    return -1;
  }
  if (want == LVNI_FOCUSED && !(flags & LVNI_ABOVE)) return s.focused > start ? s.focused : -1;
  if (flags & LVNI_ABOVE) {
    for (int i = std::min(start, n) - 1; i >= 0; --i)
      if ((s.rows[i].state & want) == want) return i;
    return -1;
  }
  for (int i = std::max(start + 1, 0); i < n; ++i)
    if ((s.rows[i].state & want) == want) return i;
  return -1;
}

LRESULT InsertColumn(HWND hwnd, ListState& s, int at, const LVCOLUMNW& col) {
  if (at < 0) return -1;
  at = std::min(at, int(s.columns.size()));
  Column c;
  if (col.mask & LVCF_TEXT) c.text = TextOf(col.pszText);
  if (col.mask & LVCF_FMT) c.fmt = col.fmt;
  if (col.mask & LVCF_WIDTH) c.width = col.cx;
  s.columns.insert(s.columns.begin() + at, std::move(c));
  // Texts of later columns move one place to the right, except while column 0 is the item.
  const bool shift = at > 0 && at < int(s.columns.size()) - 1;
  s.Relayout([&](int j) { return shift && j >= at ? j + 1 : j; });
  Notify(hwnd, Change::Columns, -1, at);
  return at;
}

}  // namespace

// Notifications other than those the driver raises (LVN_COLUMNCLICK) are not sent: nothing of
// ours listens to LVN_ITEMCHANGED or LVN_DELETEITEM.
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  auto& s = StateOf<ListState>(*w);
  if (msg != LVM_DELETEITEM && msg != LVM_GETITEMCOUNT && msg != LVM_DELETEALLITEMS) s.Compact();
  const int item = int(wParam);
  const bool inRange = item >= 0 && size_t(item) < s.Count();
  auto* lv = reinterpret_cast<LVITEMW*>(lParam);
  switch (msg) {
    case WM_CREATE: {
      RECT rc{};
      GetClientRect(hwnd, &rc);
      s.header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE, 0, 0, rc.right, 20,
                                 hwnd, nullptr, w->instance, nullptr);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_GETITEMCOUNT:
      return LRESULT(s.Count());
    case LVM_SETITEMCOUNT:
      s.rows.reserve(size_t(wParam));
      s.cells.reserve(size_t(wParam) * s.stride);
      return TRUE;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(s.header);
    case LVM_INSERTITEMW:
      return lv ? InsertItem(hwnd, s, *lv, w->style) : -1;
    case LVM_GETITEMW:
      if (!lv || lv->iItem < 0 || size_t(lv->iItem) >= s.rows.size()) return FALSE;
      CopyItemOut(s, *lv);
      return TRUE;
    case LVM_SETITEMW:
      return lv && SetItem(hwnd, s, *lv, w->style);
    case LVM_GETITEMTEXTW:
      if (!lv) return 0;
      return CopyText(inRange ? s.Cell(item, lv->iSubItem) : u"", lv->pszText, lv->cchTextMax);
    case LVM_SETITEMTEXTW:
      return lv && SetCell(hwnd, s, item, lv->iSubItem, lv->pszText);
    case LVM_DELETEITEM:
      if (!inRange) return FALSE;
      s.DeleteRow(size_t(item));
      if (s.focused == item)
        s.focused = -1;
      else if (s.focused > item)
        --s.focused;
      Notify(hwnd, Change::Items, item);
      return TRUE;
    case LVM_DELETEALLITEMS:
      s.rows.clear();
      s.cells.clear();
      s.deleted.clear();
      s.alive.clear();
      s.deletedCount = 0;
      s.focused = -1;
      Notify(hwnd, Change::Items);
      return TRUE;
    case LVM_GETNEXTITEM:
      return GetNextItem(s, item, UINT(LOWORD(lParam)));
    case LVM_SETITEMSTATE:
      if (!lv) return FALSE;
      if (item == -1) {
        for (size_t i = 0; i < s.rows.size(); ++i)
          SetState(hwnd, s, int(i), lv->state, lv->stateMask & kStateBits, w->style);
        return TRUE;
      }
      if (!inRange) return FALSE;
      SetState(hwnd, s, item, lv->state, lv->stateMask & kStateBits, w->style);
      return TRUE;
    case LVM_GETITEMSTATE:
      return inRange ? LRESULT(s.rows[item].state & UINT(lParam)) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.rows.begin(), s.rows.end(),
                           [](const Row& r) { return r.state & LVIS_SELECTED; });
    case LVM_ENSUREVISIBLE:
      return inRange;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = s.exStyle, mask = wParam ? DWORD(wParam) : 0xFFFFFFFFu;
      s.exStyle = (old & ~mask) | (DWORD(lParam) & mask);
      Notify(hwnd, Change::Style);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return s.exStyle;
    case LVM_INSERTCOLUMNW:
      return lParam ? InsertColumn(hwnd, s, item, *reinterpret_cast<LVCOLUMNW*>(lParam)) : -1;
    case LVM_GETCOLUMNW: {
      auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (!col || item < 0 || size_t(item) >= s.columns.size()) return FALSE;
      if (col->mask & LVCF_TEXT) CopyText(s.columns[item].text, col->pszText, col->cchTextMax);
      if (col->mask & LVCF_FMT) col->fmt = s.columns[item].fmt;
      if (col->mask & LVCF_WIDTH) col->cx = s.columns[item].width;
      if (col->mask & LVCF_SUBITEM) col->iSubItem = item;
      return TRUE;
    }
    case LVM_SETCOLUMNW: {
      auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (!col || item < 0 || size_t(item) >= s.columns.size()) return FALSE;
      if (col->mask & LVCF_TEXT) s.columns[item].text = TextOf(col->pszText);
      if (col->mask & LVCF_FMT) s.columns[item].fmt = col->fmt;
      if (col->mask & LVCF_WIDTH) s.columns[item].width = col->cx;
      Notify(hwnd, Change::Columns, -1, item);
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (item < 0 || size_t(item) >= s.columns.size()) return FALSE;
      s.columns.erase(s.columns.begin() + item);
      s.Relayout([&](int j) { return item == 0 || j < item ? j : (j == item ? -1 : j - 1); });
      Notify(hwnd, Change::Columns, -1, item);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return (item >= 0 && size_t(item) < s.columns.size()) ? s.columns[item].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (item < 0 || size_t(item) >= s.columns.size()) return FALSE;
      s.columns[item].width = int(SHORT(LOWORD(lParam)));
      Notify(hwnd, Change::Columns, -1, item);
      return TRUE;
    case HDM_GETITEMCOUNT:  // asked by the header on our behalf
      return LRESULT(s.columns.size());
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The header holds no columns of its own: it reports those of its list view.
LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == HDM_GETITEMCOUNT) {
    HWND list = GetParent(hwnd);
    return ClassName(list) == u"SysListView32" ? ListViewProc(list, HDM_GETITEMCOUNT, 0, 0) : 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace user::detail

namespace user {

LRESULT ClickListColumn(HWND list, int column) {
  using namespace detail;
  Window* w = Find(list);
  if (!w || w->className != u"SysListView32") return 0;
  const auto& s = StateOf<ListState>(*w);
  if (column < 0 || size_t(column) >= s.columns.size()) return 0;
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = list;
  nm.hdr.idFrom = UINT_PTR(w->id);
  nm.hdr.code = LVN_COLUMNCLICK;
  nm.iItem = -1;
  nm.iSubItem = column;
  return SendMessageW(GetParent(list), WM_NOTIFY, WPARAM(w->id), reinterpret_cast<LPARAM>(&nm));
}

}  // namespace user
