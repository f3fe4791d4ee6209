// cadhost's command-line options.
#include <gtest/gtest.h>

#include "options.h"

TEST(Options, ParsesTheAutomationContract) {
  auto r = cadhost::parseOptions({"--registry", "r.reg", "--load", "a.arx", "--load", "b.arx",
                                  "--script", "s.scr", "drawing.dxf"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_FALSE(r.options->gui);
  EXPECT_EQ(r.options->registry, "r.reg");
  EXPECT_EQ(r.options->modules, (std::vector<std::string>{"a.arx", "b.arx"}));
  EXPECT_EQ(r.options->script, "s.scr");
  EXPECT_EQ(r.options->drawing, "drawing.dxf");
  auto none = cadhost::parseOptions({});
  ASSERT_TRUE(none.options);
  EXPECT_TRUE(none.options->drawing.empty());
  EXPECT_TRUE(cadhost::parseOptions({"--gui"}).options->gui);
}

TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--registry"},   {"--load"},         {"--script"}, {"--script", "a", "--script", "b"},
      {"--frobnicate"}, {"a.dxf", "b.dxf"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto r = cadhost::parseOptions(args);
    EXPECT_FALSE(r.options);
    EXPECT_FALSE(r.error.empty());
  }
}
