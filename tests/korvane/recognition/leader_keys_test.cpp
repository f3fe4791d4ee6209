// The length from the leader's keys: "L'=" against the running result, then the grave key
// against that result (not against "L=" alone), then "A.V.L=" above 0 over everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/LeaderText.h"

namespace {

TEST(LeaderKeys, EachKeyAgainstTheRunningResult) {
  struct Case {
    std::vector<std::u16string> texts;
    double length;
  } cases[] = {
      {{u"L=4.000", u"L'=6.000", u"L`=5.000"}, 6.0},  // "L'=" beats the grave key
      {{u"L=4.000", u"L`=5.000"}, 5.0},               // the grave key beats "L="
      {{u"L=4.000", u"L'=5.000", u"L`=6.000"}, 6.0},  // the grave key beats "L'="
      {{u"L=6.000", u"L'=4.000", u"L`=5.000"}, 6.0},  // "L=" beats both
      {{u"L=6.000", u"L'=5.000", u"L`=4.000"}, 6.0},
      {{u"L=4.000", u"L'=6.000", u"L`=5.000", u"A.V.L=1.000"}, 1.0},
  };
  for (const Case& c : cases) {
    std::string all;
    for (const auto& t : c.texts) all += std::string(t.begin(), t.end()) + " ";
    SCOPED_TRACE(all);
    recognition::LeaderValues values;
    for (const auto& t : c.texts) values.Apply(t, 0);
    EXPECT_EQ(values.Length(), c.length);
  }
}

}  // namespace
