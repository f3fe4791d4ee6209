// The maker-type table: bands, header lines, the shifting group length, titles and rates.
#include <gtest/gtest.h>

#include "golden.h"
#include "schedule_test_util.h"

namespace {

constexpr double kTol = 1e-9;

// The y of every line across (from x(0)), top to bottom.
std::vector<double> AcrossLines(const std::vector<SchedulePrimitive>& items) {
  std::vector<double> ys;
  for (const SchedulePrimitive& p : LinesOf(items))
    if (p.y1 == p.y2 && p.x1 == 0.0) ys.push_back(p.y1);
  return ys;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTol) << i;
}

}  // namespace

TEST(MakerTable, OneRow) {
  const auto items = Draw(TABLE_MAKER, MakeRows({{u"B1", u"D13", u"2.500", u"4"}}));
  EXPECT_EQ(CompareWithGolden("maker_one_row", DumpPrimitives(items)), "");
  // Title right-aligned at x(8) = 77.5, 1.5 above the top edge, 2.5 high.
  EXPECT_EQ(items[0].text, u"(SD30)");
  EXPECT_NEAR(items[0].x1, 77.5, kTol);
  EXPECT_NEAR(items[0].y1, 1.5, kTol);
  EXPECT_NEAR(items[0].height, 2.5, kTol);
  EXPECT_EQ(items[0].horzMode, HORZ_RIGHT);
  EXPECT_EQ(items[0].color, 7);
  // Header 6, item 3, last subtotal 3, total 3.
  ExpectNear(AcrossLines(items), {0, -6, -9, -12, -15});
  EXPECT_EQ(items[1].layer, u"CS-TBL2");
  const auto under = LinesOf(items)[1];
  EXPECT_EQ(under.layer, u"CS-TBL1");
  EXPECT_EQ(under.color, 4);
  // The last subtotal's group length stands 2.5 before x(5) = 45.
  const auto length = FindTexts(items, u"10.000");
  ASSERT_EQ(length.size(), 2u);  // the row total and the group length
  EXPECT_NEAR(length[0].x1, 42.5, kTol);
  EXPECT_NEAR(length[1].x1, 42.5, kTol);
  EXPECT_NEAR(length[1].y1, -12 + 1, kTol);
  // The group line at x(1) = 7.5 runs from P.y to the top of the last subtotal row.
  const auto group = LinesOf(items)[4];
  EXPECT_NEAR(group.x1, 7.5, kTol);
  EXPECT_NEAR(group.y1, 0, kTol);
  EXPECT_NEAR(group.y2, -9, kTol);
  // Surcharged weight 10 x 0.995 x 1.03 / 1000 with its rate.
  EXPECT_EQ(FindTexts(items, u"0.010(3%)").size(), 1u);
}

TEST(MakerTable, DiametersAAB) {
  const auto items = Draw(TABLE_MAKER, RowsOfDiameters({u"A", u"A", u"B"}), {}, {200.0, -40.0});
  EXPECT_EQ(CompareWithGolden("maker_aab", DumpPrimitives(items)), "");
  const std::vector<std::u16string> shown = {u"A", u"\"", u"B"};
  std::vector<std::u16string> diameters;
  for (const auto& p : items)
    if (p.kind == SchedulePrimitive::TEXT && p.y1 < -46.0 && p.x1 == 200.0 + 11.25)
      diameters.push_back(p.text);
  EXPECT_EQ(diameters, shown);
  // Subtotal of A between item rows: its length 2 before x(5); the last one 2.5 before it.
  const auto lengths = FindTexts(items, u"2.000");
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_NEAR(lengths[0].x1, 200.0 + 45 - 2, kTol);
  const auto last = FindTexts(items, u"1.000");
  ASSERT_EQ(last.size(), 7u);  // three lengths, three row totals, the group length of B
  EXPECT_NEAR(last[6].x1, 200.0 + 45 - 2.5, kTol);
}

TEST(MakerTable, DiametersABAShowTheThirdInFull) {
  const auto items = Draw(TABLE_MAKER, RowsOfDiameters({u"A", u"B", u"A"}));
  EXPECT_EQ(FindTexts(items, u"소   계").size(), 3u);
  EXPECT_EQ(FindTexts(items, u"A").size(), 2u);
  EXPECT_EQ(FindTexts(items, u"\"").size(), 0u);
}

// D10, D13, D10 checked by hand: groups of 6 m, 3 m and 1 m; weights 3.36, 2.985 and 0.56 kg,
// W1 6.905 kg and W2 7.112 kg; the third row shows D10 in full.
TEST(MakerTable, DiametersABAGolden) {
  const auto items = Draw(TABLE_MAKER, MakeRows({{u"M1", u"D10", u"2", u"3"},
                                                 {u"M2", u"D13", u"1.5", u"2"},
                                                 {u"M3", u"D10", u"0.25", u"4"}}));
  EXPECT_EQ(CompareWithGolden("maker_aba", DumpPrimitives(items)), "");
}

// H2 = 1.0: the rows after a subtotal, the last subtotal and the total are 2.4 high.
TEST(MakerTable, CellTextHeightOne) {
  ScheduleSettings st;
  st.dTextHeight2 = 1.0;
  const auto items = Draw(TABLE_MAKER, RowsOfDiameters({u"A", u"A", u"B"}), st);
  EXPECT_EQ(CompareWithGolden("maker_h2_one", DumpPrimitives(items)), "");
  // header 6, A 3, A 3, subtotal A 3, B 2.4, last subtotal 2.4, total 2.4
  ExpectNear(AcrossLines(items), {0, -6, -9, -12, -15, -17.4, -19.8, -22.2});
  for (const auto& p : items) {
    if (p.kind != SchedulePrimitive::TEXT || p.layer != u"CS-TBTC") continue;
    EXPECT_EQ(p.height, 1.0);
  }
  // B = -6 + (3 - 0.5) = -3.5; two-line cells 0.8 above and below.
  EXPECT_NEAR(FindTexts(items, u"기 호")[0].y1, -3.5, kTol);
  EXPECT_NEAR(FindTexts(items, u"길 이")[0].y1, -2.7, kTol);
  EXPECT_NEAR(FindTexts(items, u"(MM)")[0].y1, -4.3, kTol);
  EXPECT_NEAR(FindTexts(items, u"(%,TON)")[0].y1, -4.3, kTol);
}

TEST(MakerTable, IgnoresTextHeightAndRowHeightButFollowsTheGapBelow) {
  const auto rows = RowsOfDiameters({u"D10", u"D22"});
  const auto plain = Draw(TABLE_MAKER, rows);
  ScheduleSettings st;
  st.dTextHeight = 4;
  st.dRowHeight = 3;
  EXPECT_EQ(DumpPrimitives(Draw(TABLE_MAKER, rows, st)), DumpPrimitives(plain));
  st = {};
  st.dWidthBottom = 2;
  const auto moved = Draw(TABLE_MAKER, rows, st);
  ASSERT_EQ(moved.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    const bool fixed = plain[i].kind != SchedulePrimitive::TEXT || i == 0 ||
                       plain[i].y1 > -6.0;  // lines, the title, the header texts
    EXPECT_NEAR(moved[i].y1, plain[i].y1 + (fixed ? 0 : 1), kTol) << i << Utf8(plain[i].text);
  }
}

TEST(MakerTable, RateFollowsTheGroupAndHeaderStaysFixed) {
  ScheduleSettings st;
  st.dPer = 5;
  const auto items = Draw(
      TABLE_MAKER, MakeRows({{u"1", u"D10", u"1000", u"1"}, {u"2", u"D25", u"1000", u"1"}}), st);
  EXPECT_EQ(FindTexts(items, u"할 증").size(), 1u);
  EXPECT_EQ(FindTexts(items, u"0.588(5%)").size(), 1u);  // 1000 x 0.56 x 1.05
  EXPECT_EQ(FindTexts(items, u"4.219(6%)").size(), 1u);  // 1000 x 3.98 x 1.06
  EXPECT_EQ(FindTexts(items, u"4.540").size(), 1u);      // total weight
  EXPECT_EQ(FindTexts(items, u"4.807").size(), 1u);      // total surcharged weight
}

TEST(MakerTable, EmptyList) {
  const auto items = Draw(TABLE_MAKER, {}, {}, {10.0, 20.0});
  EXPECT_EQ(CompareWithGolden("maker_empty", DumpPrimitives(items)), "");
  const std::vector<std::u16string> texts = {u"(SD30)",    u"소   계", u"0.000", u"0.000", u"0.000",
                                             u"0.000(3%)", u"총   계", u"0.000", u"0.000"};
  EXPECT_EQ(TextsOf(items), texts);
  EXPECT_EQ(items[1].layer, u"CS-TBL1");
  EXPECT_EQ(items[1].color, 1);
}
