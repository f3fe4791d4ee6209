// CMyHtmlView: the web panel's page in a view of its own, without the browser's context menu.
#include "plugin/MyHtmlView.h"

#include "plugin/WebPanel.h"

IMPLEMENT_DYNCREATE(CMyHtmlView, CHtmlView)

CMyHtmlView::CMyHtmlView() {}

CMyHtmlView::~CMyHtmlView() {}

void CMyHtmlView::DoDataExchange(CDataExchange* pDX) { CHtmlView::DoDataExchange(pDX); }

// The base is not called: the view shows the panel's page and nothing else.
void CMyHtmlView::OnInitialUpdate() { Navigate2(GetWebPanelAddress(), 0, NULL, NULL, NULL, 0); }

void CMyHtmlView::OnStatusTextChange(LPCTSTR) {}

BEGIN_MESSAGE_MAP(CMyHtmlView, CHtmlView)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CMyHtmlView::OnRButtonDown(UINT nFlags, CPoint point) {
  CHtmlView::OnRButtonDown(nFlags, point);
}

// Swallowed, so the browser shows no context menu.
void CMyHtmlView::OnRButtonUp(UINT, CPoint) {}
