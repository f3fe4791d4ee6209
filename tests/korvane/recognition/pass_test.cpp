// The frame of both recognition buttons: selection answers, open failures, the final sort, and
// the one-line architecture texts of button 1033.
#include <string>
#include <vector>

#include "recognition_fixture.h"

namespace {

using Lines = std::vector<std::u16string>;

// Two rows in reverse diameter order, so whether a sort ran shows in their order after a pass.
class PassTest : public RecognitionFixture {
 protected:
  // Rows in an order no sort leaves them in, to see whether a sort ran.
  const std::vector<Row> kUnsorted = {{u"A1", u"D10", u"1.000", u"1"},
                                      {u"B1", u"D22", u"1.000", u"1"}};
  // The same rows by descending diameter (D22 before D10), which is the order a pass leaves under
  // the default table type.
  const std::vector<Row> kSorted = {{u"B1", u"D22", u"1.000", u"1"},
                                    {u"A1", u"D10", u"1.000", u"1"}};
};

// Each answer is a cancel, an empty line or the end of the input; both handlers run on each. The
// rows stay unsorted, so no sort ran, and the log and the auxiliary corners stay empty.
TEST_F(PassTest, CancelledOrEmptySelectionChangesNothing) {
  m_pDrawing->Bubble(0, 0, {u"A1"}, std::vector<std::u16string>{u"H13", u"L=1.000", u"N=1"});
  const std::vector<std::vector<std::string>> answers = {{"*CANCEL*"}, {""}, {}};
  for (const auto& answer : answers) {
    SetRows(kUnsorted);
    Run(answer, &CKorvaneDlg::OnAddObjects);
    Run(answer, &CKorvaneDlg::OnAddArchitectureObjects);
    EXPECT_EQ(Rows(), kUnsorted);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(Corners().empty());
  }
}

// Neither a line nor plain text makes a row or a log line, yet the pass still ends with the sort,
// so kUnsorted turns into kSorted.
TEST_F(PassTest, SelectionWithoutMarksStillSorts) {
  m_pDrawing->Line(0, 0, 10, 10);
  m_pDrawing->Text(u"hello", 0, 0);
  SetRows(kUnsorted);
  AddAll();
  EXPECT_EQ(Rows(), kSorted);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PassTest, ObjectThatDoesNotOpenEndsThePassWithoutTheSort) {
  m_pDrawing->Bubble(0, 0, {u"Z1"}, std::vector<std::u16string>{u"D10", u"L=1.000", u"N=1"});
  AcDbObjectId held = m_pDrawing->Circle(100, 0, 5);
  m_pDrawing->Bubble(200, 0, {u"Y1"}, std::vector<std::u16string>{u"D13", u"L=1.000", u"N=1"});
  SetRows(kUnsorted);
  AcDbObject* pHeld = nullptr;
  // Holding the circle open for write makes the handler's own open of it fail, which ends the pass
  // at that object.
  ASSERT_EQ(acdbOpenObject(pHeld, held, AcDb::kForWrite), Acad::eOk);
  AddAll();
  pHeld->close();
  // Z1 was read before the failure and stays; Y1 after it was not read; nothing was sorted.
  std::vector<Row> expected = kUnsorted;
  expected.push_back({u"Z1", u"D10", u"1.000", u"1"});
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(LogLines().empty());
}

// Starting from kSorted, the architecture table type sorts by ascending diameter and gives
// kUnsorted; the value 7 falls back to descending.
TEST_F(PassTest, SortFollowsTheTableType) {
  m_pDrawing->Text(u"hello", 0, 0);
  SetTableType(TABLE_ARCHITECTURE);
  SetRows(kSorted);
  AddAll();
  EXPECT_EQ(Rows(), kUnsorted);  // ascending diameters
  SetTableType(7);
  AddAllArchitecture();
  EXPECT_EQ(Rows(), kSorted);  // every other value: descending
}

TEST_F(PassTest, SelectedSubsetOnly) {
  m_pDrawing->Bubble(0, 0, {u"A1"}, std::vector<std::u16string>{u"H13", u"L=1.000", u"N=1"});
  m_pDrawing->Bubble(0, 100, {u"B1"}, std::vector<std::u16string>{u"H13", u"L=1.000", u"N=1"});
  // The window from (-6,-6) to (6,6) takes in only the bubble at the origin; B1 at y=100 lies
  // outside it.
  Run({"W -6,-6 6,6", ""}, &CKorvaneDlg::OnAddObjects);
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"A1", u"H13", u"1.000", u"1"}}));
}

// Both A1 D13 texts merge into one row of 2+3=5. The texts with no comma, with "EA" inside BEAM1,
// with an empty length or with SD13 are dropped without a log line. The rows sort by ascending
// diameter: D10, D13, H22, HD13.
TEST_F(PassTest, ArchitectureTextsIntoRowsSilently) {
  const std::u16string texts[] = {
      u"a1 : hd13, l=1200 (10ea)", u"A1:D13,L=1234(2EA)",       u"A1:D13,L=1234(3EA)",
      u"A1: D13 L=1200(10EA)",     u"BEAM1: D13, L=1200(10EA)", u"A1: D13, L=(10EA)",
      u"A1: SD13, L=1200(10EA)",   u"C1: H22, L=2500( 7 EA)",   u"철근1: d10, l=900(4ea)",
  };
  // Each text sits 5 units below the last, at y -5, -10 and so on.
  double y = 0;
  for (const auto& text : texts) m_pDrawing->Text(text, 0, y -= 5);
  // None of B1, Q1 or Q2 shows up in the expected rows: this button reads only the one-line texts.
  m_pDrawing->MText(u"B1:D10,L=1000(1EA)", 0, 50);
  m_pDrawing->Bubble(50, 50, {u"Q1"}, std::vector<std::u16string>{u"H13", u"L=1.000", u"N=1"});
  m_pDrawing->Insert(80, 80, {{u"P1", u"Q2"}, {u"P2", u"D13"}, {u"P3", u"1.00"}, {u"P4", u"1"}});
  SetTableType(TABLE_ARCHITECTURE);
  AddAllArchitecture();
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"철근1", u"D10", u"0.900", u"4"},
                                      {u"A1", u"D13", u"1.234", u"5"},
                                      {u"C1", u"H22", u"2.500", u"7"},
                                      {u"A1", u"HD13", u"1.200", u"10"}}));
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(Corners().empty());
  EXPECT_EQ(CountRectangles(), 0);
}

// 1234 mm is 1.234 m, and under ROUND_FROM_5 the third decimal 4 is dropped, giving 1.230.
TEST_F(PassTest, ArchitectureLengthsAreRoundedByTheSetting) {
  m_pDrawing->Text(u"A1:D13,L=1234(2EA)", 0, 0);
  SetRounding(ROUND_FROM_5);
  AddAllArchitecture();
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"A1", u"D13", u"1.230", u"2"}}));
}

}  // namespace
