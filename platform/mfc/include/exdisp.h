// The WebBrowser control's interface, as far as a host of the control calls it.
#pragma once

#include "oleauto.h"

extern const CLSID CLSID_WebBrowser;  // 8856F961-340A-11D0-A96B-00C04FD705A2
extern const IID IID_IWebBrowser2;    // D30C1661-CDAF-11D0-8A3E-00C04FC9E26E

// Only navigation: the page loads in the background and nothing is reported back.
struct IWebBrowser2 : public IUnknown {
  // URL is the address; the other four may each be NULL or VT_EMPTY. Flags (VT_I4) and
  // TargetFrameName (VT_BSTR) are accepted and have no effect in the stand-in; post data and
  // headers likewise. E_INVALIDARG for a NULL or empty address.
  virtual HRESULT Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                           VARIANT* Headers) = 0;

 protected:
  ~IWebBrowser2() = default;
};
