// Window state of the USER model: text, show state, enabled state, focus, geometry, longs.
#include <algorithm>

#include "user_internal.h"

namespace user::detail {
// The focus variable of user_window.cpp. Writing it directly sends neither WM_KILLFOCUS nor
// WM_SETFOCUS; only SetFocus sends those.
HWND& FocusSlot();
}

using namespace user::detail;
using user::Change;

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!Find(hwnd)) return FALSE;
  // A null text is sent as an empty string, so the procedure always receives a valid pointer.
  static const WCHAR empty[] = {0};
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : empty)) != FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Pre-terminated so that a procedure answering WM_GETTEXT with nothing still leaves an empty
  // string.
  buffer[0] = 0;
  return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

// The length in UTF-16 units without the terminator, as the window procedure answers it.
int GetWindowTextLengthW(HWND hwnd) { return int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Minimising and restoring send WM_SIZE as on the platform; there is no activation model, so
// the SW_*NOACTIVATE forms act as their plain ones.
BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const DWORD before = w->style;
  DWORD style = before;
  switch (cmd) {
    case SW_HIDE:
      style &= ~WS_VISIBLE;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // Minimised and maximised are kept exclusive: setting one clears the other, here and below.
      style = (style | WS_VISIBLE | WS_MINIMIZE) & ~WS_MAXIMIZE;
      break;
    case SW_SHOWMAXIMIZED:
      style = (style | WS_VISIBLE | WS_MAXIMIZE) & ~WS_MINIMIZE;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      style = (style | WS_VISIBLE) & ~(WS_MINIMIZE | WS_MAXIMIZE);
      break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE: show in the current state
      style |= WS_VISIBLE;
      break;
  }
  const BOOL wasVisible = (before & WS_VISIBLE) != 0;
  // An unchanged style sends nothing. The result is always the previous visibility, so SW_HIDE on
  // a hidden window returns FALSE.
  if (style == before) return wasVisible;
  w->style = style;
  // The XOR isolates the bits that flipped, so WM_SHOWWINDOW goes out only when visibility really
  // changes.
  if ((style ^ before) & WS_VISIBLE) {
    Notify(hwnd, Change::Visible);
    SendMessageW(hwnd, WM_SHOWWINDOW, (style & WS_VISIBLE) ? TRUE : FALSE, 0);
  }
  if ((style ^ before) & (WS_MINIMIZE | WS_MAXIMIZE)) {
    Notify(hwnd, Change::Style);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    WPARAM type = (style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                  : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                          : SIZE_RESTORED;
    // A minimised window reports a size of 0. Otherwise the client size is sent, so restoring a
    // 300x200 window sends SIZE_RESTORED with MAKELPARAM(300, 200).
    SendMessageW(hwnd, WM_SIZE, type, type == SIZE_MINIMIZED ? 0 : MAKELPARAM(rc.right, rc.bottom));
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  // A child is visible only if every window up to its top-level one is visible. A child whose
  // parent cannot be found counts as hidden.
  for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// Starts at hwnd itself, so a window counts as its own descendant. It follows parent links without
// checking WS_CHILD.
static bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

// A window that is disabled while it or a child of it holds the focus loses the focus.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  // A window already in the requested state gets no message and no notification. For example,
  // enabling an enabled window returns FALSE and sends no WM_ENABLE.
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  Notify(hwnd, Change::Enabled);
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  // The focus is dropped after WM_ENABLE, and only when the focus is on this window or one of its
  // descendants.
  if (!enable && IsSelfOrDescendant(hwnd, FocusSlot())) SetFocus(nullptr);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}

HWND SetFocus(HWND hwnd) {
  HWND previous = FocusSlot();
  // An unknown target is refused and leaves the focus unchanged, while null clears the focus.
  if (hwnd && !Find(hwnd)) return nullptr;
  if (hwnd == previous) return previous;
  // The losing window learns the new focus before the slot changes, and the gaining window learns
  // the old one after.
  if (previous) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  FocusSlot() = hwnd;
  if (hwnd) {
    Notify(hwnd, Change::Focus);
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  // Those messages may destroy the previous window, in which case null is returned instead of a
  // dead handle.
  return Find(previous) ? previous : nullptr;
}

// Returns null when the slot holds a handle that no longer names a window.
HWND GetFocus() { return Find(FocusSlot()) ? FocusSlot() : nullptr; }

// No activation model: the active window is the top-level window of the focus.
HWND GetActiveWindow() {
  HWND top = GetFocus();
  // The same climb as DeliverMessage: stop at the first window without WS_CHILD.
  while (Window* w = Find(top)) {
    if (!(w->style & WS_CHILD)) return top;
    top = w->parent;
  }
  return nullptr;
}
HWND SetActiveWindow(HWND hwnd) { return GetActiveWindow(); }
HWND GetDesktopWindow() { return nullptr; }

// No non-client area: a window's client rectangle is its whole rectangle.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  RECT old = w->rect;
  RECT rc = old;
  // A move keeps the size. Example: (10,10,110,60) moved to 0,0 becomes (0,0,100,50).
  if (!(flags & SWP_NOMOVE)) {
    rc.right = x + (rc.right - rc.left);
    rc.bottom = y + (rc.bottom - rc.top);
    rc.left = x;
    rc.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    // Negative sizes clamp to zero. The size applies from the left and top as just moved.
    rc.right = rc.left + std::max(cx, 0);
    rc.bottom = rc.top + std::max(cy, 0);
  }
  w->rect = rc;
  const bool moved = rc.left != old.left || rc.top != old.top;
  const bool sized =
      rc.right - rc.left != old.right - old.left || rc.bottom - rc.top != old.bottom - old.top;
  // A single Rect notification covers both a move and a resize.
  if (moved || sized) Notify(hwnd, Change::Rect);
  if (moved) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
  // The WM_MOVE handler may destroy the window, hence the Find. A minimised window gets no
  // WM_SIZE.
  if (sized && Find(hwnd) && !IsIconic(hwnd))
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
  // SW_SHOWNA shows the window without touching its minimised or maximised state.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// Child rects are relative to their parent, and a top-level rect stands as it is, so the offsets
// add up the chain. Example: a child at 5,5 in a top-level window at 100,50 has origin 105,55.
static POINT ClientOrigin(Window* w) {
  POINT origin{0, 0};
  for (; w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    origin.x += w->rect.left;
    origin.y += w->rect.top;
  }
  return origin;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT o = ClientOrigin(w);
  *rect =
      RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

// Nothing is painted, and success only means the handle names a window.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) { return IsWindow(hwnd); }
BOOL UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->owner);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      // Passing through LONG sign-extends, so a style with its top bit set, such as WS_POPUP,
      // reads as negative.
      return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE:
      return LONG_PTR(LONG(w->exStyle));
    case GWLP_USERDATA:
      return w->userData;
  }
  // Only dialogs have these slots; any other window reads 0 for them.
  if (w->isDialog) {
    if (index == DWLP_MSGRESULT) return w->msgResult;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dlgProc);
    if (index == DWLP_USER) return w->dlgUser;
  }
  return 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // The old value is read through the getter, so the return matches what a Get would have given.
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID:
      w->id = value;
      // The parent's childById is emptied whenever a child's ID changes, so it keeps nothing under
      // the old ID.
      if (Window* parent = Find(w->parent)) parent->childById.clear();
      break;
    case GWL_STYLE:
      w->style = DWORD(value);
      Notify(hwnd, Change::Style);
      break;
    case GWL_EXSTYLE:
      w->exStyle = DWORD(value);
      Notify(hwnd, Change::Style);
      break;
    case GWLP_USERDATA:
      w->userData = value;
      break;
    default:
      // An unknown index changes nothing and returns 0, on a dialog or not.
      if (!w->isDialog) return 0;
      if (index == DWLP_MSGRESULT)
        w->msgResult = value;
      else if (index == DWLP_DLGPROC)
        w->dlgProc = reinterpret_cast<DLGPROC>(value);
      else if (index == DWLP_USER)
        w->dlgUser = value;
      else
        return 0;
  }
  return old;
}
