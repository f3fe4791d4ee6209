// CKorvaneDlg: the web panel, a WebBrowser control along the bottom of the client area.
#include "plugin/KorvaneDlg.h"

#include "plugin/WebPanel.h"

// Without a browser, or with a control that is no browser, the dialog simply has no panel;
// nothing is reported.
void CKorvaneDlg::CreateWebPanel() {
  CRect rectClient;
  GetClientRect(&rectClient);
  try {
    if (!m_wndBrowser.CreateControl(CLSID_WebBrowser, NULL, WS_VISIBLE | WS_CHILD | WS_BORDER,
                                    rectClient, this, IDC_WEB_BROWSER))
      return;
    LPUNKNOWN lpUnknown = m_wndBrowser.GetControlUnknown();
    HRESULT hr = lpUnknown == NULL ? E_NOINTERFACE
                                   : lpUnknown->QueryInterface(
                                         IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowser));
    if (!SUCCEEDED(hr)) {
      m_pBrowser = NULL;
      m_wndBrowser.DestroyWindow();
    }
  } catch (...) {
  }
}

// The panel's margin from the left, right and bottom edges, and its height, in pixels.
constexpr int kWebPanelMargin = 10;
constexpr int kWebPanelHeight = 62;

// One navigation per opening.
void CKorvaneDlg::PlaceWebPanel() {
  if (m_pBrowser == NULL) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  m_wndBrowser.SetWindowPos(&CWnd::wndTop, rectClient.left + kWebPanelMargin,
                            rectClient.bottom - kWebPanelHeight - kWebPanelMargin,
                            rectClient.Width() - 2 * kWebPanelMargin, kWebPanelHeight,
                            SWP_FRAMECHANGED);

  CString strAddress = GetWebPanelAddress();
  BSTR bstrAddress = strAddress.AllocSysString();
  COleVariant varFlags(0L, VT_I4);
  COleVariant varTargetFrame(_T(""));
  COleVariant varHeaders(_T(""));
  m_pBrowser->Navigate(bstrAddress, &varFlags, &varTargetFrame, NULL, &varHeaders);
  SysFreeString(bstrAddress);
}

// The dialog holds one reference to the browser from the interface query; it goes with the
// dialog, so the control is freed once its window is gone too.
void CKorvaneDlg::ReleaseWebPanel() {
  if (m_pBrowser != NULL) {
    m_pBrowser->Release();
    m_pBrowser = NULL;
  }
}
