// DoModal through the headless backend: answered from queued script lines, cancelled when
// none is queued, and kept open by OK while a number cannot be read.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "headless.h"
#include "queued_lines.h"
#include "scripted_dialogs.h"
#include "test_dialog.h"
#include "user_model.h"

namespace {

class Modal : public ScriptedDialogs {
 protected:
  void SetUp() override {
    RegisterTestTemplates();
    ScriptedDialogs::SetUp();
  }
};

TEST_F(Modal, AnsweredFromQueuedLines) {
  lines = {"DLG SET 1012 2.5", "DLG COMBO 1013 3", "DLG CHECK 1032 1", "DLG CLICK 1",
           "NEXT COMMAND"};
  CTestDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_dPer, 2.5);
  EXPECT_EQ(dlg.m_nArr, 3);
  EXPECT_EQ(dlg.m_bAux, TRUE);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(lines, std::deque<std::string>{"NEXT COMMAND"});  // only its own lines were taken
  EXPECT_EQ(err.str(), "");
}

TEST_F(Modal, CancelledWhenNothingIsQueued) {
  CTestDlg dlg;
  dlg.m_dPer = 7;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_dPer, 7);
  EXPECT_NE(err.str().find("\"Test dialog\" cancelled: no answer queued"), std::string::npos);
  EXPECT_EQ(user::TopmostDialog(), nullptr);
}

TEST_F(Modal, OkStaysOpenUntilTheNumberReads) {
  lines = {"DLG SET 1012 x", "DLG CLICK 1", "DLG SET 1012 4", "", "after"};
  CTestDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);  // the blank line is Enter: the default button, OK
  EXPECT_EQ(dlg.m_dPer, 4);
  EXPECT_EQ(out.str(), "[message] Please enter a number.\n");
  EXPECT_EQ(lines.front(), "after");
}

TEST_F(Modal, EscapeAndALineThatIsNotForTheDialog) {
  lines = {"*CANCEL*"};
  CTestDlg first;
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  lines = {"DLG SET 1012 5", "QUIT"};
  CTestDlg second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(second.m_dPer, 3.0);                      // cancelled: nothing saved
  EXPECT_EQ(lines, std::deque<std::string>{"QUIT"});  // handed back for the host
  EXPECT_NE(err.str().find("not a dialog command"), std::string::npos);
}

TEST_F(Modal, OwnerIsDisabledWhileItRuns) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, u"Static", u"frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                             nullptr, 0));
  CTestDlg dlg(&frame);
  lines = {"DLG TEXT 1031", "DLG CLICK 2"};
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(out.str(), "수행결과 메세지\n");
  EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST_F(Modal, MessageBoxesPrintAndAnswerOk) {
  EXPECT_EQ(AfxMessageBox(u"저장실패 !"), IDOK);
  EXPECT_EQ(AfxMessageBox(u"line 1\r\nline 2", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
  EXPECT_EQ(AfxMessageBox(u"?", MB_YESNO), IDYES);
  EXPECT_EQ(out.str(), "[message] 저장실패 !\n[message] line 1\nline 2\n[message] ?\n");
}

}  // namespace
