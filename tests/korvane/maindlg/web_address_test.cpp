// The web panel's address: the page below the server root that the host machine sets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/WebPanel.h"

namespace {

TEST(WebPanelAddress, PageBelowTheServerRoot) {
  struct Case {
    const char* root;  // null: not set
    const char16_t* address;
  } cases[] = {
      {nullptr, u"https://korvane.example/adver_default.asp"},
      {"https://intranet.example/korvane/", u"https://intranet.example/korvane/adver_default.asp"},
      {"https://intranet.example", u"https://intranet.example/adver_default.asp"},
      {"HTTPS://Intranet.example/", u"HTTPS://Intranet.example/adver_default.asp"},
      // Only https roots: anything else keeps the default, so nothing is loaded in the clear.
      {"http://intranet.example/", u"https://korvane.example/adver_default.asp"},
      {"file:///etc/", u"https://korvane.example/adver_default.asp"},
      {"https://", u"https://korvane.example/adver_default.asp"},
      {"", u"https://korvane.example/adver_default.asp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root ? c.root : "(not set)");
    if (c.root)
      ::setenv("KORVANE_WEB_ROOT", c.root, 1);
    else
      ::unsetenv("KORVANE_WEB_ROOT");
    EXPECT_EQ(std::u16string(GetWebPanelAddress().GetString()), c.address);
  }
  ::unsetenv("KORVANE_WEB_ROOT");
}

TEST(WebPanelAddress, OverlongRootKeepsTheDefault) {
  ::setenv("KORVANE_WEB_ROOT", ("https://" + std::string(2000, 'a') + ".example/").c_str(), 1);
  EXPECT_EQ(std::u16string(GetWebPanelAddress().GetString()),
            u"https://korvane.example/adver_default.asp");
  ::unsetenv("KORVANE_WEB_ROOT");
}

}  // namespace
