// Unicode white space in the one-line texts and the leader texts: every blank the platform
// knows is trimmed or skipped exactly where the ASCII blank is, and gives the same record.
#include <gtest/gtest.h>

#include <string>

#include "recognition/ArchitectureText.h"
#include "recognition/LeaderText.h"
#include "recognition/RebarMark.h"
#include "white_space_table.h"

namespace {

using recognition::LeaderValues;

// The one-line text with a blank of the given kind on both sides of every marker.
std::u16string SpacedArchitectureText(char16_t c) {
  const std::u16string b(1, c);
  return b + u"w2" + b + u":" + b + u"d13" + b + u"," + b + u"L=" + b + u"1000" + b + u"(" + b +
         u"2" + b + u"ea)" + b;
}

TEST(WhiteSpaceInTexts, OneLineTextsAreTrimmedOfEveryBlank) {
  RebarMark ascii;
  ASSERT_TRUE(recognition::ReadArchitectureText(SpacedArchitectureText(u' '), ascii));
  for (char16_t c : white_space::kAll) {
    SCOPED_TRACE(white_space::Name(c));
    RebarMark m;
    ASSERT_TRUE(recognition::ReadArchitectureText(SpacedArchitectureText(c), m));
    EXPECT_EQ(m.Field(COL_MARK), u"W2");
    EXPECT_EQ(m.Field(COL_DIAMETER), u"D13");
    EXPECT_EQ(m.Field(COL_LENGTH), u"1.000");
    EXPECT_EQ(m.Field(COL_COUNT), u"2");
    EXPECT_TRUE(IsMarkAccepted(m));
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(m.Field(RebarColumn(column)), ascii.Field(RebarColumn(column)));
  }
}

// A blank that is no white space stays in the field, so the record is not accepted.
TEST(WhiteSpaceInTexts, OtherBlankLookingCharactersStay) {
  for (char16_t c : {char16_t(0x200B), char16_t(0xFEFF), char16_t(0x180E)}) {
    SCOPED_TRACE(white_space::Name(c));
    RebarMark m;
    ASSERT_TRUE(recognition::ReadArchitectureText(SpacedArchitectureText(c), m));
    EXPECT_EQ(m.Field(COL_DIAMETER), std::u16string(1, c) + u"D13" + c);
    EXPECT_FALSE(IsMarkAccepted(m));
  }
}

TEST(WhiteSpaceInTexts, LeaderValuesSkipEveryBlank) {
  struct Case {
    std::u16string key, value;
    double length, count;
  };
  const Case cases[] = {
      {u"L=", u"1,200", 1.2, 0},    {u"L'=", u"6,000", 6.0, 0}, {u"L`=", u"7.5", 7.5, 0},
      {u"A.V.L=", u"2.00", 2.0, 0}, {u"N=", u"12", 0, 12},      {u"L=", u"5", 0.005, 0},
  };
  for (const Case& c : cases) {
    for (char16_t blank : white_space::kAll) {
      SCOPED_TRACE(std::string(c.key.begin(), c.key.end()) + " " + white_space::Name(blank));
      LeaderValues values, twin;
      values.Apply(c.key + blank + c.value, 0);
      twin.Apply(c.key + u' ' + c.value, 0);
      EXPECT_DOUBLE_EQ(values.Length(), c.length);
      EXPECT_DOUBLE_EQ(values.dCount, c.count);
      EXPECT_EQ(values.Length(), twin.Length());
      EXPECT_EQ(values.dCount, twin.dCount);
    }
  }
}

}  // namespace
