// The web control in the MFC stand-in: COleVariant, CHtmlView, and what the WebBrowser control
// stand-in offers its backends and tests.
//
// The control is a child window of class "Shell Embedding" made by CWnd::CreateControl with
// CLSID_WebBrowser. Its IWebBrowser2::Navigate sets the window's text to the address, so a
// backend that mirrors windows sees the navigation as a text change: the wx backend loads it in
// a wxWebView; the headless backend loads nothing, and the control keeps a record of its
// addresses for tests. Where no browser exists (webctl::SetBrowserAvailable(false)),
// CreateControl fails as it does for a control that is not installed.
//
//   CWnd wnd;
//   if (wnd.CreateControl(CLSID_WebBrowser, NULL, WS_CHILD | WS_VISIBLE, rect, pParent, id)) {
//     IWebBrowser2* pBrowser = NULL;
//     wnd.GetControlUnknown()->QueryInterface(IID_IWebBrowser2, (void**)&pBrowser);
//     ...
//     pBrowser->Release();
//   }
#pragma once

#include <string>
#include <vector>

#include "afxruntime.h"
#include "afxwin.h"
#include "exdisp.h"
#include "oleauto.h"

// A VARIANT that frees what it holds.
class COleVariant : public VARIANT {
 public:
  COleVariant();                                  // VT_EMPTY
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);  // VT_I4 (also VT_I2, VT_BOOL)
  COleVariant(LPCTSTR lpszSrc);                   // VT_BSTR; NULL gives VT_EMPTY
  COleVariant(const COleVariant& varSrc);
  COleVariant(const VARIANT& varSrc);
  ~COleVariant();
  COleVariant& operator=(const COleVariant& varSrc);

  void Clear();
  operator LPVARIANT() { return this; }
};

// The id of the browser control inside a view.
#define AFX_IDW_PANE_FIRST 0xE900

// A window that shows a web page in a browser control filling it. Stands in for MFC's view of
// the same name without document or frame: a parent creates it with Create, and calls
// OnInitialUpdate itself.
class CHtmlView : public CWnd {
  DECLARE_DYNCREATE(CHtmlView)

 public:
  CHtmlView();
  ~CHtmlView() override;

  // Creates the view and the browser control inside it; FALSE when either fails (no browser).
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Navigates the control; does nothing when there is no control. The flags, target frame,
  // headers and post data are passed on and have no effect in the stand-in.
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = NULL,
                 LPCTSTR lpszHeaders = NULL, LPVOID lpvPostData = NULL, DWORD dwPostDataLen = 0);
  // The address last navigated to, empty before the first.
  CString GetLocationURL() const;

  // Once the view exists; the base does nothing.
  virtual void OnInitialUpdate();
  // Events of the browser: the stand-in's control sends none.
  virtual void OnStatusTextChange(LPCTSTR lpszText);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

  CWnd m_wndBrowser;
  IWebBrowser2* m_pBrowserApp;

  DECLARE_MESSAGE_MAP()
};

// What the stand-in of the WebBrowser control offers beyond the platform.
namespace webctl {

// The window class of the control's window.
extern const WCHAR kControlClass[];

// Whether this machine has a browser; true unless a backend or a test says otherwise.
void SetBrowserAvailable(bool available);
bool BrowserAvailable();

// The addresses that the control in this window was navigated to, oldest first; empty for a
// window that holds no control.
std::vector<std::u16string> Navigations(HWND hwndControl);
// Number of controls that exist (their windows have not been destroyed).
int LiveControls();

// How the controls created from now on fail, so that a host's failure paths can be tried:
// kNone, they work; kNoInterface, the control is made but answers no IWebBrowser2, as a
// control of another kind would; kThrows, CreateControl throws std::bad_alloc before it makes
// anything, as running out of memory there would.
enum class Failure { kNone, kNoInterface, kThrows };
void SetFailure(Failure failure);

}  // namespace webctl
