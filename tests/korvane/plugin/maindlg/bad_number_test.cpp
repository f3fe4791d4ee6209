// A number the exchange cannot read: the framework's message, the layout edits by the table
// type still held, and the sort and the schedule going on with the values the exchange left.
#include "main_dialog_fixture.h"

namespace {

TEST_F(MainDialog, TableTypeChangeWithABadNumberKeepsTheHeldType) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG SET 1012 abc");
  Dlg("DLG COMBO 1038 1");
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
  // The exchange stopped at 1012; the table type, exchanged last, is still general.
  EXPECT_EQ(g_pMainDlg->m_nTableType, 0);
  EXPECT_TRUE(Enabled(IDC_EDIT_TEXT_HEIGHT));
  EXPECT_TRUE(Enabled(IDC_EDIT_WIDTH_BOTTOM));
}

TEST_F(MainDialog, SortGoesOnWithABadNumber) {
  OpenDrawing();
  RunKorvane();
  m_lines = {"DLG SET 1019 B1", "DLG SET 1020 D10", "DLG SET 1021 1.000", "DLG SET 1022 1", "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D13", "DLG SET 1021 1.000", "DLG SET 1022 1", "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  Dlg("DLG SET 1015 x");
  m_out.str("");
  Dlg("DLG CLICK 1017");
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
  auto rows = ListRows(Item(IDC_LIST_REBAR));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], u"A1");  // sorted all the same: diameters descending
}

TEST_F(MainDialog, ScheduleGoesOnWithTheValuesTheExchangeLeft) {
  Store(u"m_dScale", u"1.000");
  OpenDrawing();
  RunKorvane();
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D10", "DLG SET 1021 10.000", "DLG SET 1022 60", "DLG CLICK 1"};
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
      if (pLine->startPoint() == AcGePoint3d(100, 200, 0) && pLine->endPoint() == AcGePoint3d(202.5, 200, 0))
        found = true;
    }
    pEnt->close();
  }
  delete pIter;
  pSpace->close();
  EXPECT_TRUE(found);
}

}  // namespace
