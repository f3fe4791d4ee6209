// The general table: the worked examples of its geometry, texts, notes and titles.
#include <gtest/gtest.h>

#include "golden.h"
#include "schedule_test_util.h"

namespace {

constexpr double kTol = 1e-9;

// The two D10 rows of 10 m x 60 and 5 m x 80 under the default settings.
std::vector<ScheduleRow> TwoD10Rows() {
  return MakeRows({{u"A1", u"D10", u"10.000", u"60"}, {u"A2", u"D10", u"5.000", u"80"}});
}

void ExpectText(const SchedulePrimitive& p, double x, double y, double h, int mode) {
  EXPECT_EQ(p.kind, SchedulePrimitive::TEXT);
  EXPECT_NEAR(p.x1, x, kTol) << Utf8(p.text);
  EXPECT_NEAR(p.y1, y, kTol) << Utf8(p.text);
  EXPECT_NEAR(p.height, h, kTol) << Utf8(p.text);
  EXPECT_EQ(p.horzMode, mode) << Utf8(p.text);
  EXPECT_EQ(p.rotation, 0.0);
  EXPECT_EQ(p.layer, u"CS-TBTC");
  EXPECT_EQ(p.color, 3);
}

}  // namespace

TEST(GeneralTable, TwoD10RowsGolden) {
  const auto items = Draw(TABLE_GENERAL, TwoD10Rows(), {}, {1000.0, 500.0});
  EXPECT_EQ(CompareWithGolden("general_two_d10", DumpPrimitives(items)), "");
}

// Default settings and S = 1, measured from P = (0, 0).
TEST(GeneralTable, DefaultGeometry) {
  const auto items = Draw(TABLE_GENERAL, TwoD10Rows());
  const double header = 4.0000000005;  // 2.666666667 x 1.5, not 4
  const double b0 = -header, b1 = b0 - 3, b2 = b1 - 3, bSub = b2 - 3, bTot = bSub - 3;

  // Titles above the top edge.
  for (int i = 0; i < 2; ++i) {
    const SchedulePrimitive& title = items[i];
    EXPECT_EQ(title.text, i ? u"(전체분)" : u"(SD30)");
    EXPECT_NEAR(title.x1, i ? 102.5 : 0, kTol);
    EXPECT_NEAR(title.y1, 1, kTol);
    EXPECT_NEAR(title.height, 1.5, kTol);
    EXPECT_EQ(title.horzMode, i ? HORZ_RIGHT : HORZ_LEFT);
    EXPECT_EQ(title.layer, u"CS-TTXS");
    EXPECT_EQ(title.color, 7);
  }

  // Top edge, then the eight header texts centred at the column centres.
  EXPECT_EQ(items[2].kind, SchedulePrimitive::LINE);
  EXPECT_EQ(items[2].layer, u"CS-TBL2");
  const double centres[8] = {5, 15, 27.5, 40, 52.5, 66.25, 80, 95};
  const char16_t* headers[8] = {u"번 호",    u"직 경",    u"길 이",    u"수 량",
                                u"총 길 이", u"단위중량", u"총 중 량", u"비  고"};
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(items[3 + j].text, headers[j]);
    ExpectText(items[3 + j], centres[j], b0 + 1, 1.5, HORZ_CENTRE);
  }
  // The line under the header is a frame line.
  const SchedulePrimitive& under = items[11];
  EXPECT_EQ(under.layer, u"CS-TBL2");
  EXPECT_EQ(under.color, 4);
  EXPECT_NEAR(under.y1, b0, kTol);
  EXPECT_NEAR(under.x2, 102.5, kTol);

  // Row 0: mark, diameter, length, count, row total, "(kgf/m)", note.
  const std::u16string row0[7] = {u"A1",      u"D10",     u"10.000", u"60",
                                  u"600.000", u"(kgf/m)", u"ADD 3%"};
  const double x0[7] = {5, 15, 33, 43, 58, 66.25, 95};
  const int m0[7] = {1, 1, 2, 2, 2, 1, 1};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[12 + i].text, row0[i]);
    ExpectText(items[12 + i], x0[i], b1 + 1, 1.25, m0[i]);
  }
  // Row 1: a grid line, then the ditto mark; no note.
  EXPECT_EQ(items[19].layer, u"CS-TBL1");
  EXPECT_NEAR(items[19].y1, b1, kTol);
  const std::u16string row1[5] = {u"A2", u"\"", u"5.000", u"80", u"400.000"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[20 + i].text, row1[i]);
    ExpectText(items[20 + i], x0[i], b2 + 1, 1.25, m0[i]);
  }
  // The last subtotal row after its grid line.
  EXPECT_NEAR(items[25].y1, b2, kTol);
  const std::u16string sub[7] = {u"소         계", u"1000.000", u"0.560", u"0.560", u"T",
                                 u"0.577",         u"T"};
  const double xs[7] = {17.5, 58, 70.5, 85.5, 81.875, 100.5, 96.875};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[26 + i].text, sub[i]);
    const bool t = sub[i] == u"T";
    ExpectText(items[26 + i], xs[i], bSub + (t ? 2 : 1), t ? 0.625 : 1.25, t ? 1 : (i ? 2 : 1));
  }
  // Grid line under it, then the group lines at x(1) and x(2) from P.y to its top.
  EXPECT_NEAR(items[33].y1, bSub, kTol);
  for (int i = 0; i < 2; ++i) {
    const SchedulePrimitive& g = items[34 + i];
    EXPECT_NEAR(g.x1, i ? 20 : 10, kTol);
    EXPECT_NEAR(g.y1, 0, kTol);
    EXPECT_NEAR(g.y2, b2, kTol);
    EXPECT_EQ(g.layer, u"CS-TBL1");
  }
  // Total row, bottom edge, column lines.
  const std::u16string tot[5] = {u"총         계", u"0.560", u"T", u"0.577", u"T"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(items[36 + i].text, tot[i]);
  EXPECT_NEAR(items[36].y1, bTot + 1, kTol);
  EXPECT_EQ(items[41].layer, u"CS-TBL2");
  EXPECT_NEAR(items[41].y1, bTot, kTol);
  const double edges[7] = {0, 35, 45, 60, 72.5, 87.5, 102.5};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const SchedulePrimitive& c = items[42 + i];
    EXPECT_NEAR(c.x1, edges[i], kTol);
    EXPECT_NEAR(c.x2, edges[i], kTol);
    EXPECT_NEAR(c.y1, 0, kTol);
    EXPECT_NEAR(c.y2, bTot, kTol);
    EXPECT_EQ(c.layer, i == 0 || i == 6 ? u"CS-TBL2" : u"CS-TBL1");
    EXPECT_EQ(c.color, i == 0 || i == 6 ? 4 : 1);
  }
  EXPECT_EQ(items.size(), 49u);
  // Header band plus (n + g + 1) item bands: 4.0000000005 + 4 x 3.
  EXPECT_NEAR(bTot, -(header + 4 * 3), kTol);
}

// Scale 50 multiplies every coordinate and height measured from P.
TEST(GeneralTable, ScaleFiftyScalesEverything) {
  const SchedulePoint p{-300.0, 70.0};
  const auto one = Draw(TABLE_GENERAL, TwoD10Rows(), {}, {0.0, 0.0});
  ScheduleSettings st;
  st.dScale = 50;
  const auto fifty = Draw(TABLE_GENERAL, TwoD10Rows(), st, p);
  ASSERT_EQ(one.size(), fifty.size());
  for (size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fifty[i].text, one[i].text);
    EXPECT_NEAR(fifty[i].x1, p.x + 50 * one[i].x1, 1e-7);
    EXPECT_NEAR(fifty[i].y1, p.y + 50 * one[i].y1, 1e-7);
    if (one[i].kind == SchedulePrimitive::LINE) {
      EXPECT_NEAR(fifty[i].x2, p.x + 50 * one[i].x2, 1e-7);
      EXPECT_NEAR(fifty[i].y2, p.y + 50 * one[i].y2, 1e-7);
    }
    EXPECT_NEAR(fifty[i].height, 50 * one[i].height, 1e-9);
  }
  EXPECT_EQ(CompareWithGolden("general_scale50", DumpPrimitives(fifty)), "");
}

// Width ratio 2: columns twice as wide, numbers still 2 x S before the edge, "T" marks
// 4.5 x H2 x S before it, heights unchanged.
TEST(GeneralTable, WidthRatioTwo) {
  ScheduleSettings st;
  st.dWidthScale = 2;
  const auto items = Draw(TABLE_GENERAL, TwoD10Rows(), st);
  const auto edges = LinesOf(items);
  // The last line is the right edge at x(8) = 205.
  EXPECT_NEAR(edges.back().x1, 205, kTol);
  EXPECT_NEAR(FindTexts(items, u"600.000")[0].x1, 120 - 2, kTol);
  EXPECT_NEAR(FindTexts(items, u"1000.000")[0].x1, 120 - 2, kTol);
  const auto t = FindTexts(items, u"T");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_NEAR(t[0].x1, 175 - 5.625, kTol);
  EXPECT_NEAR(t[1].x1, 205 - 5.625, kTol);
  EXPECT_NEAR(t[0].height, 0.625, kTol);
  EXPECT_NEAR(FindTexts(items, u"A1")[0].x1, 10, kTol);
  EXPECT_NEAR(FindTexts(items, u"A1")[0].height, 1.25, kTol);
  EXPECT_NEAR(FindTexts(items, u"소         계")[0].x1, 35, kTol);
  EXPECT_EQ(CompareWithGolden("general_width2", DumpPrimitives(items)), "");
}

TEST(GeneralTable, TitleFollowsTheFirstCharacterOfRowZeroOnly) {
  const struct {
    std::vector<ScheduleRow> rows;
    const char16_t* title;
  } cases[] = {
      {RowsOfDiameters({u"H13"}), u"(SD40)"},
      {RowsOfDiameters({u"HD13"}), u"(SD40)"},
      {RowsOfDiameters({u"D13", u"H13"}), u"(SD30)"},
      {RowsOfDiameters({u"h13"}), u"(SD30)"},
      {RowsOfDiameters({u""}), u"(SD30)"},
      {{}, u"(SD30)"},
      {RowsOfDiameters({u"H", u"D10"}), u"(SD40)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.title) + " " + std::to_string(c.rows.size()));
    EXPECT_EQ(Draw(TABLE_GENERAL, c.rows)[0].text, c.title);
    const auto maker = Draw(TABLE_MAKER, c.rows);
    EXPECT_EQ(maker[0].text, c.title);
    EXPECT_EQ(maker[0].layer, u"CX-TTXS");
  }
}

// Notes stand in row 0 and where the first letter or the rate changes.
TEST(GeneralTable, SurchargeNotes) {
  const struct {
    std::vector<ScheduleRow> rows;
    double per, per2;
    std::vector<std::u16string> notes;  // per row, empty for none
  } cases[] = {
      {RowsOfDiameters({u"D10", u"D13", u"D22", u"H10"}),
       3,
       6,
       {u"ADD 3%", u"", u"ADD 6%", u"ADD 3%"}},
      {RowsOfDiameters({u"D10", u"D13", u"D16"}), 3, 6, {u"ADD 3%", u"", u""}},
      {RowsOfDiameters({u"D10", u"D25", u"D35", u"D10"}), 4, 4, {u"ADD 4%", u"", u"", u""}},
      {RowsOfDiameters({u"D10", u"D25"}), 3.5, 6, {u"ADD 3.5%", u"ADD 6%"}},
      {RowsOfDiameters({u"D22", u"D22", u"D25"}), 3, 6, {u"ADD 6%", u"", u""}},
      {RowsOfDiameters({u"", u"D10", u"X10"}), 3, 6, {u"ADD 3%", u"ADD 3%", u"ADD 3%"}},
  };
  for (const auto& c : cases) {
    ScheduleSettings st;
    st.dPer = c.per;
    st.dPer2 = c.per2;
    const auto items = Draw(TABLE_GENERAL, c.rows, st);
    // An item row starts with its mark at the centre of column 0 and ends with its row total;
    // the note follows in column 7.
    std::vector<std::u16string> notes;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != SchedulePrimitive::TEXT || items[i].x1 != 5.0 || items[i].height != 1.25)
        continue;
      size_t n = i + 5;
      if (notes.empty()) {
        ASSERT_EQ(items[n].text, u"(kgf/m)");
        EXPECT_NEAR(items[n].x1, 66.25, kTol);
        ++n;
      }
      const bool note = items[n].text.rfind(u"ADD ", 0) == 0;
      notes.push_back(note ? items[n].text : u"");
      if (note) {
        EXPECT_NEAR(items[n].x1, 95, kTol);
      }
    }
    SCOPED_TRACE(Utf8(c.rows[0].texts[1]) + " rows " + std::to_string(c.rows.size()));
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(FindTexts(items, u"(kgf/m)").size(), 1u);
  }
}

TEST(GeneralTable, EmptyList) {
  const auto items = Draw(TABLE_GENERAL, {}, {}, {1000.0, 500.0});
  EXPECT_EQ(CompareWithGolden("general_empty", DumpPrimitives(items)), "");
  const std::vector<std::u16string> texts = {
      u"(SD30)", u"(전체분)", u"소         계", u"0.000", u"0.000", u"0.000", u"T",
      u"0.000",  u"T",        u"총         계", u"0.000", u"T",     u"0.000", u"T"};
  EXPECT_EQ(TextsOf(items), texts);
  // The line at P.y is a grid line.
  EXPECT_EQ(items[2].layer, u"CS-TBL1");
  EXPECT_EQ(items[2].color, 1);
  EXPECT_NEAR(items[2].y1, 500.0, kTol);
}

// The header band is 2.666666667 x H1 x S x RH to the last bit: 8/3 differs from it by one part
// in eight thousand million, less than every tolerance above, so the band is compared exactly.
TEST(GeneralTable, HeaderFactorIsTheDecimalNotEightThirds) {
  struct Case {
    double scale, textHeight, rowHeight;
  } cases[] = {{1, 1.5, 1}, {50, 1.5, 1}, {1, 2.5, 1.5}, {1000, 10, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "S " << c.scale << " H1 " << c.textHeight << " RH " << c.rowHeight);
    ScheduleSettings st;
    st.dScale = c.scale;
    st.dTextHeight = c.textHeight;
    st.dRowHeight = c.rowHeight;
    const auto items = Draw(TABLE_GENERAL, TwoD10Rows(), st);
    // The line under the header row is the second line across (after the top edge).
    const auto lines = LinesOf(items);
    ASSERT_GE(lines.size(), 2u);
    const double band = -lines[1].y1;
    EXPECT_DOUBLE_EQ(band, 2.666666667 * c.textHeight * c.scale * c.rowHeight);
    EXPECT_NE(band, 8.0 / 3.0 * c.textHeight * c.scale * c.rowHeight);
    EXPECT_GT(band, 8.0 / 3.0 * c.textHeight * c.scale * c.rowHeight);
  }
}
