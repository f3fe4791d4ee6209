// The four small dialogs: what each gives back on OK, Esc and the close box, and the
// multiplier's refusal of a text that is not a number.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

#include <headless.h>
#include <queued_lines.h>

#include "plugin/SmallDialogs.h"
#include "scripted_dialogs.h"

namespace {

using SmallDialogs = ScriptedDialogs;

TEST_F(SmallDialogs, AddRebarGivesTheTextsAsTyped) {
  CAddRebarDlg dlg;
  EXPECT_TRUE(dlg.m_strMark.IsEmpty() && dlg.m_strDiameter.IsEmpty() && dlg.m_strLength.IsEmpty() &&
              dlg.m_strCount.IsEmpty());
  lines = {"DLG SET 1019 A1-2 ", "DLG SET 1020 HD13", "DLG SET 1021 1.5m", "DLG SET 1022 x",
           "DLG CLICK 1"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strMark, u"A1-2 ");
  EXPECT_EQ(dlg.m_strDiameter, u"HD13");
  EXPECT_EQ(dlg.m_strLength, u"1.5m");
  EXPECT_EQ(dlg.m_strCount, u"x");

  CAddRebarDlg empty;
  lines = {""};  // Enter: the default button
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_TRUE(empty.m_strMark.IsEmpty() && empty.m_strCount.IsEmpty());
}

TEST_F(SmallDialogs, CancelKeepsTheMembers) {
  for (const char* how : {"DLG CLICK 2", "*CANCEL*", "DLG KEY ESC", "DLG CLOSE"}) {
    SCOPED_TRACE(how);
    CAddRebarDlg add;
    add.m_strMark = u"keep";
    lines = {"DLG SET 1019 other", how};
    EXPECT_EQ(add.DoModal(), IDCANCEL);
    EXPECT_EQ(add.m_strMark, u"keep");

    CNumInputDlg num;
    num.m_dMultiplier = 4;
    lines = {"DLG SET 1022 2", how};
    EXPECT_EQ(num.DoModal(), IDCANCEL);
    EXPECT_EQ(num.m_dMultiplier, 4);
  }
}

TEST_F(SmallDialogs, MultiplierStartsAtZeroAndRefusesNonNumbers) {
  CNumInputDlg dlg;
  EXPECT_EQ(dlg.m_dMultiplier, 0.0);
  lines = {"DLG TEXT 1022", "DLG SET 1022 two", "DLG CLICK 1",
           "DLG TEXT 1022", "DLG SET 1022 2.5", "DLG CLICK 1"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(out.str(), "0\n[message] Please enter a number.\ntwo\n");  // still open
  EXPECT_EQ(dlg.m_dMultiplier, 2.5);

  CNumInputDlg untouched;
  lines = {"DLG CLICK 1"};
  EXPECT_EQ(untouched.DoModal(), IDOK);
  EXPECT_EQ(untouched.m_dMultiplier, 0.0);
}

TEST_F(SmallDialogs, MultiplierRefusesNumbersThatAreNotFinite) {
  for (const char* text : {"nan", "inf", "-inf", "1e400", "-nan"}) {
    SCOPED_TRACE(text);
    CNumInputDlg dlg;
    out.str("");
    lines = {std::string("DLG SET 1022 ") + text, "DLG CLICK 1", "DLG TEXT 1022", "DLG CLICK 2"};
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(out.str(), std::string("[message] Please enter a number.\n") + text + "\n");
    EXPECT_EQ(dlg.m_dMultiplier, 0.0);
  }
  CNumInputDlg tiny;
  lines = {"DLG SET 1022 1e-400", "DLG CLICK 1"};
  out.str("");
  EXPECT_EQ(tiny.DoModal(), IDOK);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(tiny.m_dMultiplier, 0.0);
}

TEST_F(SmallDialogs, HelpShowsItsText) {
  CHelpDlg dlg;
  EXPECT_TRUE(dlg.m_strHelpText.IsEmpty());
  dlg.m_strHelpText = u"* 첫째\r\n\r\n* 둘째";
  lines = {"DLG TEXT 1020", "DLG CLICK 1"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(out.str(), "* 첫째\n\n* 둘째\n");
  lines = {"DLG KEY ESC"};
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SmallDialogs, AboutEndsWithOk) {
  CAboutDlg dlg;
  lines = {"DLG CLICK 1"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  lines = {"DLG CLOSE"};
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
