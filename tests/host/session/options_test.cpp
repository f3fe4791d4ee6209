// cadhost's command-line options.
#include <gtest/gtest.h>

#include "options.h"

// Repeated --load options accumulate in order, and a single positional argument becomes the
// drawing. gui defaults to false, and --gui sets it. No arguments at all is valid and leaves the
// drawing empty.
TEST(Options, ParsesTheAutomationContract) {
  auto r = cadhost::parseOptions({"--registry", "r.reg", "--load", "a.arx", "--load", "b.arx",
                                  "--script", "s.scr", "drawing.dxf"});
  ASSERT_TRUE(r) << r.message();
  EXPECT_FALSE(r.value().gui);
  EXPECT_EQ(r.value().registry, "r.reg");
  EXPECT_EQ(r.value().modules, (std::vector<std::string>{"a.arx", "b.arx"}));
  EXPECT_EQ(r.value().script, "s.scr");
  EXPECT_EQ(r.value().drawing, "drawing.dxf");
  auto none = cadhost::parseOptions({});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none.value().drawing.empty());
  EXPECT_TRUE(cadhost::parseOptions({"--gui"}).value().gui);
}

// parseOptions refuses an option missing its value, a second --script, an unknown option and a
// second drawing, each with a message.
TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--registry"},   {"--load"},         {"--script"}, {"--script", "a", "--script", "b"},
      {"--frobnicate"}, {"a.dxf", "b.dxf"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto r = cadhost::parseOptions(args);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.message().empty());
  }
}
