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
      // Only the scheme, host and port: the page stands directly below the server's root.
      {"https://intranet.example/korvane/", u"https://intranet.example/adver_default.asp"},
      {"https://intranet.example/korvane/index.asp", u"https://intranet.example/adver_default.asp"},
      {"https://intranet.example:8443/a/b/", u"https://intranet.example:8443/adver_default.asp"},
      {"https://intranet.example?x=/y", u"https://intranet.example/adver_default.asp"},
      {"https://intranet.example#top", u"https://intranet.example/adver_default.asp"},
      {"https://intranet.example/../..", u"https://intranet.example/adver_default.asp"},
      {"https://10.0.0.7:443", u"https://10.0.0.7:443/adver_default.asp"},
      {"https://[fd00::7]:8443/x", u"https://[fd00::7]:8443/adver_default.asp"},
      // What is no host and port keeps the default.
      {"https://user:secret@intranet.example/", u"https://korvane.example/adver_default.asp"},
      {"https:///korvane/", u"https://korvane.example/adver_default.asp"},
      {"https://intranet.example:/", u"https://korvane.example/adver_default.asp"},
      {"https://intranet.example:123456/", u"https://korvane.example/adver_default.asp"},
      {"https://intra net.example/", u"https://korvane.example/adver_default.asp"},
      {"https://[]/", u"https://korvane.example/adver_default.asp"},
      {"https://[fd00::7/", u"https://korvane.example/adver_default.asp"},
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
