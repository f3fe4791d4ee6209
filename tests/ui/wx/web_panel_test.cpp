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
    // A load would name its address at once.
    guitest::Idle();
    EXPECT_EQ(view->GetCurrentURL().find("example.invalid"), wxString::npos);
  }
  dlg.DestroyWindow();
  guitest::Idle();
}

// A page that cannot be had (here an address no resolver knows) leaves the panel empty: the
// engine's own error page, with the resolver's words, is never what the person sees.
TEST(WebPanel, APageThatCannotBeLoadedShowsNothing) {
  GUI_TEST_START();
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view";
  wxui::Install(wxui::Options{.webView = true, .navigate = true});
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = u"Shell Embedding";
  RegisterClassW(&wc);
  CMainLikeDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_KORVANE, nullptr));
  HWND web =
      CreateWindowExW(0, u"Shell Embedding", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 500, 400,
                      62, dlg.GetSafeHwnd(), reinterpret_cast<HMENU>(0xE900), nullptr, nullptr);
  auto* view = dynamic_cast<wxWebView*>(wxui::WidgetOf(web));
  ASSERT_NE(view, nullptr);
  int failures = 0, loadedAfterAFailure = 0;
  view->Bind(wxEVT_WEBVIEW_ERROR, [&](wxWebViewEvent& e) {
    ++failures;
    e.Skip();
  });
  view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& e) {
    if (failures) ++loadedAfterAFailure;
    e.Skip();
  });
  SetWindowTextW(web, u"https://korvane.invalid/adver_default.asp");
  ASSERT_TRUE(guitest::WaitFor([&] { return failures > 0; }, 60000));
  // The engine loads a page of its own in the failed one's place, naming the failure; what is
  // shown once loading has ended holds no text.
  auto empty = [&] {
    const wxString source = view->GetPageSource();
    return !view->IsBusy() && loadedAfterAFailure > 0 && !source.Contains("korvane.invalid") &&
           !source.Contains("rror");
  };
  EXPECT_TRUE(guitest::WaitFor(empty, 20000)) << view->GetPageSource();
  dlg.DestroyWindow();
  wxui::Install(wxui::Options{.webView = true, .navigate = false});
}

}  // namespace
