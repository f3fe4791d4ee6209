// Mark blocks through button 1008: the MORDA, PELVIK and TESCA families, their leaders, and the
// attribute functions.
#include <string>
#include <vector>

#include "recognition_fixture.h"

namespace {

using Attrs = std::vector<DrawingBuilder::Attribute>;
using Points = std::vector<AcGePoint3d>;
using Lines = std::vector<std::u16string>;

// Only Open is added here; the drawing builder, AddAll and the readers of rows, log lines and
// corners come from RecognitionFixture.
class BlockTest : public RecognitionFixture {
 protected:
  // Opens the block reference for read for a direct call; closed in TearDown of the test.
  AcDbBlockReference* Open(AcDbObjectId id) {
    AcDbBlockReference* pRef = nullptr;
    EXPECT_EQ(acdbOpenObject(pRef, id, AcDb::kForRead), Acad::eOk);
    return pRef;
  }
};

// The drawing of blocks.dxf, built in place.
void BuildBlocks(DrawingBuilder& d) {
  // A3 has a mark and a diameter, and its leader's L and N give length 1.250 and count 8; the
  // leader's third text H13 is not taken as a diameter.
  d.Insert(0, 0, {{u"RB_NO", u"A3"}, {u"RB_DIA", u"D16"}});
  d.BlockLeader(0, 0, {u"L=1,250", u"N=8", u"H13"});
  // A4 lacks RB_DIA, so it is logged as a TESCA error with an empty diameter even though its
  // leader is read.
  d.Insert(0, 50, {{u"RB_NO", u"A4"}, {u"RB_MEMO", u"x"}});
  d.BlockLeader(0, 50, {u"L=1,250", u"N=8"});
  // A5 has no leader: it logs one no-line warning and makes no row.
  d.Insert(0, 100, {{u"RB_NO", u"A5"}, {u"RB_DIA", u"D13"}});
  // M1 has RB_TYP "M"; its leader, 40 long, overrides RB_TLEN and RB_EA, so its row shows 3.000
  // and 10 and a note is logged.
  d.Insert(0, 200,
           {{u"RB_TYP", u"M"},
            {u"RB_NO", u"M1"},
            {u"RB_DIA", u"D19"},
            {u"RB_TLEN", u"12500"},
            {u"RB_EA", u"6"}});
  d.BlockLeader(0, 200, {u"L=3,000", u"N=10"}, 40);
  // M2 has neither RB_EA nor a leader, so it is a MORDA error with an empty count; M3 has no
  // leader either, but its own attributes suffice and 900 becomes 0.900.
  d.Insert(0, 300,
           {{u"RB_TYP", u"M"}, {u"RB_NO", u"M2"}, {u"RB_DIA", u"D22"}, {u"RB_TLEN", u"12500"}});
  d.Insert(0, 350,
           {{u"RB_TYP", u"M"},
            {u"RB_NO", u"M3"},
            {u"RB_DIA", u"D10"},
            {u"RB_TLEN", u"900"},
            {u"RB_EA", u"2"}});
  // In these blocks a P2 that starts with a minus joins the mark, so A1 and -2 give A1-2 and the
  // later texts move up one tag; B1's fifth text EXTRA is left out of its row.
  d.Insert(0, 400,
           {{u"P1", u"A1"}, {u"P2", u"-2"}, {u"P3", u"D13"}, {u"P4", u"3.50"}, {u"P5", u"4"}});
  d.Insert(0, 450,
           {{u"P1", u"B1"}, {u"P2", u"D10"}, {u"P3", u"2.00"}, {u"P4", u"5"}, {u"P5", u"EXTRA"}});
  // A P1 of -2, and a block whose mark tag is lowercase, are each logged as a PELVIK error and
  // make no row.
  d.Insert(0, 500, {{u"P1", u"-2"}, {u"P2", u"A1"}, {u"P3", u"1.00"}, {u"P4", u"3"}});
  d.Insert(0, 550, {{u"RB_TYP", u""}, {u"rb_no", u"Z1"}, {u"P3", u"D25"}, {u"P4", u"1.00"}});
  // A block with no attributes adds no row, log line or corner.
  d.Insert(0, 600, {});
}

TEST_F(BlockTest, ThreeFamiliesIntoRowsWithTheirLogLines) {
  BuildBlocks(*m_pDrawing);
  // Each block records two corners around its insertion point, ±2 for the two-attribute blocks, ±6
  // for M2's four attributes and ±8 for five; a found leader adds a pair from two above its start
  // to its end, 30 long by default and 40 for M1.
  AddAll();
  // Rows come sorted by diameter, largest first, and lengths show three decimals, so 1,250 becomes
  // 1.250 and 12500 becomes 12.500.
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"M1", u"D19", u"3.000", u"10"},
                                      {u"A3", u"D16", u"1.250", u"8"},
                                      {u"A1-2", u"D13", u"3.500", u"4"},
                                      {u"B1", u"D10", u"2.000", u"5"},
                                      {u"M3", u"D10", u"0.900", u"2"}}));
  EXPECT_EQ(LogLines(), (Lines{
                            u"객체 인식 오류 (TESCA) : A4,,1.250000,8",
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"주의 : M1 객체가 MORDA 객체지만 입력된 L, N으로 적용",
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"객체 인식 오류 (MORDA) : M2,D22,12.500,",
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"객체 인식 오류 (PELVIK) : -2,A1,1.00,3",
                            u"객체 인식 오류 (PELVIK) : ,Z1,D25,1.00",
                        }));
  // A4 gives back its leader pair; A5, M2 and M3 keep their block windows; PELVIK adds none.
  EXPECT_EQ(Corners(), (Points{{-2, 2, 0},
                               {2, -2, 0},
                               {0, 2, 0},
                               {30, 0, 0},
                               {-2, 52, 0},
                               {2, 48, 0},
                               {-2, 102, 0},
                               {2, 98, 0},
                               {-8, 208, 0},
                               {8, 192, 0},
                               {0, 208, 0},
                               {40, 200, 0},
                               {-6, 306, 0},
                               {6, 294, 0},
                               {-8, 358, 0},
                               {8, 342, 0}}));
  // Blocks never draw their windows at once.
  EXPECT_EQ(CountRectangles(), 0);
}

TEST_F(BlockTest, TescaLeaderGivesLengthAndCountButNotTheDiameter) {
  AcDbObjectId id = m_pDrawing->Insert(0, 0, {{u"RB_NO", u"A3"}, {u"RB_DIA", u"D16"}});
  m_pDrawing->BlockLeader(0, 0, {u"L=1,250", u"N=8", u"H13"});
  AcDbBlockReference* pRef = Open(id);
  RebarMark mark;
  // The call returns 1 once a leader line is found and leaves the length in the mark with six
  // decimals, as the row shows it only after formatting.
  EXPECT_EQ(m_pDlg->ReadBlockLeader(pRef, pRef->position(), 2, mark, FALSE), 1);
  pRef->close();
  EXPECT_EQ(mark.Field(COL_MARK), u"A3");
  EXPECT_EQ(mark.Field(COL_DIAMETER), u"D16");
  EXPECT_EQ(mark.Field(COL_LENGTH), u"1.250000");
  EXPECT_EQ(mark.Field(COL_COUNT), u"8");
}

TEST_F(BlockTest, LeaderWithoutLengthOrCountWritesZeros) {
  AcDbObjectId id = m_pDrawing->Insert(0, 0,
                                       {{u"RB_TYP", u"M"},
                                        {u"RB_NO", u"M1"},
                                        {u"RB_DIA", u"D19"},
                                        {u"RB_TLEN", u"12500"},
                                        {u"RB_EA", u"6"}});
  m_pDrawing->BlockLeader(0, 0, {u"note"}, 40);
  AcDbBlockReference* pRef = Open(id);
  RebarMark leader;
  // It returns 1 because a leader line is found, even though its only text has neither L nor N;
  // the missing values come back as 0.000000 and 0.
  EXPECT_EQ(m_pDlg->ReadBlockLeader(pRef, pRef->position(), 8, leader, TRUE), 1);
  pRef->close();
  EXPECT_EQ(leader.Field(COL_LENGTH), u"0.000000");
  EXPECT_EQ(leader.Field(COL_COUNT), u"0");

  // Through the handler the zeros replace the attributes, and the zero length drops the record.
  AddAll();
  EXPECT_TRUE(Rows().empty());
  // The leader was found, so no no-line warning appears; only the MORDA note remains.
  EXPECT_EQ(LogLines(), (Lines{u"주의 : M1 객체가 MORDA 객체지만 입력된 L, N으로 적용"}));
}

TEST_F(BlockTest, NoLineWarningWhateverTheQuietFlagAndEmptyWindowsSayNothing) {
  AcDbObjectId alone = m_pDrawing->Insert(0, 0, {{u"RB_NO", u"A5"}, {u"RB_DIA", u"D13"}});
  // Attributes far from the insertion point: the block window around it holds nothing.
  AcDbObjectId away = m_pDrawing->InsertAt(0, 100,
                                           {{{u"RB_NO", u"A6"}, AcGePoint3d(20, 110, 0)},
                                            {{u"RB_DIA", u"D13"}, AcGePoint3d(20, 108, 0)}});
  // The no-line warning is logged with either quiet value, so the block without a leader gives two
  // warnings.
  for (BOOL quiet : {FALSE, TRUE}) {
    AcDbBlockReference* pRef = Open(alone);
    RebarMark mark;
    // With 2 here the recorded window is ±2, as the corners below show; the result is 0 and the
    // mark keeps every field empty.
    EXPECT_EQ(m_pDlg->ReadBlockLeader(pRef, pRef->position(), 2, mark, quiet), 0);
    pRef->close();
    EXPECT_FALSE(mark.HasAnyField());
  }
  AcDbBlockReference* pRef = Open(away);
  RebarMark mark;
  EXPECT_EQ(m_pDlg->ReadBlockLeader(pRef, pRef->position(), 2, mark, FALSE), 0);
  pRef->close();
  // Two warnings, not three: the call whose window holds no text logs nothing, though its corners
  // are still recorded.
  EXPECT_EQ(LogLines(), (Lines{u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                               u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다."}));
  EXPECT_EQ(Corners(),
            (Points{{-2, 2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, 102, 0}, {2, 98, 0}}));
}

TEST_F(BlockTest, EqualAttributeHeightsGiveAPointWindow) {
  // With 0 as the last argument the top attribute sits at the origin, and both block window
  // corners are (0,0).
  AcDbObjectId id = m_pDrawing->Insert(0, 0, {{u"RB_NO", u"A7"}, {u"RB_DIA", u"D13"}}, 0);
  m_pDrawing->Line(0, 0, 30, 0);
  // The leader window has no height either: its texts must cross the line.
  m_pDrawing->Text(u"L=2,000", 10, -0.5);
  m_pDrawing->Text(u"N=3", 20, -0.5);
  AcDbBlockReference* pRef = Open(id);
  EXPECT_EQ(m_pDlg->GetTopAttributePosition(pRef), AcGePoint3d(0, 0, 0));
  pRef->close();
  AddAll();
  // The line from (0,0) to (30,0) is found as the leader, and its texts give 2.000 and 3.
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"A7", u"D13", u"2.000", u"3"}}));
  EXPECT_EQ(Corners(), (Points{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {30, 0, 0}}));
}

TEST_F(BlockTest, SingleAttributeTescaHasHalfSizeZeroAndGivesBackItsLeaderPair) {
  // One attribute makes top and bottom the same, so the window is the point (0,0); without RB_DIA
  // the block is a TESCA error logged with the leader's 2.000000 and 3, and the leader's corner
  // pair is removed.
  m_pDrawing->Insert(0, 0, {{u"RB_NO", u"A8"}});
  m_pDrawing->Line(0, 0, 30, 0);
  m_pDrawing->Text(u"L=2,000", 10, -0.5);
  m_pDrawing->Text(u"N=3", 20, -0.5);
  AddAll();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(LogLines(), (Lines{u"객체 인식 오류 (TESCA) : A8,,2.000000,3"}));
  EXPECT_EQ(Corners(), (Points{{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(BlockTest, AttributeFunctions) {
  AcDbObjectId id = m_pDrawing->InsertAt(
      0, 0,
      {{{u"RB_NO", u"first"}, AcGePoint3d(1, 5, 0)},
       {{u"RB_NO", u"second"}, AcGePoint3d(2, 5, 0)},  // as high: the first wins
       {{u"rb_dia", u"lower"}, AcGePoint3d(3, -4, 0)},
       {{u"RB_DIA", u"D13"}, AcGePoint3d(4, -4, 0)},
       {{u"RB_EA", u""}, AcGePoint3d(5, 0, 0)}});
  AcDbObjectId bare = m_pDrawing->Insert(9, 9, {});
  AcDbBlockReference* pRef = Open(id);
  // Top is the highest attribute and bottom the lowest; among equal heights the first in order
  // wins, so first at (1,5) and rb_dia at (3,-4).
  EXPECT_EQ(m_pDlg->GetTopAttributePosition(pRef), AcGePoint3d(1, 5, 0));
  EXPECT_EQ(m_pDlg->GetBottomAttributePosition(pRef), AcGePoint3d(3, -4, 0));
  // Tags match exactly: RB_DIA passes over the lowercase rb_dia and finds D13, while rb_no and the
  // prefix RB_N find nothing and give an empty string, as RB_EA does with its empty text.
  EXPECT_EQ(m_pDlg->GetAttributeText(pRef, _T("RB_NO")), CString(_T("first")));
  EXPECT_EQ(m_pDlg->GetAttributeText(pRef, _T("RB_DIA")), CString(_T("D13")));
  EXPECT_EQ(m_pDlg->GetAttributeText(pRef, _T("rb_no")), CString());
  EXPECT_EQ(m_pDlg->GetAttributeText(pRef, _T("RB_N")), CString());
  EXPECT_EQ(m_pDlg->GetAttributeText(pRef, _T("RB_EA")), CString());
  pRef->close();
  AcDbBlockReference* pBare = Open(bare);
  // A block without attributes gives the origin for both, not its insertion point (9,9).
  EXPECT_EQ(m_pDlg->GetTopAttributePosition(pBare), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(m_pDlg->GetBottomAttributePosition(pBare), AcGePoint3d(0, 0, 0));
  pBare->close();
}

TEST_F(BlockTest, AttributeThatDoesNotOpenIsPassedOver) {
  AcDbObjectId id = m_pDrawing->Insert(
      0, 0, {{u"P1", u"A1"}, {u"P2", u"D13"}, {u"P3", u"2.00"}, {u"P4", u"5"}, {u"P5", u"9"}});
  AcDbBlockReference* pRef = Open(id);
  AcDbObjectIterator* pIter = pRef->attributeIterator();
  pIter->step();
  AcDbObject* pHeld = nullptr;  // the second attribute, held open for write
  // P2 stays open for write through AddAll, so recognition cannot open it and passes it over.
  ASSERT_EQ(acdbOpenObject(pHeld, pIter->objectId(), AcDb::kForWrite), Acad::eOk);
  delete pIter;
  pRef->close();
  AddAll();
  pHeld->close();
  EXPECT_TRUE(Rows().empty());
  // The logged texts skip P2's D13, so the block is incomplete and makes no row.
  EXPECT_EQ(LogLines(), (Lines{u"객체 인식 오류 (PELVIK) : A1,2.00,5,9"}));
}

TEST_F(BlockTest, LongAttributeTextsMakeTheBlockIncomplete) {
  // A 40-character mark, and A1 joined with a minus and 30 twos, are both cut to 29 characters in
  // the log: 29 Ns, and A1- with 26 twos.
  std::u16string longNo(40, u'N');
  m_pDrawing->Insert(0, 0,
                     {{u"RB_TYP", u"M"},
                      {u"RB_NO", longNo},
                      {u"RB_DIA", u"D19"},
                      {u"RB_TLEN", u"12500 and a long remark after it"},
                      {u"RB_EA", u"6"}});
  m_pDrawing->Insert(0, 100,
                     {{u"P1", u"A1"},
                      {u"P2", u"-" + std::u16string(30, u'2')},
                      {u"P3", u"D13"},
                      {u"P4", u"1.00"},
                      {u"P5", u"4"}});
  AddAll();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(LogLines(),
            (Lines{
                u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                u"객체 인식 오류 (MORDA) : " + std::u16string(29, u'N') + u",D19,12.500,6",
                u"객체 인식 오류 (PELVIK) : A1-" + std::u16string(26, u'2') + u",D13,1.00,4",
            }));
}

TEST_F(BlockTest, MordaLengthTextLongerThanAFieldMakesTheBlockIncomplete) {
  // RB_TLEN goes into the length field before its number replaces it: 29 characters fit, 30 do
  // not, unless the leader's length replaces it.
  const std::u16string fits = u"12500" + std::u16string(24, u' ');
  const std::u16string tooLong = u"12500" + std::u16string(25, u' ');
  struct Case {
    std::u16string mark, tlen;
    bool leader;
  };
  const Case cases[] = {{u"M4", fits, false}, {u"M5", tooLong, false}, {u"M6", tooLong, true}};
  double y = 0;
  for (const Case& c : cases) {
    m_pDrawing->Insert(0, y,
                       {{u"RB_TYP", u"M"},
                        {u"RB_NO", c.mark},
                        {u"RB_DIA", u"D19"},
                        {u"RB_TLEN", c.tlen},
                        {u"RB_EA", u"6"}});
    // Only M6 gets a leader, 40 long, whose L=3,000 and N=10 replace the length text that was too
    // long.
    if (c.leader) m_pDrawing->BlockLeader(0, y, {u"L=3,000", u"N=10"}, 40);
    y += 100;
  }
  AddAll();
  // M4 and M6 make rows; M5 becomes a MORDA error, though its log line still shows 12.500.
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{u"M4", u"D19", u"12.500", u"6"}, {u"M6", u"D19", u"3.000", u"10"}}));
  // M4 and M5, with no leader, each log a no-line warning before anything else.
  EXPECT_EQ(LogLines(), (Lines{
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                            u"객체 인식 오류 (MORDA) : M5,D19,12.500,6",
                            u"주의 : M6 객체가 MORDA 객체지만 입력된 L, N으로 적용",
                        }));
}

}  // namespace
