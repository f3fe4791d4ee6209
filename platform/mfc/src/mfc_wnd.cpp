// CWnd: handle maps, attaching and subclassing, creation, destruction and the plain wrappers.
#include <memory>
#include <unordered_map>

#include "afxcmn.h"
#include "user_model.h"

namespace {

// Maps each handle to the object attached to it with Attach. The map does not own those objects. A
// handle has at most one entry, because Attach refuses a handle already present. It is a
// function-local static, so it exists before any static initialiser uses it.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}
// The last lookup, as most messages go to the window that got the one before.
struct {
  // Only hits are cached here. Attach and Detach reset the pair, so a stale object is never
  // returned once a handle changes owner.
  HWND hWnd = nullptr;
  CWnd* pWnd = nullptr;
} g_lastPermanent;

// Owns the temporary objects FromHandle makes for windows no object is attached to. Each one lives
// until its window is destroyed or an object attaches to it.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
  static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

// A temporary object of the class the window's class calls for, so that the framework's
// usual casts ((CComboBox*)GetDlgItem(id)) name the object's real type.
std::unique_ptr<CWnd> MakeTemporary(HWND hWnd) {
  // Matching is exact and case-sensitive, so a class registered as "button" gets a plain CWnd.
  // These literals must stay equal to the WC_ names in commctrl.h.
  const std::u16string cls = user::ClassName(hWnd);
  if (cls == u"Button") return std::make_unique<CButton>();
  if (cls == u"Edit") return std::make_unique<CEdit>();
  if (cls == u"ComboBox") return std::make_unique<CComboBox>();
  if (cls == u"Static") return std::make_unique<CStatic>();
  if (cls == u"SysListView32") return std::make_unique<CListCtrl>();
  if (cls == u"SysHeader32") return std::make_unique<CHeaderCtrl>();
  return std::make_unique<CWnd>();
}

// Drops the temporary for a destroyed or newly attached window. FromHandle then never hands out an
// object for a dead handle, nor a second object for one window.
void ForgetWindow(HWND hWnd) {
  auto& temps = TemporaryMap();
  if (auto it = temps.find(hWnd); it != temps.end()) {
    // The object is moved out before the erase, so the map entry is gone before the object dies.
    // Clearing its m_hWnd makes ~CWnd skip both DestroyWindow and Detach, leaving the window and
    // the permanent map untouched.
    std::unique_ptr<CWnd> gone = std::move(it->second);
    temps.erase(it);
    gone->m_hWnd = nullptr;
  }
}

// Holds the object waiting for the next window created on this thread. It is thread-local, so
// creations on two threads cannot swap objects.
thread_local CWnd* t_pWndInit = nullptr;

// The object and the hook are cleared before subclassing. Windows made while the new one is set
// up, such as children created from its WM_CREATE, therefore do not reach this object. Only the
// first window after HookWindowCreate is taken.
void CreationHook(HWND hWnd, void*) {
  CWnd* pWnd = t_pWndInit;
  if (!pWnd) return;
  t_pWndInit = nullptr;
  user::SetCreationHook(nullptr, nullptr);
  pWnd->SubclassWindow(hWnd);
}

// Registers ForgetWindow during static initialisation. The comma expression only gives the
// constant a value.
const bool g_observing = (user::AddDestroyObserver(ForgetWindow), true);

}  // namespace

void AfxThrowUserException() { throw CUserException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }

CWnd::CWnd() = default;

// An object that dies with its window still alive takes the window along, as the framework does.
CWnd::~CWnd() {
  // A window attached here is destroyed through DestroyWindow. The second test still releases a
  // handle the object holds without owning it, or one left set when destruction did not detach.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  // A null handle never matches the cache, so it falls through to the map and comes back null.
  if (hWnd && hWnd == g_lastPermanent.hWnd) return g_lastPermanent.pWnd;
  auto& map = PermanentMap();
  auto it = map.find(hWnd);
  if (it == map.end()) return nullptr;
  g_lastPermanent = {hWnd, it->second};
  return it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  // Dead handles get no object. An attached object wins over a temporary. A temporary is made once
  // per handle and reused, so two calls for the same handle return the same pointer.
  if (!hWnd || !::IsWindow(hWnd)) return nullptr;
  if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
  auto& temp = TemporaryMap()[hWnd];
  if (!temp) {
    temp = MakeTemporary(hWnd);
    temp->m_hWnd = hWnd;
  }
  return temp.get();
}

BOOL CWnd::Attach(HWND hWnd) {
  // Fails on a null handle, when this object already has a window, or when another object is
  // attached to the handle.
  if (!hWnd || m_hWnd || FromHandlePermanent(hWnd)) return FALSE;
  ForgetWindow(hWnd);
  m_hWnd = hWnd;
  PermanentMap()[hWnd] = this;
  g_lastPermanent = {};
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd && FromHandlePermanent(hWnd) == this) PermanentMap().erase(hWnd);
  g_lastPermanent = {};
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // When Attach fails, the window procedure is left untouched.
  if (!Attach(hWnd)) return FALSE;
  WNDPROC old = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window already running AfxWndProc keeps m_pfnSuper empty. Its DefWindowProc then goes to
  // DefWindowProcW instead of calling AfxWndProc on itself without end.
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  // A null parent, or no child with that id, gives FALSE.
  HWND hWnd = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
  return hWnd && SubclassWindow(hWnd);
}

HWND CWnd::UnsubclassWindow() {
  // Only a procedure saved by SubclassWindow is put back. Detach then clears the object and
  // returns the handle.
  if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::HookWindowCreate() {
  t_pWndInit = this;
  user::SetCreationHook(CreationHook, nullptr);
}

void CWnd::UnhookWindowCreate() {
  t_pWndInit = nullptr;
  user::SetCreationHook(nullptr, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // The hook must be set before CreateWindowExW, because it attaches this object from inside that
  // call. Unhooking afterwards also clears the hook when creation failed before it ran.
  HookWindowCreate();
  HWND hWnd = ::CreateWindowExW(
      dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
      rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
      reinterpret_cast<HMENU>(UINT_PTR(nID)), AfxGetInstanceHandle(), lpParam);
  UnhookWindowCreate();
  // Success needs both a window and the hook having attached it to this object.
  return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
  // WS_CHILD is always added, so Create makes child windows only.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hWnd = m_hWnd;
  // An object not attached permanently gives up its handle first, since WM_NCDESTROY will not
  // reach it to detach.
  if (FromHandlePermanent(hWnd) != this) {
    // Not ours to route: destroy and let go.
    m_hWnd = nullptr;
    return ::DestroyWindow(hWnd);
  }
  return ::DestroyWindow(hWnd);
}

void CWnd::OnNcDestroy() {
  // The handle and the old procedure are read before Detach clears m_hWnd. This lets the old
  // procedure still see WM_NCDESTROY after the object has let go.
  HWND hWnd = m_hWnd;
  WNDPROC super = m_pfnSuper;
  Detach();
  m_pfnSuper = nullptr;
  if (super) ::CallWindowProcW(super, hWnd, WM_NCDESTROY, 0, 0);
  PostNcDestroy();  // may delete this
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  // Returns FALSE when no bit changes, for example when the same bit is both removed and added.
  // The third argument is ignored.
  DWORD style = GetStyle(), changed = (style & ~dwRemove) | dwAdd;
  if (changed == style) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, LONG(changed));
  return TRUE;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // The string is emptied first, so a missing item yields an empty string and 0.
  rString.Empty();
  if (CWnd* pItem = GetDlgItem(nID)) pItem->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  LPWSTR buffer = rString.GetBuffer(length);
  // The count passed includes the terminating null. ReleaseBuffer takes the count actually copied,
  // which can be shorter than the length asked for first.
  const int copied = ::GetWindowTextW(m_hWnd, buffer, length + 1);
  rString.ReleaseBuffer(copied);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        nFlags);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  // Centres over the alternate owner, else the parent. If neither exists, is dead or is minimised,
  // a fixed 1920x1080 area is used: a 400x300 window then goes to (760, 390).
  HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area{0, 0, 1920, 1080};
  if (hCenter && ::IsWindow(hCenter) && !::IsIconic(hCenter)) ::GetWindowRect(hCenter, &area);
  RECT mine{};
  ::GetWindowRect(m_hWnd, &mine);
  const int width = mine.right - mine.left, height = mine.bottom - mine.top;
  POINT at{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
  // Child windows are placed in their parent's client coordinates, so the screen point is
  // converted first.
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  // The active window owns the box, and a null caption leaves the title to the system.
  return ::MessageBoxW(::GetActiveWindow(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  WCHAR text[1024];
  // Loads up to 1023 units plus the null. A missing string returns 0 without showing anything.
  if (!::LoadStringW(AfxGetResourceHandle(), nIDPrompt, text, 1024)) return 0;
  return AfxMessageBox(text, nType);
}

namespace {
HINSTANCE& ResourceHandle() {
  // Starts as the executable's module and is shared by all callers. AfxSetResourceHandle changes
  // where strings are loaded from, but not AfxGetInstanceHandle, which CreateEx passes to
  // CreateWindowExW.
  static HINSTANCE handle = ::GetModuleHandleW(nullptr);
  return handle;
}
}  // namespace

HINSTANCE AfxGetResourceHandle() { return ResourceHandle(); }
void AfxSetResourceHandle(HINSTANCE hInstResource) { ResourceHandle() = hInstResource; }
HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }
