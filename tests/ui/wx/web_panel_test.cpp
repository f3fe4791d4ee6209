// The web control ("Shell Embedding") becomes a wxWebView where the toolkit has one, and loads
// nothing while navigation is off (as in every test); elsewhere it has no widget.
#include "gui_fixture.h"

#include <wx/webview.h>

#include "main_like_dialog.h"

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcW(h, m, w, l);
}

TEST(WebPanel, AWebViewThatLoadsNothingInTests) {
  GUI_TEST_START();
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = u"Shell Embedding";
  RegisterClassW(&wc);  // 0 when the framework registered it already
  CMainLikeDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_KORVANE, nullptr));
  HWND web =
      CreateWindowExW(0, u"Shell Embedding", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 500, 400,
                      62, dlg.GetSafeHwnd(), reinterpret_cast<HMENU>(0xE900), nullptr, nullptr);
  ASSERT_NE(web, nullptr);
  wxWindow* widget = wxui::WidgetOf(web);
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    EXPECT_EQ(widget, nullptr);
  } else {
    auto* view = dynamic_cast<wxWebView*>(widget);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPosition(), wxPoint(10, 500));
    SetWindowTextW(web, u"http://example.invalid/adver_default.asp");  // what Navigate does
    guitest::Settle(200);
    EXPECT_EQ(view->GetCurrentURL().find("example.invalid"), wxString::npos);
  }
  dlg.DestroyWindow();
  guitest::Settle(100);
}

}  // namespace
