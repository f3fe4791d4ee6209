// COleVariant, run-time classes and CHtmlView: a window that hosts the WebBrowser control.
#include "afxhtml.h"
#include "plain_class.h"

CCmdTarget* CRuntimeClass::CreateObject() const {
  // A class without a factory function cannot be created and yields null.
  return m_pfnCreateObject == nullptr ? nullptr : m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this class itself, so a class counts as derived from itself; a null
  // pBaseClass never matches, because the loop stops before p is null.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

// --- COleVariant -------------------------------------------------------------------------

COleVariant::COleVariant() { VariantInit(this); }

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  switch (vtSrc) {
    case VT_I2:
      vt = VT_I2;
      // VT_I2 keeps only the low 16 bits: 70000 is stored as 4464.
      iVal = SHORT(lSrc);
      break;
    case VT_BOOL:
      vt = VT_BOOL;
      // Any nonzero value becomes VARIANT_TRUE, so 5 and -1 both give the same true value.
      boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:  // the framework takes every other type as a 32-bit integer
      vt = VT_I4;
      lVal = lSrc;
      break;
  }
}

COleVariant::COleVariant(LPCTSTR lpszSrc) {
  VariantInit(this);
  // A null text leaves the variant VT_EMPTY, as does a failed allocation, since vt is set only
  // when bstrVal is non-null.
  if (lpszSrc == nullptr) return;
  bstrVal = SysAllocString(lpszSrc);
  if (bstrVal != nullptr) vt = VT_BSTR;
}

COleVariant::COleVariant(const COleVariant& varSrc)
    : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant::COleVariant(const VARIANT& varSrc) {
  // VariantCopy clears its destination first, so the destination must already hold a valid empty
  // variant.
  VariantInit(this);
  VariantCopy(this, &varSrc);
}

COleVariant::~COleVariant() { VariantClear(this); }

COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
  // VariantCopy frees the old contents of this variant before copying, so no separate Clear is
  // needed.
  VariantCopy(this, &varSrc);
  return *this;
}

void COleVariant::Clear() { VariantClear(this); }

// --- CHtmlView -------------------------------------------------------------------------------

CCmdTarget* PASCAL CHtmlView::CreateObject() { return new CHtmlView; }
// Pairing the name and size with CreateObject lets CRuntimeClass::CreateObject build a fresh
// CHtmlView.
const CRuntimeClass CHtmlView::classCHtmlView = {"CHtmlView", int(sizeof(CHtmlView)),
                                                 &CHtmlView::CreateObject, nullptr};
const CRuntimeClass* CHtmlView::GetRuntimeClass() const { return RUNTIME_CLASS(CHtmlView); }

CHtmlView::CHtmlView() : m_pBrowserApp(nullptr) {}

CHtmlView::~CHtmlView() {
  // The interface is still held here only if OnDestroy never ran, since OnDestroy releases it and
  // sets it to null.
  if (m_pBrowserApp != nullptr) m_pBrowserApp->Release();
}

BEGIN_MESSAGE_MAP(CHtmlView, CWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// The class a view gets when its creator names none.
const WCHAR kViewClass[] = u"AfxHtmlView";

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Without a class name the view uses a registered plain class, so a caller only needs the title,
  // style, rect and parent.
  if (lpszClassName == nullptr) lpszClassName = AfxRegisterPlainClass(kViewClass);
  if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID)) return FALSE;
  CRect rectClient;
  GetClientRect(&rectClient);
  // The browser control is created to fill the client rect of the new window; if that fails, the
  // window is destroyed so no view without a browser remains.
  if (!m_wndBrowser.CreateControl(CLSID_WebBrowser, lpszWindowName, WS_VISIBLE | WS_CHILD,
                                  rectClient, this, AFX_IDW_PANE_FIRST)) {
    DestroyWindow();
    return FALSE;
  }
  IUnknown* pUnknown = m_wndBrowser.GetControlUnknown();
  // A missing control or a failed QueryInterface also destroys the window; m_pBrowserApp is set to
  // null so the destructor and OnDestroy never release a pointer that was not obtained.
  if (pUnknown == nullptr || FAILED(pUnknown->QueryInterface(
                                 IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowserApp)))) {
    m_pBrowserApp = nullptr;
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                          LPCTSTR lpszHeaders, LPVOID, DWORD) {
  // Before Create succeeds, or when no URL is given, navigation silently does nothing.
  if (m_pBrowserApp == nullptr || lpszURL == nullptr) return;
  BSTR bstrURL = SysAllocString(lpszURL);
  // The flags go as VT_I4, and a null target frame or null headers become empty variants.
  COleVariant varFlags(LONG(dwFlags), VT_I4);
  COleVariant varTargetFrame(lpszTargetFrameName);
  COleVariant varHeaders(lpszHeaders);
  m_pBrowserApp->Navigate(bstrURL, &varFlags, &varTargetFrame, nullptr, &varHeaders);
  // Navigate only borrows the URL string, so it is freed here once the call returns.
  SysFreeString(bstrURL);
}

CString CHtmlView::GetLocationURL() const {
  // The location is the last navigation the control recorded; with none, an empty string.
  std::vector<std::u16string> navigations = webctl::Navigations(m_wndBrowser.m_hWnd);
  return navigations.empty() ? CString() : CString(navigations.back().c_str());
}

void CHtmlView::OnInitialUpdate() {}

void CHtmlView::OnStatusTextChange(LPCTSTR) {}

void CHtmlView::DoDataExchange(CDataExchange* pDX) { CWnd::DoDataExchange(pDX); }

// The control fills the view.
void CHtmlView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the control exists, so the move is skipped while it has no window.
  if (m_wndBrowser.m_hWnd != nullptr) m_wndBrowser.MoveWindow(0, 0, cx, cy);
}

void CHtmlView::OnDestroy() {
  if (m_pBrowserApp != nullptr) {
    // Releasing here and setting the pointer to null keeps the destructor from releasing the same
    // interface a second time.
    m_pBrowserApp->Release();
    m_pBrowserApp = nullptr;
  }
  CWnd::OnDestroy();
}
