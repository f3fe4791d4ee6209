// Button 1011 from the main dialog: the settings stored at the click (the drawing's scale among
// them), and a schedule that goes on with the values a failed exchange left.
#include "main_dialog_fixture.h"

namespace {

TEST_F(MainDialog, DrawingsScaleIsWhatTheNextScheduleStores) {
  Store(u"m_dScale", u"2.500");
  OpenDrawing(4, 50.0);
  RunKorvane();
  Answer({"*CANCEL*"});  // the point prompt: nothing is drawn, the settings are saved
  Dlg("DLG CLICK 1011");
  EXPECT_EQ(StoredText(u"m_dScale"), u"50.000");
  ASSERT_NE(Dialog(), nullptr);  // the dialog stays open after a cancelled point
  EXPECT_FALSE(IsIconic(Dialog()));
}

TEST_F(MainDialog, ScheduleGoesOnWithTheValuesTheExchangeLeft) {
  Store(u"m_dScale", u"1.000");
  OpenDrawing();
  RunKorvane();
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D10", "DLG SET 1021 10.000", "DLG SET 1022 60",
             "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  Dlg("DLG SET 1012 abc");  // rate 1: the exchange stops here
  Dlg("DLG SET 1015 50");   // the scale comes after it and is not taken
  m_out.str("");
  Answer({"100,200"});
  Dlg("DLG CLICK 1011");
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
  EXPECT_EQ(StoredText(u"m_dPer"), u"3.000");
  EXPECT_EQ(StoredText(u"m_dScale"), u"1.000");
  EXPECT_EQ(Dialog(), nullptr);  // drawn, and the dialog closed

  // The table was drawn at scale 1: its top edge is 102.5 long from the picked point.
  AcDbBlockTableRecord* pSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(pSpace, m_pDoc->database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* pIter = nullptr;
  pSpace->newIterator(pIter);
  bool found = false;
  for (; !pIter->done(); pIter->step()) {
    AcDbEntity* pEnt = nullptr;
    if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbLine* pLine = AcDbLine::cast(pEnt)) {
      if (pLine->startPoint() == AcGePoint3d(100, 200, 0) &&
          pLine->endPoint() == AcGePoint3d(202.5, 200, 0))
        found = true;
    }
    pEnt->close();
  }
  delete pIter;
  pSpace->close();
  EXPECT_TRUE(found);
}

}  // namespace
