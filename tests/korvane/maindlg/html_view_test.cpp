// CMyHtmlView: made by the framework from its run-time class, it shows the web panel's page.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/MyHtmlView.h"
#include "plugin/WebPanel.h"

namespace {

TEST(MyHtmlView, MadeFromItsRuntimeClassShowsThePanelsPage) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, u"Static", u"frame", WS_POPUP, CRect(0, 0, 640, 480), nullptr, 0));
  const CRuntimeClass* pClass = RUNTIME_CLASS(CMyHtmlView);
  EXPECT_STREQ(pClass->m_lpszClassName, "CMyHtmlView");
  EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CHtmlView)));
  std::unique_ptr<CCmdTarget> pObject(pClass->CreateObject());
  auto* pView = dynamic_cast<CMyHtmlView*>(pObject.get());
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetRuntimeClass(), pClass);

  ASSERT_TRUE(
      pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &frame, 1));
  pView->OnInitialUpdate();
  EXPECT_EQ(pView->GetLocationURL(), GetWebPanelAddress());
  pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(3, 4));
  pView->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
  pView->DestroyWindow();
  frame.DestroyWindow();
}

TEST(MyHtmlView, MapHasTheTwoRightButtonEntries) {
  struct Probe : CMyHtmlView {
    static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
  };
  const AFX_MSGMAP_ENTRY* e = Probe::Map()->lpEntries;
  ASSERT_EQ(e[0].nMessage, UINT(WM_RBUTTONDOWN));
  ASSERT_EQ(e[1].nMessage, UINT(WM_RBUTTONUP));
  EXPECT_EQ(e[2].nSig, UINT_PTR(AfxSig_end));
}

// A view of the given class that notes the right-button messages reaching default processing.
template <class View>
struct RecordingView : View {
  std::vector<UINT> defaults;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) defaults.push_back(message);
    return View::DefWindowProc(message, wParam, lParam);
  }
};

// The right button: its press goes on to the default processing, its release is swallowed, so
// the browser shows no menu of its own. A view without these entries passes both on.
TEST(MyHtmlView, RightButtonPressGoesOnAndReleaseIsSwallowed) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, u"Static", u"frame", WS_POPUP, CRect(0, 0, 640, 480), nullptr, 0));
  RecordingView<CMyHtmlView> view;
  RecordingView<CHtmlView> base;
  ASSERT_TRUE(
      view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &frame, 1));
  ASSERT_TRUE(
      base.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &frame, 2));
  for (CWnd* pView : {static_cast<CWnd*>(&view), static_cast<CWnd*>(&base)}) {
    pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(3, 4));
    pView->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
  }
  EXPECT_EQ(view.defaults, (std::vector<UINT>{WM_RBUTTONDOWN}));
  EXPECT_EQ(base.defaults, (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
  view.DestroyWindow();
  base.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
