// The pass the three layouts share: groups, ditto marks, rounding, totals and dispatch.
#include <gtest/gtest.h>

#include "golden.h"
#include "schedule_test_util.h"

namespace {

// The three layouts every test in this file loops over; SCOPED_TRACE prints the type, so a failure
// names the layout that broke.
constexpr int kTypes[] = {TABLE_GENERAL, TABLE_MAKER, TABLE_ARCHITECTURE};

std::u16string SubtotalLabel(int type) {
  // The general layout spaces its subtotal label wider than the other two, so the label is matched
  // exactly per type.
  return type == TABLE_GENERAL ? u"소         계" : u"소   계";
}

// The texts that follow each subtotal label: the group length, then the unit weight.
std::vector<std::u16string> SubtotalLengths(const std::vector<SchedulePrimitive>& items, int type,
                                            size_t offset = 1) {
  std::vector<std::u16string> out;
  // The bound i + offset < size keeps items[i + offset] in range; a label closer than offset to
  // the end is skipped, not read past. Offset 1 gives the group lengths, offset 2 the unit
  // weights.
  for (size_t i = 0; i + offset < items.size(); ++i)
    if (items[i].text == SubtotalLabel(type)) out.push_back(items[i + offset].text);
  return out;
}

}  // namespace

TEST(ScheduleSettingsDefaults, ANewOneHoldsTheSettingsDefaults) {
  // Draw passes a default-built ScheduleSettings when none is given, so these values underlie
  // every expected number in the schedule tests.
  const ScheduleSettings st;
  EXPECT_EQ(st.dScale, 1.0);
  EXPECT_EQ(st.dTextHeight, 1.5);
  EXPECT_EQ(st.dTextHeight2, 1.25);
  EXPECT_EQ(st.dWidthScale, 1.0);
  EXPECT_EQ(st.dWidthBottom, 1.0);
  EXPECT_EQ(st.dRowHeight, 1.0);
  EXPECT_EQ(st.dPer, 3.0);
  EXPECT_EQ(st.dPer2, 6.0);
  // Index 3 maps to threshold 19 (see unit_weights_test), so by default D19 and thinner take dPer,
  // 3%, and thicker codes take dPer2, 6%.
  EXPECT_EQ(st.nAddType, 3);
}

TEST(SchedulePass, GroupsFollowListOrderWithoutSorting) {
  for (int type : kTypes) {
    SCOPED_TRACE(type);
    // D13, D13, D10, D13 makes three groups: the last D13 starts a new group after D10 instead of
    // rejoining the first, so the lengths are 2, 1 and 1.
    const auto items = Draw(type, RowsOfDiameters({u"D13", u"D13", u"D10", u"D13"}));
    EXPECT_EQ(SubtotalLengths(items, type),
              (std::vector<std::u16string>{u"2.000", u"1.000", u"1.000"}));
    EXPECT_EQ(SubtotalLengths(items, type, 2),
              (std::vector<std::u16string>{u"0.995", u"0.560", u"0.995"}));
    // W1 = (2 + 1) x 0.995 + 0.56 kg = 3.545 kg and W2 = 1.03 W1 read 0.004 t each.
    EXPECT_EQ(FindTexts(items, u"0.004").size(), 2u);
  }
}

TEST(SchedulePass, DiameterTextsCompareExactly) {
  for (int type : kTypes) {
    SCOPED_TRACE(type);
    // A case change or a leading or trailing space makes the second row a group of its own. No
    // ditto mark is drawn, because the texts differ.
    for (const char16_t* other : {u"d13", u"D13 ", u" D13"}) {
      const auto items = Draw(type, RowsOfDiameters({u"D13", other}));
      EXPECT_EQ(SubtotalLengths(items, type).size(), 2u) << Utf8(other);
      EXPECT_EQ(FindTexts(items, u"\"").size(), 0u);
      EXPECT_EQ(FindTexts(items, other).size(), 1u);
    }
  }
}

TEST(SchedulePass, EmptyFirstDiameterShowsTheDittoMark) {
  for (int type : kTypes) {
    SCOPED_TRACE(type);
    // Each empty diameter draws a ditto mark, even in the first row where no earlier diameter
    // exists. The D10 row still draws its own text.
    const auto items = Draw(type, RowsOfDiameters({u"", u"", u"D10"}));
    EXPECT_EQ(FindTexts(items, u"\"").size(), 2u);
    EXPECT_EQ(FindTexts(items, u"D10").size(), 1u);
  }
}

// Row totals are rounded to three decimals, halves away from zero, before they are summed.
TEST(SchedulePass, RowTotalsAreRoundedIntoTheGroupLength) {
  for (int type : kTypes) {
    SCOPED_TRACE(type);
    const auto three = Draw(type, MakeRows({{u"1", u"D10", u"0.0006", u"1"},
                                            {u"2", u"D10", u"0.0006", u"1"},
                                            {u"3", u"D10", u"0.0006", u"1"}}));
    // 0.0006 x 1 rounds to 0.001 in each row, and the group sums those rounded values: 3 x 0.001 =
    // 0.003, not 0.0018 rounded to 0.002.
    EXPECT_EQ(FindTexts(three, u"0.001").size(), 3u);
    EXPECT_EQ(SubtotalLengths(three, type), std::vector<std::u16string>{u"0.003"});

    const auto small =
        Draw(type, MakeRows({{u"1", u"D10", u"0.0004", u"1"}, {u"2", u"D10", u"1.0", u"2"}}));
    // 0.0004 x 1 rounds to 0.000, so the group is 0 + 1.0 x 2 = 2.000.
    EXPECT_EQ(SubtotalLengths(small, type), std::vector<std::u16string>{u"2.000"});
    // 0.0005 is a little above the half in binary; 0.0625 x 0.008 = 0.0005 exactly.
    const auto half = Draw(type, MakeRows({{u"1", u"D10", u"0.0625", u"0.008"}}));
    // At least one drawn text of this table reads 0.000, while the half summed into the group
    // rounds away from zero to 0.001.
    EXPECT_EQ(FindTexts(half, u"0.000").size() >= 1u, true);
    EXPECT_EQ(SubtotalLengths(half, type), std::vector<std::u16string>{u"0.001"});
  }
}

TEST(SchedulePass, CellTextsThatAreNotNumbers) {
  const auto items =
      Draw(TABLE_GENERAL, MakeRows({{u"1", u"D10", u"1,5", u"3EA"}, {u"2", u"D10", u"abc", u"4"}}));
  // Ten texts come first, so row one's cells start at index 10 and row two's at 17: each row gives
  // seven texts.
  const auto texts = TextsOf(items);  // two titles and eight header texts come first
  EXPECT_EQ(texts[12], u"1,5");
  EXPECT_EQ(texts[13], u"3EA");
  // "1,5" reads as 1 and "3EA" as 3, so the row total is 1 x 3 = 3.000. The cells still draw their
  // texts unchanged.
  EXPECT_EQ(texts[14], u"3.000");
  EXPECT_EQ(texts[19], u"abc");
  // "abc" reads as 0, so the row total is 0 x 4 = 0.000 and the group is 3 + 0 = 3.000.
  EXPECT_EQ(texts[21], u"0.000");
  EXPECT_EQ(SubtotalLengths(items, TABLE_GENERAL), std::vector<std::u16string>{u"3.000"});
}

TEST(SchedulePass, UnknownDiametersWeighNothing) {
  const auto items = Draw(TABLE_MAKER, MakeRows({{u"1", u"X99", u"100", u"1"}}));
  // X99 has no unit weight, so the weight is 0.000. Past its first character the surcharge reader
  // reads 99, above threshold 19, so the rate shown is 6%.
  EXPECT_EQ(SubtotalLengths(items, TABLE_MAKER, 2), std::vector<std::u16string>{u"0.000"});
  EXPECT_EQ(FindTexts(items, u"0.000(6%)").size(), 1u);
}

TEST(SchedulePass, TableTypesOutsideTheThreeDrawTheArchitectureTable) {
  const auto rows = RowsOfDiameters({u"D10"});
  const std::string architecture = DumpPrimitives(Draw(TABLE_ARCHITECTURE, rows));
  // Any other type, including negative and large ones, draws output identical to the architecture
  // table's.
  for (int type : {5, -1, 3, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(DumpPrimitives(Draw(type, rows)), architecture);
  }
  // This keeps the loop above from passing merely because Draw ignores the type.
  EXPECT_NE(DumpPrimitives(Draw(TABLE_MAKER, rows)), architecture);
}

TEST(SchedulePass, TableHeightFollowsRowsAndGroups) {
  // n = 5 rows in g = 3 groups.
  const auto rows = RowsOfDiameters({u"D10", u"D10", u"D13", u"D16", u"D16"});
  const struct {
    int type;
    double height;
  } cases[] = {
      {TABLE_GENERAL, 4.0000000005 + (5 + 3 + 1) * 3},
      {TABLE_MAKER, 6 + 3 * 5 + 2.4 * (3 + 1) * 1.25},
      {TABLE_ARCHITECTURE, (5 + 3 + 2) * 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The last line ends at the table's bottom, and with the origin at 0,0 its y2 is minus the
    // height. For n = 5 and g = 3 the heights are 31.0000000005 for general, 6 + 15 + 12 = 33 for
    // maker and 10 x 8 = 80 for architecture.
    EXPECT_NEAR(LinesOf(Draw(c.type, rows)).back().y2, -c.height, 1e-9);
  }
}

TEST(CheckRectangles, OnePerPairOnLayerZero) {
  ScheduleRecorder rec;
  // Points are taken in pairs, and the fifth point has no partner, so five points draw two
  // rectangles.
  DrawCheckRectangles({{10, 5}, {0, 0}, {-1, -2}, {3, 4}, {7, 7}}, rec);
  EXPECT_EQ(DumpPrimitives(rec.items),
            "RECT 0 2 10 5 0 0\n"
            "RECT 0 2 -1 -2 3 4\n");
  ScheduleRecorder none;
  // An empty list records nothing.
  DrawCheckRectangles({}, none);
  EXPECT_TRUE(none.items.empty());
}
