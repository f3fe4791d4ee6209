// The architecture table: one band height, the shape column, header lines and rates.
#include <gtest/gtest.h>

#include "golden.h"
#include "schedule_test_util.h"

namespace {
constexpr double kTol = 1e-9;
}

TEST(ArchitectureTable, OneRowIsFourBandsHigh) {
  const auto items = Draw(TABLE_ARCHITECTURE, MakeRows({{u"C1", u"H16", u"3.25", u"7"}}));
  EXPECT_EQ(CompareWithGolden("architecture_one_row", DumpPrimitives(items)), "");
  EXPECT_EQ(items[0].kind, SchedulePrimitive::LINE);  // no title
  EXPECT_NEAR(LinesOf(items).back().y2, -32, kTol);
  EXPECT_NEAR(LinesOf(items).back().x1, 92.5, kTol);
  const auto lengths = FindTexts(items, u"22.750");
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_NEAR(lengths[1].x1, 60 - 2.5, kTol);  // the last subtotal: 2.5 before x(6)
}

TEST(ArchitectureTable, DiametersAAB) {
  const auto items =
      Draw(TABLE_ARCHITECTURE, RowsOfDiameters({u"A", u"A", u"B"}), {}, {-50.0, 300.0});
  EXPECT_EQ(CompareWithGolden("architecture_aab", DumpPrimitives(items)), "");
  const auto between = FindTexts(items, u"2.000");
  ASSERT_EQ(between.size(), 1u);
  EXPECT_NEAR(between[0].x1, -50.0 + 60 - 2, kTol);
  // Group lines of A at x(1) to x(4) from P.y to the top of A's subtotal row (300 - 24).
  int groupLines = 0;
  for (const auto& p : LinesOf(items))
    if (p.x1 == p.x2 && p.y1 == 300.0 && p.y2 == 276.0) ++groupLines;
  EXPECT_EQ(groupLines, 4);
}

TEST(ArchitectureTable, DiametersABA) {
  const auto items = Draw(TABLE_ARCHITECTURE, RowsOfDiameters({u"A", u"B", u"A"}));
  EXPECT_EQ(FindTexts(items, u"소   계").size(), 3u);
  EXPECT_EQ(FindTexts(items, u"A").size(), 2u);
  EXPECT_EQ(FindTexts(items, u"\"").size(), 0u);
}

// D10, D13, D10 checked by hand: groups of 6 m, 3 m and 1 m; weights 3.36, 2.985 and 0.56 kg,
// W1 6.905 kg and W2 7.112 kg; the third row shows D10 in full.
TEST(ArchitectureTable, DiametersABAGolden) {
  const auto items = Draw(TABLE_ARCHITECTURE, MakeRows({{u"M1", u"D10", u"2", u"3"},
                                                        {u"M2", u"D13", u"1.5", u"2"},
                                                        {u"M3", u"D10", u"0.25", u"4"}}));
  EXPECT_EQ(CompareWithGolden("architecture_aba", DumpPrimitives(items)), "");
}

TEST(ArchitectureTable, RowHeightTwo) {
  ScheduleSettings st;
  st.dRowHeight = 2;
  const auto items = Draw(TABLE_ARCHITECTURE, RowsOfDiameters({u"D10"}), st);
  EXPECT_EQ(CompareWithGolden("architecture_row_height2", DumpPrimitives(items)), "");
  EXPECT_NEAR(LinesOf(items).back().y2, -64, kTol);
  // Header: c = -16 + (4 - 1.5 / 4) x 2; line 1 and 2 of columns 6 and 7 at c +- (0.375 + 0.3) x 2.
  const double c = -16 + 3.625 * 2;
  EXPECT_NEAR(FindTexts(items, u"부 호")[0].y1, c, kTol);
  EXPECT_NEAR(FindTexts(items, u"부 호")[0].height, 1.5, kTol);
  EXPECT_NEAR(FindTexts(items, u"단위중량")[0].y1, c + 1.35, kTol);
  EXPECT_NEAR(FindTexts(items, u"(TON)")[0].y1, c - 1.35, kTol);
  // Cell texts 2 x (4 - 1.25 / 4) above their band's bottom; heights unchanged.
  const auto mark = FindTexts(items, u"1")[0];
  EXPECT_NEAR(mark.y1, -32 + 2 * 3.6875, kTol);
  EXPECT_NEAR(mark.height, 1.25, kTol);
}

TEST(ArchitectureTable, GapBelowChangesNothingAndTextHeightOnlyTheHeader) {
  const auto rows = RowsOfDiameters({u"D10", u"D13"});
  const auto plain = Draw(TABLE_ARCHITECTURE, rows);
  ScheduleSettings st;
  st.dWidthBottom = 5;
  EXPECT_EQ(DumpPrimitives(Draw(TABLE_ARCHITECTURE, rows, st)), DumpPrimitives(plain));
  st = {};
  st.dTextHeight = 2.5;
  const auto tall = Draw(TABLE_ARCHITECTURE, rows, st);
  ASSERT_EQ(tall.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    const bool header = plain[i].kind == SchedulePrimitive::TEXT && plain[i].height == 1.5;
    EXPECT_EQ(tall[i].height == plain[i].height && tall[i].y1 == plain[i].y1, !header) << i;
  }
}

TEST(ArchitectureTable, HeaderRateIsFixedWhileGroupsShowTheirOwn) {
  ScheduleSettings st;
  st.dPer = 5;
  const auto items = Draw(TABLE_ARCHITECTURE, MakeRows({{u"1", u"D10", u"1000", u"1"}}), st);
  EXPECT_EQ(FindTexts(items, u"할 증(3%)").size(), 1u);
  EXPECT_EQ(FindTexts(items, u"0.588(5%)").size(), 1u);
}

TEST(ArchitectureTable, EmptyList) {
  const auto items = Draw(TABLE_ARCHITECTURE, {}, {}, {10.0, 20.0});
  EXPECT_EQ(CompareWithGolden("architecture_empty", DumpPrimitives(items)), "");
  const std::vector<std::u16string> texts = {u"소   계",   u"0.000",   u"0.000", u"0.000",
                                             u"0.000(3%)", u"총   계", u"0.000", u"0.000"};
  EXPECT_EQ(TextsOf(items), texts);
  EXPECT_EQ(items[0].layer, u"CS-TBL1");
}
