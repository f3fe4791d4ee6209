// Button 1011 on a headless main dialog over a drawing: the settings saved, the point prompt,
// each table drawn through the real primitives inside one undo group, the check rectangles
// after it, the dialog closed; a cancelled prompt draws nothing.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "drawing_dump.h"
#include "golden.h"
#include "plugin/EntryPoint.h"
#include "schedule/ScheduleLayout.h"
#include "watching_answers.h"

namespace {

class ScheduleCommand : public DialogFixture {
 protected:
  void SetUp() override {
    arxhost::resetHost();
    arxhost::setCommandLineWriter([this](std::string_view s) { m_commandLine.append(s); });
    m_pDoc = arxhost::openDocument(new AcDbDatabase(), u"schedule.dxf");
    AddTableLayers();
    DialogFixture::SetUp();
    g_pMainDlg = m_pDlg.get();  // the one main dialog, as the command makes it
  }
  void TearDown() override {
    g_pMainDlg = nullptr;
    DialogFixture::TearDown();
    arxhost::resetHost();
  }

  void AddTableLayers() {
    AcDbLayerTable* pTable = nullptr;
    ASSERT_EQ(m_pDoc->database()->getSymbolTable(pTable, AcDb::kForWrite), Acad::eOk);
    for (const std::u16string& name : kTableLayers) {
      auto* pRecord = new AcDbLayerTableRecord();
      pRecord->setName(name.c_str());
      pTable->add(pRecord);
      pRecord->close();
    }
    pTable->close();
  }

  // Clicks "재료표 생성(&C)" with the point answers given.
  void Click(std::vector<std::string> answers) {
    m_answers = std::make_unique<WatchingAnswers>(m_pDlg.get(), std::move(answers));
    arxhost::setAnswerSource(m_answers.get());
    CWnd* pButton = m_pDlg->GetDlgItem(IDC_BTN_MAKE_SCHEDULE);
    ASSERT_NE(pButton, nullptr);
    m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_MAKE_SCHEDULE, BN_CLICKED),
                        reinterpret_cast<LPARAM>(pButton->m_hWnd));
    if (g_pMainDlg == nullptr) m_pDlg.release();  // closed: freed with its window
  }

  void SelectTableType(int nType) {
    m_pDlg->GetDlgItem(IDC_COMBO_TABLE_TYPE)->SendMessage(CB_SETCURSEL, WPARAM(nType));
  }

  std::vector<ScheduleRow> PlainRows(const std::vector<Row>& rows) const {
    std::vector<ScheduleRow> out;
    for (const Row& r : rows) {
      ScheduleRow row;
      for (size_t j = 0; j < r.size() && j < 4; ++j) row.texts[j] = r[j];
      out.push_back(row);
    }
    return out;
  }

  // The table the plain layout gives for these rows and settings, as the drawing holds it.
  std::string Expected(int nType, const std::vector<Row>& rows, const ScheduleSettings& st,
                       SchedulePoint pt) const {
    ScheduleRecorder rec;
    DrawScheduleTable(nType, PlainRows(rows), st, pt, rec);
    std::set<std::u16string> layers(kTableLayers.begin(), kTableLayers.end());
    layers.insert(u"0");
    return DumpPrimitives(AsDrawn(rec.items, layers, u"0"));
  }

  // The main dialog is gone with its window.
  bool Closed() const { return g_pMainDlg == nullptr; }

  size_t EntityCount() const {
    const std::string dump = DumpModelSpace(m_pDoc->database());
    return std::count(dump.begin(), dump.end(), '\n');
  }

  AcApDocument* m_pDoc = nullptr;
  std::string m_commandLine;
  std::unique_ptr<WatchingAnswers> m_answers;
};

const std::vector<Row> kRows = {{u"A1", u"D10", u"10.000", u"60"},
                                {u"A2", u"D10", u"5.000", u"80"},
                                {u"B1", u"H22", u"2.5", u"4"},
                                {u"C1", u"HD13", u"0.0006", u"3EA"}};

}  // namespace

class ScheduleCommandByType : public ScheduleCommand, public ::testing::WithParamInterface<int> {};

TEST_P(ScheduleCommandByType, TableIsDrawnThroughThePrimitivesInOneUndoGroup) {
  const int nType = GetParam();
  SetRows(List(), kRows);
  SelectTableType(nType);
  Click({"100,200"});

  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), Expected(nType, kRows, {}, {100, 200}));
  EXPECT_EQ(m_commandLine, "\n>> 입력할 포인터 선택 : 100,200\n");
  EXPECT_TRUE(m_answers->minimisedAtPrompt);
  EXPECT_EQ(arxhost::undoStepCount(m_pDoc), 1u);
  EXPECT_EQ(arxhost::lockCount(m_pDoc), 0);
  EXPECT_TRUE(Closed()) << "the dialog closes after the schedule";
  EXPECT_EQ(StoredText(u"m_nTableType"), nType == 0 ? u"0" : nType == 1 ? u"1" : u"2");
  // One UNDO takes the whole table back.
  EXPECT_TRUE(arxhost::undoLast(m_pDoc));
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), "");
}

INSTANTIATE_TEST_SUITE_P(Types, ScheduleCommandByType,
                         ::testing::Values(TABLE_GENERAL, TABLE_MAKER, TABLE_ARCHITECTURE));

TEST_F(ScheduleCommand, PromptWithoutAPointDrawsNothingAndRestoresTheDialog) {
  for (const char* answer : {"*CANCEL*", ""}) {
    SCOPED_TRACE(answer);
    SetRows(List(), kRows);
    SetControlText(IDC_EDIT_PER, u"4.5");
    Click({answer});
    EXPECT_TRUE(m_answers->minimisedAtPrompt);
    EXPECT_EQ(EntityCount(), 0u);
    EXPECT_EQ(arxhost::undoStepCount(m_pDoc), 0u);
    EXPECT_FALSE(m_pDlg->IsIconic());
    EXPECT_TRUE(m_pDlg->IsWindowVisible());
    EXPECT_FALSE(Closed()) << "the dialog stays open";
    EXPECT_EQ(Rows(List()), kRows);
    EXPECT_EQ(StoredText(u"m_dPer"), u"4.500") << "the settings were saved at the click";
  }
  // Nothing but the prompt itself reached the command line.
  EXPECT_EQ(m_commandLine.find("Failed"), std::string::npos);
}

TEST_F(ScheduleCommand, CheckRectanglesFollowTheUndoGroup) {
  SetRows(List(), kRows);
  m_pDlg->GetDlgItem(IDC_CHECK_AUX_LINES)->SendMessage(BM_SETCHECK, BST_CHECKED);
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(10, 5, 0));
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(0, 0, 0));
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(-3, 4, 2));
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(7, -1, 9));
  Click({"0,0"});
  const std::string table = Expected(TABLE_GENERAL, kRows, {}, {0, 0});
  const std::string rectangles = "RECT 0 256 10 5 0 0\nRECT 0 256 -3 4 7 -1\n";
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), table + rectangles);
  ASSERT_TRUE(arxhost::undoLast(m_pDoc));
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), rectangles);
}

TEST_F(ScheduleCommand, CheckBoxOffDrawsNoRectangles) {
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(10, 5, 0));
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(0, 0, 0));
  Click({"0,0"});
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), Expected(TABLE_GENERAL, {}, {}, {0, 0}));
}

TEST_F(ScheduleCommand, EmptyListWithRectanglesStillDrawsBoth) {
  m_pDlg->GetDlgItem(IDC_CHECK_AUX_LINES)->SendMessage(BM_SETCHECK, BST_CHECKED);
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(1, 1, 0));
  m_pDlg->m_arrAuxCorners.append(AcGePoint3d(2, 2, 0));
  SelectTableType(TABLE_MAKER);
  Click({"5,5"});
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()),
            Expected(TABLE_MAKER, {}, {}, {5, 5}) + "RECT 0 256 1 1 2 2\n");
}

// The controls are read into the settings before the pass: scale, heights, rates, threshold.
TEST_F(ScheduleCommand, SettingsComeFromTheControls) {
  SetRows(List(), kRows);
  SetControlText(IDC_EDIT_SCALE, u"50");
  SetControlText(IDC_EDIT_TEXT_HEIGHT2, u"2");
  SetControlText(IDC_EDIT_PER, u"2.5");
  SetControlText(IDC_EDIT_PER2, u"7");
  m_pDlg->GetDlgItem(IDC_COMBO_ADD_TYPE)->SendMessage(CB_SETCURSEL, 5);
  Click({"-10,30"});
  ScheduleSettings st;
  st.dScale = 50;
  st.dTextHeight2 = 2;
  st.dPer = 2.5;
  st.dPer2 = 7;
  st.nAddType = 5;
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), Expected(TABLE_GENERAL, kRows, st, {-10, 30}));
  EXPECT_EQ(StoredText(u"m_dScale"), u"50.000");
}

// Each layout factor reaches the table from its own control, none from another's.
TEST_F(ScheduleCommand, EveryLayoutFactorComesFromItsControl) {
  SetRows(List(), kRows);
  SetControlText(IDC_EDIT_TEXT_HEIGHT, u"1.75");
  SetControlText(IDC_EDIT_TEXT_HEIGHT2, u"1.5");
  SetControlText(IDC_EDIT_WIDTH_SCALE, u"1.25");
  SetControlText(IDC_EDIT_WIDTH_BOTTOM, u"0.5");
  SetControlText(IDC_EDIT_ROW_HEIGHT, u"2");
  Click({"0,0"});
  ScheduleSettings st;
  st.dTextHeight = 1.75;
  st.dTextHeight2 = 1.5;
  st.dWidthScale = 1.25;
  st.dWidthBottom = 0.5;
  st.dRowHeight = 2;
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), Expected(TABLE_GENERAL, kRows, st, {0, 0}));
}

// A table type outside the combo box's list reads back as no selection (-1) and draws the
// architecture table.
TEST_F(ScheduleCommand, NoTableTypeSelectedDrawsTheArchitectureTable) {
  SetRows(List(), kRows);
  SelectTableType(-1);
  Click({"0,0"});
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), Expected(TABLE_ARCHITECTURE, kRows, {}, {0, 0}));
}

// Table type 5 and threshold index 12 in the registry, read as the dialog opens: the
// architecture table, with the default threshold D19 (H22 takes rate 2, HD13 rate 1).
TEST_F(ScheduleCommand, TableTypeFiveFromTheRegistryDrawsTheArchitectureTable) {
  Store(u"m_nTableType", u"5");
  Store(u"m_nAddType", u"12");
  m_pDlg->LoadSettings();
  m_pDlg->UpdateData(FALSE);
  SetRows(List(), kRows);
  Click({"0,0"});
  const std::string drawn = DumpModelSpace(m_pDoc->database());
  EXPECT_EQ(drawn, Expected(TABLE_ARCHITECTURE, kRows, {}, {0, 0}));
  EXPECT_NE(drawn.find("\"0.032(6%)\""), std::string::npos);  // 2.5 x 4 x 3.04 x 1.06
  EXPECT_NE(drawn.find("\"0.000(3%)\""), std::string::npos);  // 0.001 x 0.995 x 1.03
}

// The members hand each entity to the primitives unchanged, and read no dialog state.
TEST_F(ScheduleCommand, PrimitiveMembersDrawWhatTheyAreGiven) {
  m_pDlg->AddLine(0, 1, 2, 3, 1, _T("CS-TBL1"));
  m_pDlg->CreateLine(AcGePoint3d(4, 5, 0), AcGePoint3d(6, 7, 0), 4, _T("MISSING"));
  m_pDlg->AddText(1, 2, _T("소   계"), 1.25, 0.0, 1, 3, _T("CS-TBTC"));
  m_pDlg->CreateText(AcGePoint3d(3, 4, 0), _T("T"), 0.625, 0.0, 2, 7, _T("MISSING"));
  m_pDlg->AddRectangle(10, 5, 0, 0, 2, _T("0"));
  m_pDlg->CreateRectangle(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 3, 0), -1, _T("MISSING"));
  auto* pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 9, 0));
  ASSERT_TRUE(m_pDlg->AddToModelSpace(pLine));
  pLine->close();
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()),
            "LINE CS-TBL1 256 0 1 2 3\n"
            "LINE 0 4 4 5 6 7\n"
            "TEXT CS-TBTC 256 1 2 h 1.25 r 0 m 1 \"소   계\"\n"
            "TEXT 0 7 3 4 h 0.625 r 0 m 2 \"T\"\n"
            "RECT 0 256 10 5 0 0\n"
            "RECT 0 256 1 1 2 3\n"
            "LINE 0 256 0 0 9 9\n");
  AcGePoint3d pt(1, 2, 3);
  m_pDlg->CopyPoint(pt, AcGePoint3d(-4, 5.5, 6));
  EXPECT_TRUE(pt == AcGePoint3d(-4, 5.5, 6));
}

TEST_F(ScheduleCommand, RatesFollowTheMembersAtTheCall) {
  EXPECT_EQ(m_pDlg->GetUnitWeight(_T("HD25")), 3.98);
  EXPECT_EQ(m_pDlg->GetUnitWeight(_T("hd25")), 0.0);
  m_pDlg->m_dPer = 2;
  m_pDlg->m_dPer2 = 9;
  m_pDlg->m_nAddType = 0;
  EXPECT_EQ(m_pDlg->GetSurchargeRate(_T("D10")), 2.0);
  EXPECT_EQ(m_pDlg->GetSurchargeRate(_T("D13")), 9.0);
  m_pDlg->m_nAddType = 8;
  EXPECT_EQ(m_pDlg->GetSurchargeRate(_T("D35")), 2.0);
  m_pDlg->m_nAddType = -1;  // a combo box without a selection
  EXPECT_EQ(m_pDlg->GetSurchargeRate(_T("D19")), 2.0);
  EXPECT_EQ(m_pDlg->GetSurchargeRate(_T("D22")), 9.0);
}

// An entity that cannot be appended is reported and left out; the pass goes on, closes its
// undo group and the dialog.
TEST_F(ScheduleCommand, AFailedEntityIsLeftOutAndThePassGoesOn) {
  SetRows(List(), kRows);
  arxhost::failNextLocks(1, Acad::eLockViolation);  // the first title
  acHeapFailNext(1, 3);                             // the fourth entity: a header text
  Click({"0,0"});
  acHeapFailNext(0);
  // Everything but entity 0 (the title "(SD30)") and entity 3 (the header text "번 호").
  std::istringstream all(Expected(TABLE_GENERAL, kRows, {}, {0, 0}));
  std::string expected;
  int n = 0;
  for (std::string line; std::getline(all, line); ++n)
    if (n != 0 && n != 3) expected += line + "\n";
  EXPECT_EQ(DumpModelSpace(m_pDoc->database()), expected);
  EXPECT_EQ(m_commandLine,
            "\n>> 입력할 포인터 선택 : 0,0\n[alert] Failed to lock the document!\n"
            "\nFailed: Errorcode for postToDb() is: " +
                std::to_string(Acad::eLockViolation) +
                "\n[alert] Not enough memory to create a Line!\n");
  EXPECT_EQ(arxhost::undoStepCount(m_pDoc), 1u);
  EXPECT_EQ(arxhost::lockCount(m_pDoc), 0);
  EXPECT_TRUE(Closed());
}
