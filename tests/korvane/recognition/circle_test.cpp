// Circle bubbles through button 1008: rows, result-log lines, corner pairs and check rectangles.
#include <string>
#include <vector>

#include "recognition_fixture.h"

namespace {

using Leader = std::vector<std::u16string>;
using Points = std::vector<AcGePoint3d>;

// Adds nothing to RecognitionFixture; each test builds its own drawing through m_pDrawing and
// checks the dialog's rows, result log and corner list.
class CircleTest : public RecognitionFixture {};

// The drawing of bubbles.dxf, built in place.
void BuildBubbles(DrawingBuilder& d) {
  // The bubble at (100, 0) has the same mark and diameter, so the two merge into one row whose
  // count is 12 + 8 = 20.
  d.Bubble(0, 0, {u"A1"}, Leader{u"H13", u"L=1,250", u"N=12"});
  d.Circle(0, 50, 5);  // the diameter further left wins; L=5.4 is millimetres
  // The two texts inside the circle join into the mark B1-2.
  d.Text(u"B1", -3, 49, 1.5);
  d.Text(u"-2", 0.5, 49, 1.5);
  d.Line(5, 50, 40, 50);
  d.Text(u"D10", 20, 51);
  d.Text(u"D13", 10, 51);
  // The expected row shows this length as 0.005.
  d.Text(u"L=5.4", 26, 51);
  d.Text(u"N=3", 34, 51);
  // Without a line, the log expects the warning followed by an error line whose four fields are
  // all empty.
  d.Bubble(0, 100, {u"C1"}, nullptr);                             // no leader line
  d.Bubble(0, 150, {u"E1"}, Leader{u"L=2.000", u"N=4"});          // no diameter
  d.Bubble(100, 0, {u"A1"}, Leader{u"H13", u"L=1,250", u"N=8"});  // merges
  // Neither of these is a circle, and no row or log line comes from them.
  d.MText(u"A9:D13,L=1200(2EA)", 100, 100);
  d.Line(100, 150, 120, 160);
}

TEST_F(CircleTest, BubblesBecomeRowsSortedWithTheirLogLinesAndCornerPairs) {
  BuildBubbles(*m_pDrawing);
  AddAll();
  // A1 comes first although its bubble at (0, 0) was drawn before the merged one, and B1-2 follows
  // it.
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"A1", u"H13", u"1.250", u"20"},
                                      {u"B1-2", u"D13", u"0.005", u"3"}}));
  // One warning and two error lines: C1 and E1 give no row.
  EXPECT_EQ(LogLines(), (std::vector<std::u16string>{
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"객체 인식 오류 (일반) : ,,,",
                            u"객체 인식 오류 (일반) : E1,,2.000000,4",
                        }));
  // C1 gives back its circle window, E1 its leader window.
  EXPECT_EQ(Corners(), (Points{{-5, 5, 0},
                               {5, -5, 0},
                               {5, 5, 0},
                               {40, 0, 0},
                               {-5, 55, 0},
                               {5, 45, 0},
                               {5, 55, 0},
                               {40, 50, 0},
                               {-5, 155, 0},
                               {5, 145, 0},
                               {95, 5, 0},
                               {105, -5, 0},
                               {105, 5, 0},
                               {140, 0, 0}}));
  // The check box is left off here, so no polyline is drawn, even though the corner pairs are
  // still recorded.
  EXPECT_EQ(CountRectangles(), 0);
}

TEST_F(CircleTest, CheckBoxDrawsEveryCircleWindowAtOnce) {
  BuildBubbles(*m_pDrawing);
  SetAuxLines(true);
  AddAll();
  // Five rectangles, one per circle, C1 included, while the 14 corners are 7 pairs because C1's
  // pair was given back.
  EXPECT_EQ(CountRectangles(), 5);
  EXPECT_EQ(Corners().size(), 14u);
}

// Lengths are printed with six decimals and counts in the shortest form, so N=1000000 reads 1e+06;
// a missing N gives "0" and a missing length gives 0.000000. For example, L=5.4 gives 0.005400,
// but L=5400 stays 5400.000000.
TEST_F(CircleTest, LeaderValuesPrintedIntoTheRecord) {
  struct Case {
    Leader leader;
    std::u16string length, count;
  };
  const Case cases[] = {
      {{u"H13", u"L=5.4", u"N=12"}, u"0.005400", u"12"},
      {{u"H13", u"L=5400", u"N=12"}, u"5400.000000", u"12"},
      {{u"H13", u"L=5,40", u"N=12"}, u"5.400000", u"12"},
      {{u"H13", u"L=4.5", u"L'=6.00"}, u"6.000000", u"0"},
      {{u"H13", u"L'=6.00", u"A.V.L=2"}, u"0.002000", u"0"},
      {{u"H13", u"N=3.5"}, u"0.000000", u"3.5"},
      {{u"H13", u"N=1000000"}, u"0.000000", u"1e+06"},
      {{u"H13", u"L=1e400", u"N=-1e400"}, u"inf", u"-inf"},
      {{u"H13", u"L=nan", u"N=nan"}, u"nan", u"nan"},
  };
  // The bubbles stand 100 apart, so each read window at (0, y) with radius 5 sees only its own
  // bubble and leader.
  double y = 0;
  for (const Case& c : cases) {
    m_pDrawing->Bubble(0, y, {u"A1"}, c.leader);
    RebarMark mark;
    // ReadCircleMark fills the record directly; no row is added and, as the last check shows, no
    // log line is written, even for inf or nan.
    m_pDlg->ReadCircleMark(AcGePoint3d(0, y, 0), 5, mark);
    EXPECT_EQ(mark.Field(COL_MARK), u"A1");
    EXPECT_EQ(mark.Field(COL_DIAMETER), u"H13");
    EXPECT_EQ(mark.Field(COL_LENGTH), c.length);
    EXPECT_EQ(mark.Field(COL_COUNT), c.count);
    y += 100;
  }
  EXPECT_TRUE(LogLines().empty());
}

// The texts are placed left to right in vector order, so "-2" followed by "A1" still gives A1-2.
TEST_F(CircleTest, MarkFromTheTextsInsideTheCircle) {
  struct Case {
    std::vector<std::u16string> texts;
    std::u16string mark;
  };
  const Case cases[] = {
      {{u"A1", u"-2"}, u"A1-2"},
      {{u"-2", u"A1"}, u"A1-2"},
      {{u"AB1", u"C", u"D2"}, u"C"},
      {{}, u""},
  };
  double y = 0;
  for (const Case& c : cases) {
    m_pDrawing->Bubble(0, y, c.texts, Leader{u"D13", u"L=1.000", u"N=1"});
    RebarMark mark;
    m_pDlg->ReadCircleMark(AcGePoint3d(0, y, 0), 5, mark);
    EXPECT_EQ(mark.Field(COL_MARK), c.mark);
    y += 100;
  }
}

// Each MText is passed over: the mark is B1 rather than A, the diameter is D13 although D10 lies
// further left, the length comes from L=1.000, and the count stays 0.
TEST_F(CircleTest, MultiLineTextsAreNoMarksAndNoLeaderTexts) {
  m_pDrawing->Circle(0, 0, 5);
  m_pDrawing->MText(u"A", -3, -1);
  m_pDrawing->Text(u"B1", 0, -1, 1.5);
  m_pDrawing->Line(5, 0, 40, 0);
  m_pDrawing->MText(u"D10", 8, 1);
  m_pDrawing->Text(u"D13", 16, 1);
  m_pDrawing->MText(u"L=9.000", 24, 1);
  m_pDrawing->Text(u"L=1.000", 28, 1);
  m_pDrawing->MText(u"N=9", 34, 1);
  RebarMark mark;
  m_pDlg->ReadCircleMark(AcGePoint3d(0, 0, 0), 5, mark);
  EXPECT_EQ(mark.Field(COL_MARK), u"B1");
  EXPECT_EQ(mark.Field(COL_DIAMETER), u"D13");
  EXPECT_EQ(mark.Field(COL_LENGTH), u"1.000000");
  EXPECT_EQ(mark.Field(COL_COUNT), u"0");
}

TEST_F(CircleTest, WindowWithoutAnythingLeavesTheRecordEmptyWithoutALine) {
  // The host ends a selection that finds nothing with an error, so no warning is written here;
  // the caller writes the circle's error line.
  RebarMark mark;
  m_pDlg->ReadCircleMark(AcGePoint3d(500, 500, 0), 5, mark);
  EXPECT_FALSE(mark.HasAnyField());
  EXPECT_TRUE(LogLines().empty());
  // Only the circle window is recorded, as top-left and bottom-right: (500 - 5, 500 + 5) and (500
  // + 5, 500 - 5).
  EXPECT_EQ(Corners(), (Points{{495, 505, 0}, {505, 495, 0}}));
}

TEST_F(CircleTest, LineEndIsTheRightMostEndOfAllLines) {
  m_pDrawing->Circle(0, 0, 5);
  m_pDrawing->Text(u"A1", -3, -1, 1.5);
  m_pDrawing->Line(30, 0, 4, 0);    // its start lies further right: the start is taken
  m_pDrawing->Line(4, -2, 30, -2);  // as far right: the first met stays
  m_pDrawing->Text(u"D13", 10, 1);
  RebarMark mark;
  m_pDlg->ReadCircleMark(AcGePoint3d(0, 0, 0), 5, mark);
  // The leader window runs from the circle's right side at its top, (5, 5), to the kept line end
  // (30, 0).
  EXPECT_EQ(Corners(), (Points{{-5, 5, 0}, {5, -5, 0}, {5, 5, 0}, {30, 0, 0}}));
  EXPECT_EQ(mark.Field(COL_DIAMETER), u"D13");
}

// Each field of a log line is cut to 29 characters: 35 Ms show as 29, and "D13" plus 40 x's as
// "D13" plus 26. Each incomplete circle gives no row.
TEST_F(CircleTest, TextsLongerThanAFieldMakeTheCircleIncomplete) {
  const std::u16string longMark(35, u'M');
  m_pDrawing->Bubble(0, 0, {longMark}, Leader{u"D13", u"L=1.000", u"N=2"});
  m_pDrawing->Bubble(0, 100, {u"A1"}, Leader{u"D13", u"L=1e300", u"N=2"});
  m_pDrawing->Bubble(0, 200, {u"A2"},
                     Leader{u"D13" + std::u16string(40, u'x'), u"L=1.000", u"N=2"});
  AddAll();
  EXPECT_TRUE(Rows().empty());
  std::vector<std::u16string> log = LogLines();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], u"객체 인식 오류 (일반) : " + std::u16string(29, u'M') + u",D13,1.000000,2");
  EXPECT_EQ(log[1], u"객체 인식 오류 (일반) : A1,D13,10000000000000000525047602552,2");
  EXPECT_EQ(log[2], u"객체 인식 오류 (일반) : A2,D13" + std::u16string(26, u'x') + u",1.000000,2");
}

}  // namespace
