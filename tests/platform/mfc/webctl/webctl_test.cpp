// The WebBrowser control stand-in: creation through CWnd::CreateControl, its interface,
// navigation recorded and shown as the window's text, a machine without a browser, lifetime.
#include <gtest/gtest.h>

#include "afxhtml.h"
#include "user_model.h"

namespace {

// The string is sized from GetWindowTextLengthW, and the extra unit passed to GetWindowTextW is
// the string's own terminator slot, so the text fills it without resizing.
std::u16string Text(HWND hwnd) {
  std::u16string text(GetWindowTextLengthW(hwnd), u'\0');
  GetWindowTextW(hwnd, text.data(), int(text.size()) + 1);
  return text;
}

class WebControl : public ::testing::Test {
 protected:
  // Each test starts with a browser available and a popup host window for the control.
  void SetUp() override {
    webctl::SetBrowserAvailable(true);
    ASSERT_TRUE(parent.CreateEx(0, u"Static", u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                nullptr, 0));
  }
  // The control is destroyed before its parent, and both global switches, availability and failure
  // mode, are reset so later tests start clean. Zero live controls must remain afterwards.
  void TearDown() override {
    if (control.m_hWnd) control.DestroyWindow();
    if (parent.m_hWnd) parent.DestroyWindow();
    webctl::SetBrowserAvailable(true);
    webctl::SetFailure(webctl::Failure::kNone);
    EXPECT_EQ(webctl::LiveControls(), 0);
  }
  // The default CLSID is the WebBrowser one; a test passes another CLSID to see creation refused.
  // The control becomes child 0xE900 of the host.
  BOOL CreateBrowser(const CLSID& clsid = CLSID_WebBrowser) {
    return control.CreateControl(clsid, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                 CRect(0, 0, 400, 300), &parent, 0xE900);
  }
  // Returns nullptr on failure. A success came from QueryInterface, which adds a reference, so
  // each caller releases the pointer.
  IWebBrowser2* QueryBrowser() {
    IWebBrowser2* pBrowser = nullptr;
    IUnknown* pUnknown = control.GetControlUnknown();
    EXPECT_NE(pUnknown, nullptr);
    if (pUnknown) {
      EXPECT_EQ(pUnknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pBrowser)),
                S_OK);
    }
    return pBrowser;
  }

  CWnd parent, control;
};

// The control is a real child window: it has its own class name, the given parent, id and style
// bits, and counts as one live control.
TEST_F(WebControl, IsAChildWindowOfItsOwnClass) {
  ASSERT_TRUE(CreateBrowser());
  EXPECT_EQ(user::ClassName(control.m_hWnd), u"Shell Embedding");
  EXPECT_EQ(::GetParent(control.m_hWnd), parent.m_hWnd);
  EXPECT_EQ(::GetDlgCtrlID(control.m_hWnd), 0xE900);
  EXPECT_EQ(control.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_BORDER),
            DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER));
  EXPECT_EQ(webctl::LiveControls(), 1);
}

// An interface the control lacks gives E_NOINTERFACE and nulls the out pointer. A null out pointer
// gives E_POINTER. IUnknown succeeds and adds a reference that must be released.
TEST_F(WebControl, AnswersOnlyItsOwnInterfaces) {
  ASSERT_TRUE(CreateBrowser());
  IUnknown* pUnknown = control.GetControlUnknown();
  ASSERT_NE(pUnknown, nullptr);
  const IID other = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  // Starting from a non-null value proves that the failed query writes null.
  void* p = reinterpret_cast<void*>(0xdeadbeef);
  EXPECT_EQ(pUnknown->QueryInterface(other, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(pUnknown->QueryInterface(IID_IWebBrowser2, nullptr), E_POINTER);
  IUnknown* pSame = nullptr;
  ASSERT_EQ(pUnknown->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pSame)), S_OK);
  pSame->Release();
}

// A CLSID other than the browser's is refused, and nothing is left behind: no handle, no IUnknown
// and no child window.
TEST_F(WebControl, OtherControlsAreNotInstalled) {
  const CLSID other = {0x11111111, 0x2222, 0x3333, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_FALSE(CreateBrowser(other));
  EXPECT_EQ(control.m_hWnd, nullptr);
  EXPECT_EQ(control.GetControlUnknown(), nullptr);
  EXPECT_TRUE(user::Children(parent.m_hWnd).empty());
}

TEST_F(WebControl, WithoutABrowserNothingIsCreated) {
  webctl::SetBrowserAvailable(false);
  EXPECT_FALSE(CreateBrowser());
  EXPECT_EQ(control.m_hWnd, nullptr);
  EXPECT_TRUE(user::Children(parent.m_hWnd).empty());
}

// kNoInterface lets creation succeed but refuses IWebBrowser2. kThrows makes creation throw
// std::bad_alloc and still leaves no window or child under the parent.
TEST_F(WebControl, FailsAsAskedForItsHostsFailurePaths) {
  webctl::SetFailure(webctl::Failure::kNoInterface);
  ASSERT_TRUE(CreateBrowser());
  IUnknown* pUnknown = control.GetControlUnknown();
  ASSERT_NE(pUnknown, nullptr);
  void* p = reinterpret_cast<void*>(0xdeadbeef);
  EXPECT_EQ(pUnknown->QueryInterface(IID_IWebBrowser2, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  control.DestroyWindow();

  webctl::SetFailure(webctl::Failure::kThrows);
  EXPECT_THROW(CreateBrowser(), std::bad_alloc);
  EXPECT_EQ(control.m_hWnd, nullptr);
  EXPECT_TRUE(user::Children(parent.m_hWnd).empty());
}

// A successful Navigate records the URL and also sets it as the control's window text. A null URL
// returns E_INVALIDARG and records nothing.
TEST_F(WebControl, NavigationIsRecordedAndShownAsTheText) {
  ASSERT_TRUE(CreateBrowser());
  IWebBrowser2* pBrowser = QueryBrowser();
  ASSERT_NE(pBrowser, nullptr);
  BSTR bstr = SysAllocString(u"https://korvane.example/adver_default.asp");
  COleVariant flags(0, VT_I4), frame(u""), headers(u"");
  EXPECT_EQ(pBrowser->Navigate(bstr, &flags, &frame, nullptr, &headers), S_OK);
  SysFreeString(bstr);
  EXPECT_EQ(webctl::Navigations(control.m_hWnd),
            std::vector<std::u16string>{u"https://korvane.example/adver_default.asp"});
  EXPECT_EQ(Text(control.m_hWnd), u"https://korvane.example/adver_default.asp");
  EXPECT_EQ(pBrowser->Navigate(nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(webctl::Navigations(control.m_hWnd).size(), 1u);
  pBrowser->Release();
}

// The COM reference stays usable after the window is gone. The record for the old handle is
// cleared, and Navigate then fails with E_FAIL instead of acting.
TEST_F(WebControl, AReferenceMayOutliveTheWindow) {
  ASSERT_TRUE(CreateBrowser());
  IWebBrowser2* pBrowser = QueryBrowser();
  ASSERT_NE(pBrowser, nullptr);
  HWND hwnd = control.m_hWnd;
  control.DestroyWindow();
  EXPECT_EQ(webctl::LiveControls(), 0);
  EXPECT_TRUE(webctl::Navigations(hwnd).empty());
  BSTR bstr = SysAllocString(u"https://korvane.example/");
  EXPECT_EQ(pBrowser->Navigate(bstr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  SysFreeString(bstr);
  pBrowser->Release();  // the last reference: the control goes (a leak shows under ASan)
}

// Destroying the parent destroys the child control too, and the CWnd is detached from it.
TEST_F(WebControl, GoesWithItsParent) {
  ASSERT_TRUE(CreateBrowser());
  parent.DestroyWindow();
  EXPECT_EQ(control.m_hWnd, nullptr);
  EXPECT_EQ(webctl::LiveControls(), 0);
}

// A CWnd that already holds a control cannot create a second one, so the live count stays at 1.
TEST_F(WebControl, OneWindowPerObject) {
  ASSERT_TRUE(CreateBrowser());
  EXPECT_FALSE(CreateBrowser());
  EXPECT_EQ(webctl::LiveControls(), 1);
}

// The default variant is VT_EMPTY, and a (value, VT_I4) pair stores a long. Text becomes a
// VT_BSTR. A copy gets its own BSTR, so clearing the original leaves the copy intact. Null text
// gives VT_EMPTY, and assigning from a number changes the type to VT_I4.
TEST(OleVariant, HoldsWhatItWasGiven) {
  COleVariant empty;
  EXPECT_EQ(empty.vt, VT_EMPTY);
  COleVariant number(7, VT_I4);
  EXPECT_EQ(number.vt, VT_I4);
  EXPECT_EQ(number.lVal, 7);
  COleVariant text(u"frame");
  ASSERT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(text.bstrVal), u"frame");
  COleVariant copy(text);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  text.Clear();
  EXPECT_EQ(text.vt, VT_EMPTY);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"frame");
  COleVariant none(static_cast<LPCTSTR>(nullptr));
  EXPECT_EQ(none.vt, VT_EMPTY);
  copy = number;
  EXPECT_EQ(copy.vt, VT_I4);
}

}  // namespace
