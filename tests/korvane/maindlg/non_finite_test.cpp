// A number box holding nan or infinity: the schedule's click reports it as any unreadable
// number, and the value stored and shown next time stays the one before it.
#include "main_dialog_fixture.h"

namespace {

TEST_F(MainDialog, ScaleThatIsNotFiniteIsNeitherStoredNorShownAgain) {
  for (const char* text : {"nan", "inf", "-inf", "1e400", "-nan"}) {
    SCOPED_TRACE(text);
    Store(u"m_dScale", u"2.500");
    OpenDrawing();
    RunKorvane();
    ASSERT_NE(Dialog(), nullptr);
    Dlg(std::string("DLG SET 1015 ") + text);
    m_out.str("");
    Answer({"*CANCEL*"});  // the point prompt: nothing is drawn, the settings are saved
    Dlg("DLG CLICK 1011");
    EXPECT_EQ(m_out.str(), "[message] Please enter a number.\n");
    EXPECT_EQ(StoredText(u"m_dScale"), u"2.500");
    Dlg("DLG CLICK 2");
    ASSERT_EQ(Dialog(), nullptr);

    RunKorvane();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(IDC_EDIT_SCALE), u"2.5");
    Dlg("DLG CLICK 2");
  }
}

TEST_F(MainDialog, ScaleTooSmallToHoldIsStoredAsZero) {
  Store(u"m_dScale", u"2.500");
  OpenDrawing();
  RunKorvane();
  Dlg("DLG SET 1015 1e-400");
  m_out.str("");
  Answer({"*CANCEL*"});
  Dlg("DLG CLICK 1011");
  EXPECT_EQ(m_out.str(), "");
  EXPECT_EQ(StoredText(u"m_dScale"), u"0.000");
}

}  // namespace
