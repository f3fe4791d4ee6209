// Messages of the USER model: sending, the posted queue, delivery and the default procedure.
#include <algorithm>
#include <deque>

#include "user_internal.h"

namespace user::detail {
namespace {
// Posted messages in arrival order. PostMessageW appends to the back and PeekMessageW scans from
// the front, so a filtered peek can take a later message ahead of earlier ones that do not match.
std::deque<MSG> g_queue;
// Set by SetPreTranslateHook. DeliverMessage offers each message to it first, and a nonzero return
// consumes the message.
PreTranslateHook g_preTranslate = nullptr;
}  // namespace

// Copies at most size - 1 units and terminates whenever a buffer is given, returning the units
// copied. Example: "Hello" into a buffer of 4 copies "Hel" and returns 3.
int CopyText(std::u16string_view text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  size_t n = std::min(text.size(), size_t(size - 1));
  text.copy(buffer, n);
  buffer[n] = 0;
  return int(n);
}

// A null pointer reads as empty text instead of being scanned for a terminator.
std::u16string_view TextOf(LPCWSTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

// The low word of wParam is the control's ID, the high word is the code, and lParam is the
// control. A control without a parent gets no notification.
void SendCommand(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

}  // namespace user::detail

using namespace user::detail;

// Calls the window procedure at once, with no queue in between. An unknown handle yields 0.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WNDPROC proc = w->proc;
  return proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null hwnd is accepted and queued. PumpPostedMessages passes on only messages whose window
  // Find locates.
  if (hwnd && !Find(hwnd)) return FALSE;
  g_queue.push_back(MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}});
  return TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if (hwnd && it->hwnd != hwnd) continue;
    // Zero for both bounds means no filter. Otherwise the range is inclusive, so 0x100..0x109
    // takes a message 0x105.
    if ((filterMin || filterMax) && (it->message < filterMin || it->message > filterMax)) continue;
    if (msg) *msg = *it;
    // The erase invalidates it, but the loop returns straight after.
    if (removeFlags & PM_REMOVE) g_queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

// Keystrokes pass to dispatch unchanged.
BOOL TranslateMessage(const MSG*) { return TRUE; }

LRESULT DispatchMessageW(const MSG* msg) {
  // Messages whose window was destroyed after posting are dropped with 0.
  return (msg && Find(msg->hwnd)) ? SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam)
                                  : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT:
      w->text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
      Notify(hwnd, user::Change::Text);
      return TRUE;
    case WM_GETTEXT:
      // wParam carries the buffer size in units, and the result is the number copied.
      return CopyText(w->text, reinterpret_cast<LPWSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off, so SC_CLOSE | 3 still closes.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // Goes through WM_CLOSE so the window's own procedure may refuse. Only the default
          // handling destroys the window.
          SendMessageW(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          break;
      }
      return 0;
    default:
      return 0;
  }
}

namespace user {

void SetPreTranslateHook(PreTranslateHook hook) { g_preTranslate = hook; }

void DeliverMessage(MSG& msg) {
  if (!Find(msg.hwnd)) return;
  if (g_preTranslate && g_preTranslate(&msg)) return;
  // The dialog manager of the top-level dialog that holds the window.
  HWND top = msg.hwnd;
  // Climbs while the window is a child and stops at the first non-child. If a parent cannot be
  // found, top is left as that unknown handle and IsDialog rejects it.
  while (Window* w = Find(top)) {
    if (!(w->style & WS_CHILD)) break;
    top = w->parent;
  }
  if (IsDialog(top) && IsDialogMessageW(top, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void PumpPostedMessages() {
  MSG msg;
  // Each window is checked again just before delivery, because an earlier delivery may have
  // destroyed it. Messages posted during the pump are taken in the same loop.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (Find(msg.hwnd)) DeliverMessage(msg);
}

}  // namespace user
