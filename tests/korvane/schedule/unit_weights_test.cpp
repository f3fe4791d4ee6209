// Unit weights of the 27 diameter codes, the surcharge threshold rule and the number forms.
#include <gtest/gtest.h>

#include "golden.h"
#include "schedule/ScheduleNumbers.h"
#include "schedule/UnitWeights.h"

// Matching is on the whole text: nine sizes each under three prefixes share one weight. A case
// change, padding, an extra zero, a decimal or another prefix gives 0.0.
TEST(UnitWeight, TheTwentySevenCodesMatchWholeTextsOnly) {
  const struct {
    const char16_t* code;
    double weight;
  } cases[] = {
      {u"D10", 0.56},
      {u"H10", 0.56},
      {u"HD10", 0.56},
      {u"D13", 0.995},
      {u"H13", 0.995},
      {u"HD13", 0.995},
      {u"D16", 1.56},
      {u"H16", 1.56},
      {u"HD16", 1.56},
      {u"D19", 2.25},
      {u"H19", 2.25},
      {u"HD19", 2.25},
      {u"D22", 3.04},
      {u"H22", 3.04},
      {u"HD22", 3.04},
      {u"D25", 3.98},
      {u"H25", 3.98},
      {u"HD25", 3.98},
      {u"D29", 5.04},
      {u"H29", 5.04},
      {u"HD29", 5.04},
      {u"D32", 6.23},
      {u"H32", 6.23},
      {u"HD32", 6.23},
      {u"D35", 7.51},
      {u"H35", 7.51},
      {u"HD35", 7.51},
      // Anything else weighs nothing.
      {u"D38", 0.0},
      {u"d10", 0.0},
      {u"hd10", 0.0},
      {u" D10", 0.0},
      {u"D10 ", 0.0},
      {u"D010", 0.0},
      {u"", 0.0},
      {u"D", 0.0},
      {u"HD", 0.0},
      {u"DD10", 0.0},
      {u"HH10", 0.0},
      {u"D1", 0.0},
      {u"10", 0.0},
      {u"D10.0", 0.0},
      {u"SD10", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.code));
    // EXPECT_EQ compares the doubles exactly, so each weight must equal its literal bit for bit.
    EXPECT_EQ(UnitWeightOf(c.code), c.weight);
  }
}

// The rate is the first one when the number read is at or below the threshold at index addType,
// else the second. For example, at index 3 (threshold 19) D19 gives 3.0 and D22 gives 6.0.
TEST(SurchargeRate, ThresholdIndexSelectsRateOneUpToAndIncludingItsDiameter) {
  const struct {
    const char16_t* code;
    int addType;
    double rate;
  } cases[] = {
      {u"D16", 3, 3.0},
      {u"D19", 3, 3.0},
      {u"D22", 3, 6.0},
      {u"H19", 3, 3.0},
      {u"HD19", 3, 3.0},
      {u"HD22", 3, 6.0},
      {u"D10", 0, 3.0},
      {u"D13", 0, 6.0},
      {u"D25", 5, 3.0},
      {u"H25", 5, 3.0},
      {u"HD25", 5, 3.0},
      {u"D29", 5, 6.0},
      // The empty text, "D" and "HD" read no number: N = 0.
      {u"", 3, 3.0},
      {u"D", 3, 3.0},
      {u"HD", 3, 3.0},
      {u"H", 0, 3.0},
      // Only the prefix is skipped; whatever follows is read as _wtof reads it.
      {u"13", 0, 3.0},
      {u"13", 1, 3.0},
      {u"X22", 3, 6.0},
      {u"d22", 3, 6.0},
      {u"D22mm", 3, 6.0},
      {u"D 22", 3, 6.0},
      {u"D19.5", 3, 6.0},
      {u"D-40", 0, 3.0},
      {u"H D22", 3, 3.0},
      {u"DH22", 3, 3.0},
      {u"D2e1", 3, 6.0},
  };
  // The cases show that "HD" or else any one first character is skipped and the rest is read like
  // _wtof. So "13" reads 3, "X22" reads 22, "DH22" reads "H22" as 0, and "D2e1" reads 20.
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.code) + " index " + std::to_string(c.addType));
    EXPECT_EQ(SurchargeRateOf(c.code, c.addType, 3.0, 6.0), c.rate);
  }
}

TEST(SurchargeRate, EveryCodeTakesRateOneAtTheLastThreshold) {
  for (const char16_t* prefix : {u"D", u"H", u"HD"})
    for (int n : {10, 13, 16, 19, 22, 25, 29, 32, 35}) {
      // This builds a two-digit code, e.g. prefix HD and n = 29 give "HD29".
      const std::u16string code =
          prefix + std::u16string{char16_t(u'0' + n / 10), char16_t(u'0' + n % 10)};
      SCOPED_TRACE(Utf8(code));
      EXPECT_EQ(SurchargeRateOf(code, 8, 2.5, 7.5), 2.5);
    }
}

// An index outside the combo box's nine takes the default threshold D19.
TEST(SurchargeRate, IndexOutsideTheTableTakesTheDefaultThreshold) {
  // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  for (int index : {-1, 9, 100, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(SurchargeThresholdOf(index), 19.0);
    EXPECT_EQ(SurchargeRateOf(u"D19", index, 3.0, 6.0), 3.0);
    EXPECT_EQ(SurchargeRateOf(u"D22", index, 3.0, 6.0), 6.0);
  }
  const double thresholds[9] = {10, 13, 16, 19, 22, 25, 29, 32, 35};
  // In order, these are the nine entries of the IDC_COMBO_ADD_TYPE combo in test_templates.cpp.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(SurchargeThresholdOf(i), thresholds[i]);
}

TEST(ScheduleNumbers, CellTextsAreReadAsWtofReadsThem) {
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"3EA", 3.0},       {u"1,5", 1.0}, {u"abc", 0.0},   {u"", 0.0},       {u"  12.5", 12.5},
      {u"-2", -2.0},       {u"+4.", 4.0}, {u".5", 0.5},    {u"1e3", 1000.0}, {u"1e", 1.0},
      {u"0.0006", 0.0006}, {u"\t7", 7.0}, {u"12가", 12.0}, {u"가12", 0.0},
  };
  // Leading whitespace is skipped and reading stops at the first character that cannot continue a
  // number. So "1,5" gives 1, "1e" keeps 1 since no exponent digits follow, and text with no
  // leading number gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(ReadCellNumber(c.text), c.value);
  }
}

TEST(ScheduleNumbers, FormsRoundAsTheCRunTimeDoes) {
  const struct {
    double value;
    const char* fixed3;
  } fixed[] = {
      {0.0, "0.000"},    {1000.0, "1000.000"}, {0.5768, "0.577"},
      {0.0625, "0.062"}, {0.1875, "0.188"},    {-0.0001, "-0.000"},
      {-0.0, "-0.000"},  {2.0005, "2.001"},    {1e20, "100000000000000000000.000"},
  };
  for (const auto& c : fixed) {
    SCOPED_TRACE(c.fixed3);
    // Rounding works on the exact binary value, and the ties 0.0625 and 0.1875 go to the even
    // digit: 0.062 and 0.188. A negative value that rounds to zero keeps its sign: "-0.000".
    EXPECT_EQ(Utf8(FormatFixed3(c.value)), c.fixed3);
  }
  EXPECT_EQ(Utf8(FormatWeightWithRate(0.5768, 3.0)), "0.577(3%)");
  EXPECT_EQ(Utf8(FormatWeightWithRate(0.0, 6.0)), "0.000(6%)");
  // The rate prints with no decimals, ties to even: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Utf8(FormatWeightWithRate(1.0, 2.5)), "1.000(2%)");
  EXPECT_EQ(Utf8(FormatWeightWithRate(1.0, 3.5)), "1.000(4%)");
  EXPECT_EQ(Utf8(FormatSurchargeNote(3.0)), "ADD 3%");
  EXPECT_EQ(Utf8(FormatSurchargeNote(6.0)), "ADD 6%");
  // The note prints the rate in printf's %g form: 3 without a point, 3.5 and 0.125 as written, and
  // 1e-5 as 1e-05.
  EXPECT_EQ(Utf8(FormatSurchargeNote(3.5)), "ADD 3.5%");
  EXPECT_EQ(Utf8(FormatSurchargeNote(0.125)), "ADD 0.125%");
  EXPECT_EQ(Utf8(FormatSurchargeNote(1e-5)), "ADD 1e-05%");
}
