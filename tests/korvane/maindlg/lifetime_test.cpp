// The roads by which the dialog ends besides a person's close: a finished schedule, and the
// host's main frame going first and taking the dialog's window along before the unload.
#include <user_model.h>

#include "main_dialog_fixture.h"
#include "plugin/EntryPoint.h"
#include "plugin/Reactors.h"

namespace {

TEST_F(MainDialog, EndOfAScheduleClearsTheFlagAndDetachesTheReactor) {
  OpenDrawing();
  RunKorvane();
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_EQ(g_bDialogActive, 1);
  ASSERT_NE(g_pDbModReactor, nullptr);
  Answer({"0,0"});
  Dlg("DLG CLICK 1011");
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_TRUE(user::Dialogs().empty());
  EXPECT_EQ(g_bDialogActive, 0);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(g_pDbModReactor2, nullptr);
}

TEST_F(MainDialog, WindowGoneWithTheHostFrameIsFreedAtUnload) {
  OpenDrawing();
  RunKorvane();
  const HWND hDialog = Dialog();
  ASSERT_NE(hDialog, nullptr);
  CKorvaneDlg* pDlg = g_pMainDlg;
  m_frame.DestroyWindow();  // the owner's end takes its owned pop-ups along
  EXPECT_FALSE(IsWindow(hDialog));
  ASSERT_EQ(g_pMainDlg, pDlg);  // no close handler ran
  EXPECT_EQ(g_pMainDlg->GetSafeHwnd(), nullptr);

  EXPECT_EQ(CloseMainDialog(), TRUE);
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(CloseMainDialog(), TRUE);  // nothing left to close
}

}  // namespace
