// CHtmlView: a view that hosts the browser control, navigates it and keeps it filling the view;
// run-time classes and the right mouse button messages of its map.
#include <gtest/gtest.h>

#include "afxhtml.h"
#include "user_model.h"

namespace {

// This view records WM_RBUTTONUP through its own message map. DECLARE_DYNCREATE and
// IMPLEMENT_DYNCREATE make it creatable by run-time class.
class CRecordingView : public CHtmlView {
  DECLARE_DYNCREATE(CRecordingView)

 public:
  // Counts the WM_RBUTTONUP messages the map delivered.
  int m_nRightUps = 0;

 protected:
  // ON_WM_RBUTTONUP in the map below routes the message here, and point carries the coordinates
  // from lParam as signed values.
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point) {
    ++m_nRightUps;
    m_ptLast = point;
  }

 public:
  CPoint m_ptLast;
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRecordingView, CHtmlView)

BEGIN_MESSAGE_MAP(CRecordingView, CHtmlView)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

class HtmlView : public ::testing::Test {
 protected:
  // Each test's view is a child of this popup parent, and a browser is made available first so
  // that the control can be created.
  void SetUp() override {
    webctl::SetBrowserAvailable(true);
    ASSERT_TRUE(parent.CreateEx(0, u"Static", u"frame", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 640, 480), nullptr, 0));
  }
  // Availability is restored for the next test. Requiring zero live controls catches any view
  // whose destruction left its browser control behind.
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
    webctl::SetBrowserAvailable(true);
    EXPECT_EQ(webctl::LiveControls(), 0);
  }
  CWnd parent;
};

// The location is empty until a navigation. After Navigate2 it reports the URL, and the control,
// found as the child with id AFX_IDW_PANE_FIRST, has recorded exactly one navigation.
TEST_F(HtmlView, NavigatesItsControl) {
  CHtmlView view;
  ASSERT_TRUE(
      view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  EXPECT_EQ(view.GetLocationURL(), CString());
  view.Navigate2(u"https://korvane.example/adver_default.asp");
  EXPECT_EQ(view.GetLocationURL(), CString(u"https://korvane.example/adver_default.asp"));
  HWND control = ::GetDlgItem(view.m_hWnd, AFX_IDW_PANE_FIRST);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(webctl::Navigations(control).size(), 1u);
  view.DestroyWindow();
}

// Resizing the view resizes the hosted control to the view's whole new client area, 500 by 250.
TEST_F(HtmlView, ControlFillsTheView) {
  CHtmlView view;
  ASSERT_TRUE(
      view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  view.MoveWindow(0, 0, 500, 250);
  CRect rect;
  ::GetClientRect(::GetDlgItem(view.m_hWnd, AFX_IDW_PANE_FIRST), &rect);
  EXPECT_EQ(rect.Width(), 500);
  EXPECT_EQ(rect.Height(), 250);
  view.DestroyWindow();
}

// Without a browser, Create fails, leaves no handle and no child under the parent, and a later
// Navigate2 does nothing.
TEST_F(HtmlView, WithoutABrowserThereIsNoView) {
  webctl::SetBrowserAvailable(false);
  CHtmlView view;
  EXPECT_FALSE(
      view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  EXPECT_EQ(view.m_hWnd, nullptr);
  view.Navigate2(u"https://korvane.example/");  // harmless without a control
  EXPECT_TRUE(user::Children(parent.m_hWnd).empty());
}

// IsDerivedFrom holds in one direction only. CreateObject builds the most derived class, whose
// GetRuntimeClass returns the same CRuntimeClass pointer.
TEST_F(HtmlView, RuntimeClassMakesTheRightObject) {
  const CRuntimeClass* pClass = RUNTIME_CLASS(CRecordingView);
  EXPECT_STREQ(pClass->m_lpszClassName, "CRecordingView");
  EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CHtmlView)));
  EXPECT_FALSE(RUNTIME_CLASS(CHtmlView)->IsDerivedFrom(pClass));
  CCmdTarget* pObject = pClass->CreateObject();
  auto* pView = dynamic_cast<CRecordingView*>(pObject);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetRuntimeClass(), pClass);
  delete pObject;
}

TEST_F(HtmlView, RightButtonReachesTheMap) {
  CRecordingView view;
  ASSERT_TRUE(
      view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  // The map has no entry for WM_RBUTTONUP's partner message, so it must not touch the counter.
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 6));  // default processing
  view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(-3, 7));
  EXPECT_EQ(view.m_nRightUps, 1);
  // MAKELPARAM(-3, 7) packs x = -3, and the handler receives it back as a negative coordinate.
  EXPECT_EQ(view.m_ptLast, CPoint(-3, 7));
  view.DestroyWindow();
}

}  // namespace
