// Natural order of cell texts: every rule and worked example as one table, plus the digit finder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list/NaturalOrder.h"

namespace {

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      out += "\\u" + std::to_string(static_cast<unsigned>(c));
  }
  return out;
}

// Expects the index of the first digit from '0' to '9', or -1 if there is none. '/' and ':' sit
// just outside that range, the full-width one is not counted, and the two Hangul syllables put 9
// at index 2.
TEST(NaturalOrder, FindFirstDigit) {
  struct Case {
    std::u16string text;
    int index;
  } cases[] = {
      {u"", -1},     {u"ABC", -1}, {u"12", 0},  {u"A12", 1},
      {u"HD13", 2},  {u"A-1", 2},  {u"-.5", 2}, {u"\uFF11", -1} /* full-width one is no digit */,
      {u"철근9", 2}, {u"x/", -1},  {u"x:", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(NaturalFindFirstDigit(c.text.c_str()), c.index);
  }
}

enum Order { kBefore, kAfter, kTie };

// a against b: kBefore when a comes first, kAfter when b does, kTie when neither is less.
struct PairCase {
  std::u16string a, b;
  Order order;
  const char* rule;
};

// ExpectOrder checks each pair in both directions, so one entry covers a against b and b against
// a.
const PairCase kPairs[] = {
    {u"A2", u"A10", kBefore, "same prefix: numbers"},
    {u"A01", u"A1", kTie, "leading zeros do not count"},
    {u"A1", u"A1-2", kBefore, "dash part in hundredths: 1 < 1.02"},
    {u"A1-2", u"A1-10", kBefore, "1.02 < 1.10"},
    {u"A1-10", u"A2", kBefore, "1.10 < 2"},
    {u"A1-100", u"A2", kTie, "A1-100 is 2.00"},
    {u"A-1", u"A-2", kBefore, "dash before the digit is prefix and still adds: 1.01 < 2.02"},
    {u"A-1", u"A1", kAfter, "prefix A- after prefix A"},
    {u"10", u"A1", kBefore, "empty prefix before A"},
    {u"A9", u"B1", kBefore, "different prefixes: prefixes alone"},
    {u"a1", u"B1", kAfter, "upper case before lower case"},
    {u"H10", u"HD13", kBefore, "prefix H before HD"},
    {u"A", u"A1", kBefore, "word equal to the prefix: its whole value 0 < 1"},
    {u"A", u"A-1", kBefore, "A against prefix A-: whole texts by code units"},
    {u"", u"A1", kBefore, "empty text against A1: code units"},
    {u"", u"10", kBefore, "empty text is the empty prefix: 0 < 10"},
    {u"B", u"A1", kAfter, "B against A1: code units"},
    {u"", u"B", kTie, "two texts without digits: values 0 and 0"},
    {u"X", u"Y", kTie, "words take no alphabetical order"},
    {u"nan", u"x", kTie, "NaN is neither less nor greater"},
    {u"X", u"inf", kBefore, "a word that reads as infinity has that value"},
    {u"", u" +Infinity", kBefore, "white space, sign and the long form of infinity"},
    {u"-inf", u"", kTie, "its dash part is inf / 100, and -inf + inf is NaN"},
    {u"A1-nan", u"A2", kTie, "NaN dash part"},
    {u"A1-nan", u"A1-nan", kTie, "NaN against itself"},
    {u"15", u"0x10", kBefore, "hexadecimal form: 0x10 is 16"},
    {u"A99", u"A1e2", kBefore, "exponent: A1e2 is 100"},
    {u"A1.5", u"A2", kBefore, "decimal fraction"},
    {u"A1.5.3", u"A1.6", kBefore, "the number stops where it cannot go on"},
    {u"5", u"-5", kBefore, "a sign before the digit is prefix"},
    {u"A5", u"A 5", kBefore, "a space before the digit is prefix"},
    {u"A1", u"A1", kTie, "identical texts"},
    {u"A1x", u"A1y", kTie, "letters after the number do not count"},
    {u"Z1", u"\uAC001", kBefore, "Hangul after Latin by code units"},
    {u"\U00010000"
     u"1",
     u"\uE0001", kBefore, "code units, not code points: D800 < E000"},
    {u"\uFFFF1", u"A1", kAfter, "code units are unsigned"},
};

// Four checks per pair. A tie needs all four calls to return FALSE, so NaN must be neither less
// nor greater either way. kBefore needs Less(a, b) and Greater(b, a) to be TRUE and the other two
// FALSE.
void ExpectOrder(const std::u16string& a, const std::u16string& b, Order order) {
  SCOPED_TRACE(Utf8(a) + " vs " + Utf8(b));
  EXPECT_EQ(NaturalIsLess(a.c_str(), b.c_str()), order == kBefore ? TRUE : FALSE);
  EXPECT_EQ(NaturalIsGreater(a.c_str(), b.c_str()), order == kAfter ? TRUE : FALSE);
  EXPECT_EQ(NaturalIsLess(b.c_str(), a.c_str()), order == kAfter ? TRUE : FALSE);
  EXPECT_EQ(NaturalIsGreater(b.c_str(), a.c_str()), order == kBefore ? TRUE : FALSE);
}

TEST(NaturalOrder, Rules) {
  for (const auto& c : kPairs) {
    SCOPED_TRACE(c.rule);
    ExpectOrder(c.a, c.b, c.order);
  }
}

// Worked examples: each list is strictly ascending, so every earlier text comes before every
// later one and descending order is the exact reverse.
TEST(NaturalOrder, WorkedExamples) {
  const std::vector<std::vector<std::u16string>> lists = {
      {u"1", u"10", u"A1", u"A1-2", u"A2", u"A10", u"B1"},
      {u"D10", u"D13", u"D22", u"H13", u"HD13"},
  };
  // Every pair i < j is checked, not just neighbours: 21 pairs for the seven texts and 10 for the
  // five.
  for (const auto& list : lists)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) ExpectOrder(list[i], list[j], kBefore);
}

}  // namespace
