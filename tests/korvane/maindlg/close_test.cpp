// Closing the main dialog: the three ways a person closes it, what goes with it, what is not
// written, and the next opening that starts afresh.
#include <user_model.h>

#include "main_dialog_fixture.h"
#include "plugin/EntryPoint.h"
#include "plugin/Reactors.h"

namespace {

TEST_F(MainDialog, ThreeWaysOfClosingWriteNoSettings) {
  const char* ways[] = {"DLG CLICK 2", "DLG KEY ESC", "DLG CLOSE"};
  OpenDrawing();
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    Store(u"m_dPer", u"4.000");
    RunKorvane();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(g_bDialogActive, 1);
    EXPECT_NE(g_pDbModReactor, nullptr);
    Dlg("DLG SET 1012 9");
    Dlg("DLG COMBO 1038 2");  // taken into the member, still not stored
    Dlg(way);
    EXPECT_EQ(g_pMainDlg, nullptr);
    EXPECT_TRUE(user::Dialogs().empty());
    EXPECT_EQ(g_bDialogActive, 0);
    EXPECT_EQ(g_pDbModReactor, nullptr);  // detached from the drawing
    EXPECT_EQ(StoredText(u"m_dPer"), u"4.000");
    EXPECT_EQ(StoredText(u"m_nTableType"), u"<none>");
  }
}

TEST_F(MainDialog, SecondOpeningStartsAfresh) {
  OpenDrawing();
  RunKorvane();
  // A row typed by hand, the check box on, and a line in the result log.
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D13", "DLG SET 1021 1.200", "DLG SET 1022 4",
             "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  ASSERT_EQ(ListRows(Item(IDC_LIST_REBAR)).size(), 1u);
  Dlg("DLG CHECK 1032 1");
  AddCircle(0, 0, 5);  // a bubble without mark or leader: two lines in the log
  Answer({"ALL", ""});
  Dlg("DLG CLICK 1008");
  ASSERT_EQ(Text(IDC_EDIT_RESULT),
            u"수행결과 메세지\r\n== 주의 : 객체에 연결된 선을 발견할 수 없습니다.\r\n"
            u"객체 인식 오류 (일반) : ,,,\r\n");
  Dlg("DLG CLICK 2");

  RunKorvane();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(ListRows(Item(IDC_LIST_REBAR)).empty());
  EXPECT_EQ(Text(IDC_EDIT_RESULT), u"수행결과 메세지\r\n");
  EXPECT_EQ(SendMessageW(Item(IDC_CHECK_AUX_LINES), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(g_pMainDlg->m_arrAuxCorners.length(), 0);
}

TEST_F(MainDialog, SecondCommandWhileOpenChangesNothing) {
  OpenDrawing();
  RunKorvane();
  CKorvaneDlg* pFirst = g_pMainDlg;
  CDbModReactor* pReactor = g_pDbModReactor;
  g_pMainDlg->ShowWindow(SW_MINIMIZE);
  RunKorvane();
  EXPECT_EQ(g_pMainDlg, pFirst);
  EXPECT_EQ(g_pDbModReactor, pReactor);
  EXPECT_EQ(g_pDbModReactor2, nullptr);
  EXPECT_EQ(user::Dialogs().size(), 1u);
  EXPECT_TRUE(IsIconic(Dialog()));  // not restored
}

TEST_F(MainDialog, ClosingWithoutADrawingLeavesTheReactorsAlone) {
  OpenDrawing();
  RunKorvane();
  arxhost::closeDocument(m_pDoc);  // the document reactor takes the database reactor off
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  ASSERT_NE(Dialog(), nullptr);  // the dialog outlives the drawing
  Dlg("DLG CLICK 2");
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_bDialogActive, 0);
}

TEST_F(MainDialog, UnloadingClosesTheDialogWithoutItsHandlers) {
  OpenDrawing();
  RunKorvane();
  Store(u"m_dPer", u"4.000");
  Dlg("DLG SET 1012 9");
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_TRUE(user::Dialogs().empty());
  EXPECT_EQ(StoredText(u"m_dPer"), u"4.000");
  EXPECT_EQ(arxhost::findCommand(u"KORVANE"), nullptr);
  ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &m_appId), AcRx::kRetOK);  // for TearDown
}

}  // namespace
