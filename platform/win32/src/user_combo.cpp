// Combo boxes of the USER model: the drop-down list (CB_* messages) and its text.
#include "user_internal.h"

namespace user::detail {
namespace {

struct ComboState : ControlState {
  std::vector<std::u16string> items;
  std::vector<LPARAM> data;
  int current = CB_ERR;
  bool dropped = false;
};

char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// Case-insensitive comparison (ASCII letters folded), as the list's sorting and searching do.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]) ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Searches after index `after` (-1: from the start), wrapping round, as the platform does.
int FindItem(const ComboState& s, int after, std::u16string_view text, bool exact) {
  const int n = int(s.items.size());
  if (n == 0) return CB_ERR;
  const int start = (after < -1 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    std::u16string_view item = s.items[i];
    if (exact ? CompareNoCase(item, text) == 0
              : item.size() >= text.size() && CompareNoCase(item.substr(0, text.size()), text) == 0)
      return i;
  }
  return CB_ERR;
}

LRESULT Insert(HWND hwnd, ComboState& s, int index, std::u16string_view text) {
  s.items.insert(s.items.begin() + index, std::u16string(text));
  s.data.insert(s.data.begin() + index, 0);
  if (s.current >= index) ++s.current;
  Notify(hwnd, Change::Items, index);
  return index;
}

bool IsDropDownList(const Window& w) { return (w.style & 0x3) == CBS_DROPDOWNLIST; }

}  // namespace

// CB_SETCURSEL sends no notification (only a person's choice does, through the driver or a
// backend); an index out of range clears the selection and returns CB_ERR.
LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  auto& s = StateOf<ComboState>(*w);
  const int count = int(s.items.size());
  const int index = int(wParam);
  auto text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
  switch (msg) {
    case CB_ADDSTRING: {
      int at = count;
      if (w->style & CBS_SORT)
        for (at = 0; at < count && CompareNoCase(s.items[at], text) <= 0;) ++at;
      return Insert(hwnd, s, at, text);
    }
    case CB_INSERTSTRING:
      if (index < -1 || index > count) return CB_ERR;
      return Insert(hwnd, s, index == -1 ? count : index, text);
    case CB_DELETESTRING:
      if (index < 0 || index >= count) return CB_ERR;
      s.items.erase(s.items.begin() + index);
      s.data.erase(s.data.begin() + index);
      if (s.current == index)
        s.current = CB_ERR;
      else if (s.current > index)
        --s.current;
      Notify(hwnd, Change::Items, index);
      return count - 1;
    case CB_RESETCONTENT:
      s.items.clear();
      s.data.clear();
      s.current = CB_ERR;
      Notify(hwnd, Change::Items);
      return CB_OKAY;
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return s.current;
    case CB_SETCURSEL: {
      // A dialog's exchange sets every selection again at each line of a long pass.
      const int before = s.current;
      s.current = (index >= 0 && index < count) ? index : CB_ERR;
      if (s.current != before) Notify(hwnd, Change::Text, s.current);
      return s.current;
    }
    case CB_GETLBTEXT:
      if (index < 0 || index >= count || !lParam) return CB_ERR;
      return CopyText(s.items[index], reinterpret_cast<LPWSTR>(lParam),
                      int(s.items[index].size()) + 1);
    case CB_GETLBTEXTLEN:
      return (index < 0 || index >= count) ? CB_ERR : LRESULT(s.items[index].size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return FindItem(s, index, text, msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      int found = FindItem(s, index, text, false);
      if (found != CB_ERR) {
        s.current = found;
        Notify(hwnd, Change::Text, found);
      }
      return found;
    }
    case CB_GETITEMDATA:
      return (index < 0 || index >= count) ? CB_ERR : s.data[index];
    case CB_SETITEMDATA:
      if (index < 0 || index >= count) return CB_ERR;
      s.data[index] = lParam;
      return TRUE;
    case CB_SHOWDROPDOWN:
      s.dropped = wParam != 0;
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s.dropped;
    case CB_LIMITTEXT:
      return TRUE;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (IsDropDownList(*w)) {
        std::u16string_view shown = s.current >= 0 ? std::u16string_view(s.items[s.current]) : u"";
        return msg == WM_GETTEXT ? CopyText(shown, reinterpret_cast<LPWSTR>(lParam), int(wParam))
                                 : LRESULT(shown.size());
      }
      break;
    case WM_SETTEXT:
      // A drop-down list shows only its items: the text selects the item it names.
      if (IsDropDownList(*w)) {
        int found = FindItem(s, -1, text, true);
        if (found == CB_ERR) return CB_ERR;
        s.current = found;
        Notify(hwnd, Change::Text, found);
        return TRUE;
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace user::detail
