// The help and about buttons: modal boxes that leave the main dialog as it was.
#include <headless.h>
#include <user_model.h>

#include "answers.h"
#include "main_dialog_fixture.h"

namespace {

TEST_F(MainDialog, HelpShowsFourParagraphs) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG SET 1015 50");
  m_lines = {"DLG TEXT 1020", "DLG CLICK 1"};
  Dlg("DLG CLICK 1026");
  EXPECT_TRUE(m_lines.empty());
  const std::string text = m_out.str() + "";
  const std::string shown =
      "* 반드시 재료표 생성전 스케일을 확인하시기 바랍니다.\n\n"
      "* 객체를 수동으로 입력하시면 정렬버튼을 한번 클릭하셔야 합니다.\n\n"
      "* 재료표를 생성하면 저장된데이타는 사라지므로 주의하시기 바랍니다.\n\n"
      "* 그 밖의 사용법과 문의는 프로젝트의 README 문서를 참고하시기 바랍니다.\n";
  EXPECT_NE(m_out.str().find(shown), std::string::npos) << m_out.str();
  // Back to the main dialog, as it was.
  EXPECT_EQ(user::TopmostDialog(), Dialog());
  EXPECT_EQ(Text(IDC_EDIT_SCALE), u"50");
}

// The help box's own text, before any printing turns its line breaks into newlines: the four
// paragraphs with one empty line, "\r\n\r\n", between them.
TEST_F(MainDialog, HelpTextIsItsFourParagraphsWordForWord) {
  OpenDrawing();
  RunKorvane();
  // Reads the help box's text when it asks for its first answer, then closes it.
  struct ReadingInput : uidriver::DialogInput {
    std::optional<uidriver::DialogAnswer> nextDialogAnswer() override {
      if (read) return std::nullopt;
      read = true;
      HWND hwndEdit = ::GetDlgItem(user::TopmostDialog(), IDC_EDIT_HELP_TEXT);
      text.resize(GetWindowTextLengthW(hwndEdit));
      GetWindowTextW(hwndEdit, text.data(), int(text.size()) + 1);
      return cadhost::dialogAnswerOf("DLG CLICK 1");
    }
    void giveBackDialogAnswer(uidriver::DialogAnswer) override { ADD_FAILURE() << "given back"; }
    std::u16string text;
    bool read = false;
  } input;
  uidriver::SetDialogInput(&input);
  Dlg("DLG CLICK 1026");
  uidriver::SetDialogInput(&m_dialogAnswers);
  ASSERT_TRUE(input.read);
  const std::u16string& text = input.text;
  const std::u16string first =
      u"* 반드시 재료표 생성전 스케일을 확인하시기 바랍니다.\r\n\r\n"
      u"* 객체를 수동으로 입력하시면 정렬버튼을 한번 클릭하셔야 합니다.\r\n\r\n"
      u"* 재료표를 생성하면 저장된데이타는 사라지므로 주의하시기 바랍니다.\r\n\r\n"
      u"* ";
  ASSERT_EQ(text.rfind(first, 0), 0u) << Utf8(text);
  const std::u16string fourth = text.substr(first.size());
  EXPECT_FALSE(fourth.empty());
  EXPECT_EQ(fourth.find(u'\r'), std::u16string::npos) << "four paragraphs, no more";
  EXPECT_EQ(fourth.find(u'\n'), std::u16string::npos) << "four paragraphs, no more";
  EXPECT_EQ(user::TopmostDialog(), Dialog());
}

TEST_F(MainDialog, HelpParagraphsNameNoOne) {
  OpenDrawing();
  RunKorvane();
  m_lines = {"DLG TEXT 1020", "DLG CLICK 1"};
  Dlg("DLG CLICK 1026");
  const std::string out = m_out.str();
  EXPECT_EQ(out.find('@'), std::string::npos);  // no e-mail address
  EXPECT_EQ(out.find("http"), std::string::npos);
}

TEST_F(MainDialog, AboutIsModalAndLeavesTheDialog) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG SET 1012 7");
  m_lines = {"DLG CLICK 1"};
  Dlg("DLG CLICK 1024");
  EXPECT_TRUE(m_lines.empty());  // the about box took its answer
  EXPECT_EQ(user::TopmostDialog(), Dialog());
  EXPECT_EQ(Text(IDC_EDIT_PER), u"7");
}

TEST_F(MainDialog, AboutWithoutAnAnswerEndsAsCancelled) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG CLICK 1024");
  EXPECT_EQ(user::TopmostDialog(), Dialog());
  EXPECT_EQ(user::Dialogs().size(), 1u);
}

}  // namespace
