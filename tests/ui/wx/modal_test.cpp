// Modal dialogs in real windows: a template dialog answered with the mouse and keys, a message
// box answered, and lines a script queued for a dialog.
#include <deque>

#include "gui_fixture.h"

#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>
#include "main_like_dialog.h"

#include <afxdlgs.h>
#include <queued_lines.h>

namespace {

// The modal dialog on top once it is shown: the model's topmost dialog, or a box of the
// toolkit's own.
wxDialog* ModalOnTop() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen()) return d;
  auto* d = dynamic_cast<wxDialog*>(wxui::WidgetOf(user::TopmostDialog()));
  return d && d->IsShownOnScreen() && d->IsEnabled() ? d : nullptr;
}

// Runs `answer` once the modal dialog is on the screen, from inside its loop; lives as long
// as the test's dialog.
class WhenModal {
 public:
  explicit WhenModal(std::function<void(wxDialog*)> answer) : answer_(std::move(answer)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    timer_.Start(50);
  }

 private:
  void Tick() {
    wxDialog* d = answered_ ? nullptr : ModalOnTop();
    if (!d) return;
    answered_ = true;
    timer_.Stop();
    guitest::Settle(200);
    answer_(d);
  }
  std::function<void(wxDialog*)> answer_;
  wxTimer timer_;
  bool answered_ = false;
};

TEST(ModalDialog, AnsweredWithTheMouseAndKeys) {
  GUI_TEST_START();
  RegisterNumberTemplate();
  CNumberDlg dlg;
  WhenModal answer([](wxDialog* d) {
    HWND hwnd = wxui::WindowOf(d);
    auto* edit = static_cast<wxTextCtrl*>(guitest::Control(hwnd, IDC_NUMBER));
    guitest::Click(edit);
    edit->SelectAll();
    guitest::TypeText("2.5");
    guitest::Click(guitest::Control(hwnd, IDOK));
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_dValue, 2.5);
}

TEST(ModalDialog, EscEndsItAsCancelled) {
  GUI_TEST_START();
  RegisterNumberTemplate();
  CNumberDlg dlg;
  dlg.m_dValue = 7;
  WhenModal answer([](wxDialog* d) {
    guitest::Click(guitest::Control(wxui::WindowOf(d), IDC_NUMBER));
    guitest::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_dValue, 7);
}

TEST(ModalDialog, MessageBoxAnswered) {
  GUI_TEST_START();
  WhenModal answer([](wxDialog* d) {
    EXPECT_NE(dynamic_cast<wxGenericMessageDialog*>(d), nullptr);
    EXPECT_EQ(d->GetTitle(), wxString::FromUTF8("확인"));
    wxWindow* no = d->FindWindow(wxID_NO);
    ASSERT_NE(no, nullptr);
    guitest::Click(no);
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"저장할까요?", u"확인", MB_YESNO), IDNO);
}

TEST(ModalDialog, TakesTheLinesQueuedForIt) {
  GUI_TEST_START();
  RegisterNumberTemplate();
  std::deque<std::string> lines = {"DLG SET 1022 4", "", "NEXT"};
  cadhost::QueuedLines queue(lines);
  uidriver::SetDialogInput(&queue);
  CNumberDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_dValue, 4);
  // A line that is not for a dialog is given back and the dialog is cancelled.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(lines, std::deque<std::string>{"NEXT"});
  uidriver::SetDialogInput(nullptr);
}

// A path a script queued answers the file dialog, as without windows; Enter cancels it.
TEST(FileDialog, TakesAQueuedPath) {
  GUI_TEST_START();
  std::deque<std::string> lines = {"/tmp/rows.bar", ""};
  cadhost::QueuedLines queue(lines);
  uidriver::SetDialogInput(&queue);
  CFileDialog save(FALSE, u"bar", u"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   u"철근 파일 (*.bar)|*.bar||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetFileName(), CString(u"rows.bar"));
  CFileDialog open(TRUE, u"bar", u"", OFN_HIDEREADONLY, u"철근 파일 (*.bar)|*.bar||");
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  uidriver::SetDialogInput(nullptr);
}

TEST(FileDialog, FilterBecomesAWildcard) {
  EXPECT_EQ(wxui::WildcardOfFilter(u"철근 파일 (*.bar)|*.bar||"), "철근 파일 (*.bar)|*.bar");
  EXPECT_EQ(wxui::WildcardOfFilter(u"Bar (*.bar)|*.bar|All (*.*)|*.*||"),
            "Bar (*.bar)|*.bar|All (*.*)|*.*");
  EXPECT_EQ(wxui::WildcardOfFilter(u""), "*");
}

}  // namespace
