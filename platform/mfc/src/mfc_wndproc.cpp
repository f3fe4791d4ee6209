// The framework's window procedure: message-map lookup, dispatch by signature, reflection of
// control notifications, the default procedure and pre-translation.
#include "afxwin.h"
#include "user_model.h"

namespace {

// The message being handled, for Default(); saved and restored around nested messages.
thread_local MSG t_lastSent{};

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e)
      if (e->nMessage == message && e->nCode == code && e->nID <= id && id <= e->nLastID) return e;
  return nullptr;
}

// Window messages (no code, no id) are looked up once per map: most messages a control gets
// (LVM_GETITEMTEXTW ...) are in no map, and the walk to CCmdTarget would be paid each time.
const AFX_MSGMAP_ENTRY* FindWindowMessage(const AFX_MSGMAP* map, UINT message) {
  struct Slot {
    const AFX_MSGMAP* map = nullptr;
    UINT message = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
  };
  static Slot cache[512];
  Slot& slot = cache[(message ^ (reinterpret_cast<uintptr_t>(map) >> 4)) & 511];
  if (slot.map != map || slot.message != message)
    slot = {map, message, FindEntry(map, message, 0, 0)};
  return slot.entry;
}

// Calls the handler; nothing of the object is touched afterwards, as it may be gone.
LRESULT Dispatch(CWnd* pWnd, const AFX_MSGMAP_ENTRY& e, WPARAM wParam, LPARAM lParam) {
  switch (e.nSig) {
    case AfxSig_vv:
      (pWnd->*AfxRestorePmsg<void (CWnd::*)()>(e.pfn))();
      return 0;
    case AfxSig_bv:
      return (pWnd->*AfxRestorePmsg<BOOL (CWnd::*)()>(e.pfn))();
    case AfxSig_is:
      return (pWnd->*AfxRestorePmsg<int (CWnd::*)(LPCREATESTRUCT)>(e.pfn))(
          reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_vwii:
      (pWnd->*AfxRestorePmsg<void (CWnd::*)(UINT, int, int)>(e.pfn))(
          UINT(wParam), SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
      return 0;
    case AfxSig_lwl:
      return (pWnd->*AfxRestorePmsg<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e.pfn))(wParam, lParam);
    case AfxSig_vwp:
      (pWnd->*AfxRestorePmsg<void (CWnd::*)(UINT, CPoint)>(e.pfn))(UINT(wParam), CPoint(lParam));
      return 0;
  }
  return 0;
}

BOOL PreTranslateHook(MSG* pMsg) {
  // From the window up to its top-level window, as the framework's message loop walks.
  for (HWND hWnd = pMsg->hwnd; hWnd;
       hWnd = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr)
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd && pWnd->PreTranslateMessage(pMsg))
      return TRUE;
  return FALSE;
}

const bool g_hooked = (user::SetPreTranslateHook(PreTranslateHook), true);

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = FromHandlePermanent(hWnd);
  if (!pWnd) return ::DefWindowProcW(hWnd, message, wParam, lParam);
  const MSG saved = t_lastSent;
  t_lastSent = MSG{hWnd, message, wParam, lParam, 0, POINT{0, 0}};
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(message, wParam, lParam);
  } catch (CException* e) {
    // As the framework does: an exception a handler lets out (a truncated archive, a file
    // that failed) is reported in a message box and ends that message only.
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
    if (message == WM_CREATE) result = -1;
  }
  t_lastSent = saved;
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
  } else if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &result)) return FALSE;
  } else if (message == WM_NCDESTROY) {
    OnNcDestroy();
  } else {
    const AFX_MSGMAP_ENTRY* e = FindWindowMessage(GetMessageMap(), message);
    if (!e) return FALSE;
    result = Dispatch(this, *e, wParam, lParam);
  }
  if (pResult) *pResult = result;
  return TRUE;
}

// A control's WM_COMMAND goes to the control's own map first (ON_CONTROL_REFLECT); then the
// map of this window looks up the code and id.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  HWND hCtrl = reinterpret_cast<HWND>(lParam);
  if (hCtrl) {
    CWnd* pChild = FromHandlePermanent(hCtrl);
    if (pChild && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, code, id);
  if (!e) return FALSE;
  Dispatch(this, *e, 0, 0);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (!pNMHDR) return FALSE;
  if (CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
      pChild && pChild != this && pChild->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
    return TRUE;
  const AFX_MSGMAP_ENTRY* e =
      FindEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, UINT(pNMHDR->idFrom));
  if (!e) return FALSE;
  if (e->nSig == AfxSig_bNMHDRpl)
    return (this->*AfxRestorePmsg<BOOL (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, pResult);
  (this->*AfxRestorePmsg<void (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, pResult);
  return TRUE;
}

// Reflection: the notification comes back to the control that sent it, at WM_REFLECT_BASE.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    const AFX_MSGMAP_ENTRY* e =
        FindEntry(GetMessageMap(), WM_NOTIFY + WM_REFLECT_BASE, pNMHDR->code, 0);
    if (!e) return FALSE;
    LRESULT ignored = 0;
    LRESULT* result = pResult ? pResult : &ignored;
    if (e->nSig == AfxSig_bNMHDRpl)
      return (this->*AfxRestorePmsg<BOOL (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, result);
    (this->*AfxRestorePmsg<void (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, result);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const AFX_MSGMAP_ENTRY* e =
        FindEntry(GetMessageMap(), WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
    if (!e) return FALSE;
    if (e->nSig == AfxSig_bv) return BOOL(Dispatch(this, *e, 0, 0));
    Dispatch(this, *e, 0, 0);
    return TRUE;
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  return DefWindowProc(t_lastSent.message, t_lastSent.wParam, t_lastSent.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
