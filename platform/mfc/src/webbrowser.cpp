// The WebBrowser control stand-in: CWnd::CreateControl, the control object behind
// IWebBrowser2, and the record of its navigations.
#include <map>
#include <new>

#include "afxhtml.h"
#include "plain_class.h"
#include "user_model.h"

const CLSID CLSID_WebBrowser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
const IID IID_IWebBrowser2 = {
    0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

const CWnd CWnd::wndTop;

namespace webctl {

const WCHAR kControlClass[] = u"Shell Embedding";

namespace {

bool g_browserAvailable = true;
Failure g_failure = Failure::kNone;

// One control per window. The window holds one reference (the control site's) and gives it
// up when it is destroyed; a holder of another reference may outlive the window, and then
// navigates nowhere.
class WebBrowserControl final : public IWebBrowser2 {
 public:
  WebBrowserControl(HWND hwnd, bool bBrowser) : m_hWnd(hwnd), m_bBrowser(bBrowser) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || (m_bBrowser && IsEqualGUID(riid, IID_IWebBrowser2))) {
      *ppvObject = static_cast<IWebBrowser2*>(this);
      AddRef();
      return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_nRefs; }
  ULONG Release() override {
    const ULONG nRefs = --m_nRefs;
    if (nRefs == 0) delete this;
    return nRefs;
  }

  // The address becomes the window's text: a backend that mirrors windows loads it from
  // there (wx), the headless one loads nothing. Either way it is recorded.
  HRESULT Navigate(BSTR URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    if (URL == nullptr || SysStringLen(URL) == 0) return E_INVALIDARG;
    if (m_hWnd == nullptr) return E_FAIL;
    std::u16string address(URL, SysStringLen(URL));
    m_navigations.push_back(address);
    ::SetWindowTextW(m_hWnd, address.c_str());
    return S_OK;
  }

  void WindowGone() { m_hWnd = nullptr; }
  const std::vector<std::u16string>& Navigations() const { return m_navigations; }

 private:
  ~WebBrowserControl() = default;
  HWND m_hWnd;
  const bool m_bBrowser;
  ULONG m_nRefs = 1;
  std::vector<std::u16string> m_navigations;
};

std::map<HWND, WebBrowserControl*>& Controls() {
  static std::map<HWND, WebBrowserControl*> controls;
  return controls;
}

void OnWindowDestroyed(HWND hwnd) {
  auto it = Controls().find(hwnd);
  if (it == Controls().end()) return;
  WebBrowserControl* control = it->second;
  Controls().erase(it);
  control->WindowGone();
  control->Release();
}

void WatchDestruction() {
  static const bool watching = [] {
    user::AddDestroyObserver(OnWindowDestroyed);
    return true;
  }();
  (void)watching;
}

}  // namespace

void SetBrowserAvailable(bool available) { g_browserAvailable = available; }
void SetFailure(Failure failure) { g_failure = failure; }
bool BrowserAvailable() { return g_browserAvailable; }

std::vector<std::u16string> Navigations(HWND hwndControl) {
  auto it = Controls().find(hwndControl);
  return it == Controls().end() ? std::vector<std::u16string>{} : it->second->Navigations();
}

int LiveControls() { return int(Controls().size()); }

}  // namespace webctl

// The WebBrowser is the only control this stand-in hosts; any other class id fails as a
// control that is not installed does, and so does the WebBrowser on a machine without one.
BOOL CWnd::CreateControl(const _GUID& clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID, CFile*, BOOL, WCHAR*) {
  if (!IsEqualGUID(clsid, CLSID_WebBrowser) || !webctl::BrowserAvailable()) return FALSE;
  if (m_hWnd != nullptr) return FALSE;  // one window per object
  if (webctl::g_failure == webctl::Failure::kThrows) throw std::bad_alloc();
  webctl::WatchDestruction();
  if (!CreateEx(0, AfxRegisterPlainClass(webctl::kControlClass), lpszWindowName, dwStyle, rect,
                pParentWnd, nID))
    return FALSE;
  const bool bBrowser = webctl::g_failure != webctl::Failure::kNoInterface;
  webctl::Controls()[m_hWnd] = new webctl::WebBrowserControl(m_hWnd, bBrowser);
  return TRUE;
}

IUnknown* CWnd::GetControlUnknown() {
  auto it = webctl::Controls().find(m_hWnd);
  return it == webctl::Controls().end() ? nullptr : static_cast<IWebBrowser2*>(it->second);
}
