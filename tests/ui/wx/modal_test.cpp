// Modal dialogs in real windows: a template dialog answered with the mouse and keys, a message
// box answered, and lines a script queued for a dialog; how often a wait looks again.
#include <chrono>
#include <deque>

#include "gui_fixture.h"

#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>
#include "main_like_dialog.h"

#include <afxdlgs.h>
#include <queued_lines.h>

namespace {

// The modal dialog on top once it is shown: a box of the toolkit's own, or the model's
// dialog that takes input while the others are disabled.
wxDialog* ModalOnTop() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen()) return d;
  if (auto* d = dynamic_cast<wxDialog*>(wxui::WidgetOf(user::TopmostDialog()));
      d && d->IsShownOnScreen() && d->IsEnabled())
    return d;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShownOnScreen() && d->IsEnabled() &&
                                              wxui::WindowOf(d) &&
                                              IsWindowEnabled(wxui::WindowOf(d)))
      return d;
  return nullptr;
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

// Boxes and small dialogs open over the middle of the window they belong to, wherever that
// window stands and with or without a window manager to place them.
class CentredOverTheOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_TEST_START();
    RegisterNumberTemplate();
    ASSERT_TRUE(owner.Create(IDD_KORVANE, nullptr));
    widget = wxui::WidgetOf(owner.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    // Far from the middle of the screen, where a box centred on the screen would stand.
    SetWindowPos(owner.GetSafeHwnd(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(guitest::WaitFor(
        [&] { return widget->IsShownOnScreen() && widget->GetPosition() == wxPoint(30, 40); }));
  }
  void TearDown() override {
    if (::IsWindow(owner.GetSafeHwnd())) owner.DestroyWindow();
  }
  // Runs in the modal loop: the distance of the modal window's middle from the owner's.
  // `button` ends it: a button of the box, or the dialog's control of that id.
  std::function<void(wxDialog*)> Measure(int button) {
    return [this, button](wxDialog* d) {
      const wxRect mine = d->GetScreenRect(), theirs = widget->GetScreenRect();
      offset =
          (mine.GetPosition() + mine.GetSize() / 2) - (theirs.GetPosition() + theirs.GetSize() / 2);
      wxWindow* end =
          wxui::WindowOf(d) ? guitest::Control(wxui::WindowOf(d), button) : d->FindWindow(button);
      ASSERT_NE(end, nullptr);
      guitest::Click(end);
    };
  }
  void ExpectCentred() {
    EXPECT_LE(std::abs(offset.x), 30) << offset.x;
    EXPECT_LE(std::abs(offset.y), 30) << offset.y;
  }

  CMainLikeDlg owner;
  wxWindow* widget = nullptr;
  wxPoint offset{9999, 9999};
};

TEST_F(CentredOverTheOwner, AMessageBox) {
  WhenModal answer(Measure(wxID_OK));
  EXPECT_EQ(MessageBoxW(owner.GetSafeHwnd(), u"저장했습니다", u"확인", MB_OK), IDOK);
  ExpectCentred();
}

// Without an owner the box belongs to the window the person works in.
TEST_F(CentredOverTheOwner, AMessageBoxWithoutAnOwner) {
  WhenModal answer(Measure(wxID_OK));
  EXPECT_EQ(MessageBoxW(nullptr, u"저장했습니다", u"확인", MB_OK), IDOK);
  ExpectCentred();
}

TEST_F(CentredOverTheOwner, ASmallDialog) {
  CNumberDlg dlg(&owner);
  WhenModal answer(Measure(IDCANCEL));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ExpectCentred();
}

// The plug-in makes its small dialogs without a parent: they belong to the window the person
// works in, as they do on the platform (the host's window's last active one).
TEST_F(CentredOverTheOwner, ASmallDialogWithoutAParent) {
  ::SetFocus(owner.GetDlgItem(IDC_EDIT_SCALE)->GetSafeHwnd());
  CNumberDlg dlg;
  WhenModal answer(Measure(IDCANCEL));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ExpectCentred();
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

// A wait left alone looks at its condition often at first, then ever more rarely: a host at its
// prompt with nobody typing does next to nothing. A tick every 40 ms would look fifty times.
TEST(Loops, AWaitLeftAloneLooksEverMoreRarely) {
  GUI_TEST_START();
  int looks = 0;
  const auto start = std::chrono::steady_clock::now();
  wxui::RunLoopUntil([&] {
    ++looks;
    return std::chrono::steady_clock::now() - start > std::chrono::seconds(2);
  });
  EXPECT_LT(looks, 20);
}

}  // namespace
