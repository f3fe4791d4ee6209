// The rule-heavy parts of recognition as tables: lengths, leader texts, marks, one-line texts.
#include <gtest/gtest.h>
#include <korvane_text.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "recognition/ArchitectureText.h"
#include "recognition/LeaderText.h"
#include "recognition/LengthText.h"
#include "recognition/RebarMark.h"

using recognition::LeaderKey;
using recognition::LeaderValues;

namespace {

std::string U8(std::u16string_view text) { return korvane::text::Utf16ToUtf8(text); }

TEST(NormalizeLengthText, TableUnderAllThreeModes) {
  struct Case {
    std::u16string in;
    std::u16string from5, from4, none;
  };
  const Case cases[] = {
      {u"500", u"0.500", u"0.500", u"0.500"},            // 3 characters: millimetres
      {u"1500", u"1500.000", u"1500.000", u"1500.000"},  // 4 characters: metres
      {u"0.7", u"0.000", u"0.000", u"0.001"},
      {u"1.005", u"1.010", u"1.010", u"1.005"},  // 100.49999999999999 cm rounds up
      {u"1.2345", u"1.230", u"1.240", u"1.234"},
      {u"1.2351", u"1.240", u"1.240", u"1.235"},
      {u"0.004", u"0.000", u"0.010", u"0.004"},
      {u"abc", u"0.000", u"0.000", u"0.000"},
      {u"", u"0.000", u"0.000", u"0.000"},
      {u"1.20", u"1.200", u"1.200", u"1.200"},
      {u"2.675", u"2.680", u"2.680", u"2.675"},
      {u"1e3", u"1.000", u"1.000", u"1.000"},  // 3 characters: 1000 mm
      {u" 1.5x", u"1.500", u"1.500", u"1.500"},
      {u"-1.005", u"-1.000", u"-1.000", u"-1.005"},
      {u"-0.0004", u"0.000", u"0.000", u"-0.000"},  // the C run time keeps the sign of -0
      {u"0.0049999", u"0.000", u"0.010", u"0.005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.in));
    EXPECT_EQ(recognition::NormalizeLengthText(c.in, ROUND_FROM_5), c.from5);
    EXPECT_EQ(recognition::NormalizeLengthText(c.in, ROUND_FROM_4), c.from4);
    EXPECT_EQ(recognition::NormalizeLengthText(c.in, ROUND_NONE), c.none);
    // Every value other than the two rounding modes keeps millimetres.
    EXPECT_EQ(recognition::NormalizeLengthText(c.in, 7), c.none);
    EXPECT_EQ(recognition::NormalizeLengthText(c.in, -1), c.none);
  }
}

TEST(NormalizeLengthText, HugeAndNonFiniteTextsPrintWhole) {
  // No undefined behaviour and no cut: the text is as long as the C run time prints it.
  std::u16string huge = recognition::NormalizeLengthText(u"1e300", ROUND_NONE);
  EXPECT_EQ(huge.size(), 301u + 4u);
  EXPECT_EQ(huge.substr(0, 3), u"100");
  EXPECT_EQ(recognition::NormalizeLengthText(u"1e400", ROUND_FROM_5), u"inf");
  EXPECT_EQ(recognition::NormalizeLengthText(u"-1e400", ROUND_NONE), u"-inf");
  std::u16string nan = recognition::NormalizeLengthText(u"nan", ROUND_FROM_4);
  EXPECT_NE(nan.find(u"nan"), std::u16string::npos);
  EXPECT_EQ(recognition::NormalizeLengthText(std::u16string(5000, u'9'), ROUND_NONE), u"inf");
}

TEST(LeaderText, KeysByTheirFirstCharacters) {
  struct Case {
    std::u16string text;
    LeaderKey key;
  };
  const Case cases[] = {
      {u"D10", LeaderKey::kDiameter},
      {u"D13", LeaderKey::kDiameter},
      {u"D32", LeaderKey::kDiameter},
      {u"H10", LeaderKey::kDiameter},
      {u"H32@200", LeaderKey::kDiameter},
      {u"D13-1", LeaderKey::kDiameter},
      {u"D35", LeaderKey::kNone},
      {u"H35", LeaderKey::kNone},
      {u"HD13", LeaderKey::kNone},
      {u"d13", LeaderKey::kNone},
      {u"D1", LeaderKey::kNone},
      {u"SD13", LeaderKey::kNone},
      {u"L=1200", LeaderKey::kLength},
      {u"L=", LeaderKey::kLength},
      {u"L'=6.00", LeaderKey::kLengthPrime},
      {u"L`=6.00", LeaderKey::kLengthGrave},
      {u"A.V.L=2.00", LeaderKey::kAverage},
      {u"N=12", LeaderKey::kCount},
      {u"l=1200", LeaderKey::kNone},
      {u"L =1200", LeaderKey::kNone},
      {u"L\u2019=6", LeaderKey::kNone},
      {u"AVL=2", LeaderKey::kNone},
      {u"n=12", LeaderKey::kNone},
      {u"", LeaderKey::kNone},
      {u"L", LeaderKey::kNone},
      {u"A.V.L", LeaderKey::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(recognition::ClassifyLeaderText(c.text), c.key);
  }
}

TEST(LeaderText, ValuesOfEachKey) {
  struct Case {
    std::vector<std::u16string> texts;
    double length, count;
  };
  const Case cases[] = {
      {{u"L=5.4"}, 0.0054, 0},  // fewer than 4 characters: millimetres
      {{u"L=5400"}, 5400, 0},   // 4 or more: taken as it stands
      {{u"L=5,40"}, 5.4, 0},    // the comma is a decimal point
      {{u"L=1,250"}, 1.25, 0},
      {{u"L=12"}, 0.012, 0},
      {{u"L="}, 0, 0},
      {{u"L=abc"}, 0, 0},
      {{u"L= 1.5x"}, 1.5, 0},  // white space skipped, the rest ignored
      {{u"L=4.5", u"L'=6.00"}, 6.0, 0},
      {{u"L=4.5", u"L'=6.00", u"A.V.L=2.00"}, 2.0, 0},
      {{u"L=4.5", u"L'=6.00", u"A.V.L=0"}, 6.0, 0},
      {{u"L`=7.500", u"L=4.5"}, 7.5, 0},
      {{u"L`=950"}, 0.95, 0},
      {{u"L=1.000", u"L=2.000"}, 2.0, 0},  // a later text of the same key overwrites
      {{u"L=-5000", u"L'=-7000"}, 0, 0},   // a key not met counts as 0 and beats both
      {{u"N=12"}, 0, 12},
      {{u"N=3.5"}, 0, 3.5},
      {{u"N=1,5"}, 0, 1},  // no comma replacement for the count
      {{u"N=1000000"}, 0, 1e6},
      {{u"N=4", u"N=9"}, 0, 9},
      {{u"N=x"}, 0, 0},
      {{u"H13", u"L=5.4", u"N=12"}, 0.0054, 12},
  };
  for (const Case& c : cases) {
    std::u16string all;
    for (const auto& t : c.texts) all += t + u" | ";
    SCOPED_TRACE(U8(all));
    LeaderValues values;
    for (const auto& t : c.texts) values.Apply(t, 0);
    EXPECT_DOUBLE_EQ(values.Length(), c.length);
    EXPECT_DOUBLE_EQ(values.dCount, c.count);
  }
}

TEST(LeaderText, LeftMostDiameterWins) {
  struct Placed {
    std::u16string text;
    double x;
  };
  struct Case {
    std::vector<Placed> texts;
    std::u16string diameter;
  };
  const Case cases[] = {
      {{{u"D16", 5}, {u"D13", 2}}, u"D13"},          {{{u"D13", 2}, {u"D16", 5}}, u"D13"},
      {{{u"D16", 2}, {u"D13", 2}}, u"D16"},           // equal x: the first met
      {{{u"H13-200", -1}, {u"D10", 0}}, u"H13-200"},  // the whole text, not the code
      {{{u"L=5", -9}, {u"D22", 3}}, u"D22"},         {{{u"HD13", 0}}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.diameter));
    LeaderValues values;
    for (const auto& p : c.texts) values.Apply(p.text, p.x);
    EXPECT_EQ(values.strDiameter, c.diameter);
    EXPECT_EQ(values.bHasDiameter, !c.diameter.empty());
  }
}

TEST(LeaderText, HugeAndNonFiniteValuesStayDoubles) {
  LeaderValues values;
  values.Apply(u"L=1e400", 0);
  EXPECT_TRUE(std::isinf(values.Length()));
  values.Apply(u"A.V.L=nan", 0);  // nan is not above 0: the greatest length stays
  EXPECT_TRUE(std::isinf(values.Length()));
  values.Apply(u"N=" + std::u16string(4000, u'9'), 0);
  EXPECT_TRUE(std::isinf(values.dCount));
}

TEST(ChooseMark, FromTheTextsInsideTheCircle) {
  struct Case {
    std::vector<std::u16string> candidates;
    std::u16string mark;
  };
  const Case cases[] = {
      {{}, u""},
      {{u"A1"}, u"A1"},
      {{u"-2"}, u"-2"},
      {{u"A1", u"-2"}, u"A1-2"},
      {{u"-2", u"A1"}, u"A1-2"},
      {{u"-1", u"-2"}, u"-1-2"},  // the second's dash is tested first
      {{u"AB1", u"C", u"D2"}, u"C"},
      {{u"AB", u"CD"}, u"AB"},           // equal lengths: the first met
      {{u"ABC", u"DEF", u"-1"}, u"-1"},  // a third text takes part only by its length
      {{u"A1", u"B2", u"-3"}, u"A1"},
      {{u"", u"X"}, u""},
      {{u"철근1", u"-2"}, u"철근1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mark));
    EXPECT_EQ(recognition::ChooseMark(c.candidates), c.mark);
  }
}

TEST(RebarMarkField, LongTextsAreKeptAsFarAsTheyFitAndMarked) {
  RebarMark mark;
  mark.SetField(COL_MARK, std::u16string(29, u'A'));
  EXPECT_EQ(mark.Field(COL_MARK).size(), 29u);
  EXPECT_FALSE(mark.overlong[COL_MARK]);

  mark.SetField(COL_MARK, std::u16string(30, u'B'));
  EXPECT_EQ(mark.Field(COL_MARK), std::u16string(29, u'B'));
  EXPECT_TRUE(mark.overlong[COL_MARK]);
  EXPECT_EQ(mark.fields[COL_MARK][29], 0);

  // A surrogate pair is never split: 28 units of A, then the pair, is cut before the pair.
  mark.SetField(COL_MARK, std::u16string(28, u'A') + u"\U0001F600");
  EXPECT_EQ(mark.Field(COL_MARK), std::u16string(28, u'A'));
  EXPECT_TRUE(mark.overlong[COL_MARK]);

  mark.SetField(COL_MARK, u"A1");
  EXPECT_FALSE(mark.overlong[COL_MARK]);
  mark.Clear();
  EXPECT_FALSE(mark.HasAnyField());
}

TEST(IsMarkAccepted, FourFieldsAndAnUpperCaseDOrH) {
  struct Case {
    std::u16string mark, diameter, length, count;
    bool accepted;
  };
  const Case cases[] = {
      {u"A1", u"D13", u"1.2", u"4", true},
      {u"A1", u"H13", u"1.2", u"4", true},
      {u"A1", u"HD13", u"1.2", u"4", true},
      {u"A1", u"d13", u"1.2", u"4", false},
      {u"A1", u"S13", u"1.2", u"4", false},
      {u"A1", u"h13", u"1.2", u"4", false},
      {u"", u"D13", u"1.2", u"4", false},
      {u"A1", u"", u"1.2", u"4", false},
      {u"A1", u"D13", u"", u"4", false},
      {u"A1", u"D13", u"1.2", u"", false},
      {u"A1", u"D", u"x", u"y", true},
      {u"A1", u" D13", u"1.2", u"4", false},
      {std::u16string(30, u'A'), u"D13", u"1.2", u"4", false},  // cut: never accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mark + u"," + c.diameter + u"," + c.length + u"," + c.count));
    RebarMark m;
    m.SetField(COL_MARK, c.mark);
    m.SetField(COL_DIAMETER, c.diameter);
    m.SetField(COL_LENGTH, c.length);
    m.SetField(COL_COUNT, c.count);
    EXPECT_EQ(IsMarkAccepted(m), c.accepted);
  }
}

TEST(ReadArchitectureText, EveryExampleWithItsOutcome) {
  struct Case {
    std::u16string text;
    bool read;
    std::u16string mark, diameter, length, count;
    bool accepted;
  };
  const Case cases[] = {
      {u"a1 : hd13, l=1200 (10ea)", true, u"A1", u"HD13", u"1.200", u"10", true},
      {u"A1:D13,L=1234(2EA)", true, u"A1", u"D13", u"1.234", u"2", true},
      {u"A1:D13,L=1200(3EA)", true, u"A1", u"D13", u"1.200", u"3", true},
      // No comma: no diameter.
      {u"A1: D13 L=1200(10EA)", true, u"A1", u"", u"1.200", u"10", false},
      // The first "," stands before the ":": the diameter span is empty.
      {u"A1, B: D13, L=1200(10EA)", true, u"A1, B", u"", u"1.200", u"10", false},
      // The first "EA" is the one in BEAM1, before the "(": the count span is empty.
      {u"BEAM1: D13, L=1200(10EA)", true, u"BEAM1", u"D13", u"1.200", u"", false},
      // A length of 0.000 is a complete record; AddOrMergeRow drops it later.
      {u"A1: D13, L=(10EA)", true, u"A1", u"D13", u"0.000", u"10", true},
      // No "(": no length, and the count runs from the start of the text.
      {u"A1: D13, L=1200 10EA", true, u"A1", u"D13", u"", u"A1: D13, L=1200 10", false},
      {u"A1: SD13, L=1200(10EA)", true, u"A1", u"SD13", u"1.200", u"10", false},
      {u"A1: D13, L=1200( 10 EA)", true, u"A1", u"D13", u"1.200", u"10", true},
      {u"A1: D13, L 1200(10EA)", false, u"", u"", u"", u"", false},
      {u"A1 D13, L=1200(10EA)", false, u"", u"", u"", u"", false},
      {u"A1: D13, L=1200(10)", false, u"", u"", u"", u"", false},
      {u"", false, u"", u"", u"", u"", false},
      {u"\tA1\r\n:\vD13\f, L=\t1200(\n2\tEA)", true, u"A1", u"D13", u"1.200", u"2", true},
      {u"철근1: d13, L=1500(4ea)", true, u"철근1", u"D13", u"1.500", u"4", true},
      {u"A1: D13, L=-500(4EA)", true, u"A1", u"D13", u"-0.500", u"4", true},
      {u"A1: D13, L=1,5(4EA)", true, u"A1", u"D13", u"0.001", u"4", true},
      // Markers out of order: every span that ends before it starts is empty.
      {u"(10EA) L=1200, D13: A1", true, u"(10EA) L=1200, D13", u"", u"0.000", u"10", false},
      // A mark of 30 characters does not fit: never cut into another mark.
      {std::u16string(30, u'A') + u":D13,L=1200(2EA)", true, std::u16string(29, u'A'), u"D13",
       u"1.200", u"2", false},
      // A length of 1e300 mm prints 298 digits: too long for its field.
      {u"A1:D13,L=1e300(2EA)", true, u"A1", u"D13", u"10000000000000000176528014627", u"2", false},
      {u"A1:D13,L=1e400(2EA)", true, u"A1", u"D13", u"inf", u"2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    RebarMark m;
    m.SetField(COL_MARK, u"stale");  // the record is emptied first
    EXPECT_EQ(recognition::ReadArchitectureText(c.text, m), c.read);
    EXPECT_EQ(m.Field(COL_MARK), c.mark);
    EXPECT_EQ(m.Field(COL_DIAMETER), c.diameter);
    EXPECT_EQ(m.Field(COL_LENGTH), c.length);
    EXPECT_EQ(m.Field(COL_COUNT), c.count);
    EXPECT_EQ(IsMarkAccepted(m), c.accepted);
  }
}

}  // namespace
