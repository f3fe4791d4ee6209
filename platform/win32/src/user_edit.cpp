// Edit controls of the USER model: single- and multi-line, read-only, selection, limit.
#include <algorithm>

#include "user_internal.h"

namespace user::detail {
namespace {

struct EditState : ControlState {
  UINT limit = 0;  // 0: no limit of ours
  DWORD selStart = 0;
  DWORD selEnd = 0;
  bool modified = false;
  // The caller's stamp of the text last set through SyncEditText, and that text's length;
  // 0 once the text changed by any other way.
  unsigned long long stamp = 0;
  size_t stampLength = 0;
};

// What WM_SETTEXT does once the new text is in place.
void TextWasSet(HWND hwnd, Window& w, EditState& s) {
  s.selStart = s.selEnd = 0;
  s.modified = false;
  const bool multiLine = (w.style & ES_MULTILINE) != 0;
  Notify(hwnd, Change::Text);
  if (!multiLine) SendCommand(hwnd, EN_CHANGE);
}

}  // namespace

// Setting the text (WM_SETTEXT) notifies EN_CHANGE for single-line edits only, as on the
// platform; the limit applies to typing, not to WM_SETTEXT.
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  auto& s = StateOf<EditState>(*w);
  const DWORD length = DWORD(w->text.size());
  switch (msg) {
    case WM_SETTEXT:
      w->text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
      s.stamp = 0;
      TextWasSet(hwnd, *w, s);
      return TRUE;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
             (((w->style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
                  ? DLGC_WANTALLKEYS
                  : 0);
    case EM_SETREADONLY:
      if (wParam)
        w->style |= ES_READONLY;
      else
        w->style &= ~ES_READONLY;
      Notify(hwnd, Change::Style);
      return TRUE;
    case EM_LIMITTEXT:
      s.limit = UINT(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return s.limit ? s.limit : 0x7FFFFFFE;
    case EM_SETSEL: {
      const auto start = LONG(wParam), end = LONG(lParam);
      if (start == -1) {
        s.selStart = s.selEnd = std::min(s.selEnd, length);
        return 0;
      }
      s.selStart = std::min(DWORD(std::max(start, 0)), length);
      s.selEnd = end < 0 ? length : std::min(DWORD(end), length);
      if (s.selStart > s.selEnd) std::swap(s.selStart, s.selEnd);
      return 0;
    }
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s.selStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = s.selEnd;
      return MAKELONG(std::min(s.selStart, DWORD(0xFFFF)), std::min(s.selEnd, DWORD(0xFFFF)));
    case EM_REPLACESEL: {
      auto text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
      const DWORD start = std::min(s.selStart, length), end = std::min(s.selEnd, length);
      w->text.replace(start, end - start, text);
      s.stamp = 0;
      s.selStart = s.selEnd = start + DWORD(text.size());
      s.modified = true;
      Notify(hwnd, Change::Text);
      SendCommand(hwnd, EN_CHANGE);
      return 0;
    }
    case EM_GETLINECOUNT: {
      if (!(w->style & ES_MULTILINE)) return 1;
      LRESULT lines = 1;
      for (size_t i = 0; i + 1 < w->text.size(); ++i)
        if (w->text[i] == u'\r' && w->text[i + 1] == u'\n') ++lines;
      return lines;
    }
    case EM_GETMODIFY:
      return s.modified;
    case EM_SETMODIFY:
      s.modified = wParam != 0;
      return 0;
    case EM_SCROLLCARET:
      return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace user::detail

namespace user {

bool SyncEditText(HWND hwnd, LPCWSTR text, size_t length, unsigned long long stamp) {
  using namespace detail;
  Window* w = Find(hwnd);
  if (!w || w->proc != EditProc) return false;
  auto& s = StateOf<EditState>(*w);
  const std::u16string_view wanted(text, length);
  // The text as WM_SETTEXT takes it: up to its first null. Only a text without one is
  // remembered, so the part already shown never holds one.
  auto remember = [&] {
    s.stamp = w->text.size() == length ? stamp : 0;
    s.stampLength = length;
  };
  if (stamp != 0 && s.stamp == stamp && s.stampLength <= length &&
      w->text.size() == s.stampLength) {
    const std::u16string_view added = wanted.substr(s.stampLength);
    if (added.empty()) return true;
    if (added.find(u'\0') == std::u16string_view::npos) {
      w->text.append(added);
      remember();
      TextWasSet(hwnd, *w, s);
      return true;
    }
  }
  if (w->text == TextOf(text)) {
    remember();
    return true;
  }
  w->text = TextOf(text);
  remember();
  TextWasSet(hwnd, *w, s);
  return true;
}

}  // namespace user
