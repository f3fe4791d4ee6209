// The plug-in's life cycle: load, the command, the one dialog, closing, drawing and app unload.
#include "plugin_fixture.h"

using Lifecycle = PluginSession;

TEST_F(Lifecycle, LoadingRegistersTheCommandAndTheDocumentReactor) {
  EXPECT_NE(arxhost::findCommand(u"KORVANE"), nullptr);
  AcEdCommand* cmd = arxhost::findCommand(u"korvane");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(std::u16string(cmd->groupName()), u"ASDK_REBAR");
  EXPECT_EQ(std::u16string(cmd->localName()), u"KORVANE");
  EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_MODAL);
  EXPECT_NE(g_pDocReactor, nullptr);
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_bDialogActive, 0);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_TRUE(g_extensionModule.Attached());
}

TEST_F(Lifecycle, TheCommandOpensOneDialogWithOneDatabaseReactor) {
  ASSERT_TRUE(run("NEW"));
  AcApDocument* doc = acDocManager->curDocument();
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_NE(g_pMainDlg, nullptr);
  EXPECT_TRUE(::IsWindow(g_pMainDlg->GetSafeHwnd()));
  EXPECT_TRUE(g_pMainDlg->IsWindowVisible());
  EXPECT_EQ(g_pMainDlg->GetParent(), acedGetAcadFrame());
  EXPECT_EQ(g_bDialogActive, 1);
  EXPECT_NE(g_pDbModReactor, nullptr);
  EXPECT_EQ(g_pDbModReactor2, nullptr);
  EXPECT_EQ(locksOnModify(doc), 2);  // exactly one reactor, on this drawing
  EXPECT_EQ(arxhost::lockCount(doc), 0);

  // Again: nothing changes, and a minimised dialog stays minimised.
  CKorvaneDlg* first = g_pMainDlg;
  CDbModReactor* firstReactor = g_pDbModReactor;
  first->ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(run("korvane"));
  EXPECT_EQ(g_pMainDlg, first);
  EXPECT_EQ(g_pDbModReactor, firstReactor);
  EXPECT_TRUE(first->IsIconic());
  EXPECT_EQ(locksOnModify(doc), 2);
}

// The closing course of the dialog's handlers: flag cleared, reactor detached, the base
// handling (which destroys the window of a closed dialog), then CloseMainDialog, which frees
// the object whose window is gone and clears the pointer.
TEST_F(Lifecycle, TheClosingCourseFreesTheDialogAndDetaches) {
  ASSERT_TRUE(run("NEW"));
  AcApDocument* doc = acDocManager->curDocument();
  ASSERT_TRUE(run("KORVANE"));
  g_bDialogActive = 0;
  DetachDatabaseReactors(acdbHostApplicationServices()->workingDatabase());
  g_pMainDlg->DestroyWindow();
  EXPECT_TRUE(CloseMainDialog());
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(locksOnModify(doc), 0);
  EXPECT_TRUE(CloseMainDialog());  // no dialog: nothing to do

  // The next command builds a new dialog.
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_NE(g_pMainDlg, nullptr);
  EXPECT_EQ(locksOnModify(doc), 2);
}

TEST_F(Lifecycle, EscAndTheCloseBoxClearTheFlagAndDetach) {
  ASSERT_TRUE(run("NEW"));
  AcApDocument* doc = acDocManager->curDocument();
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_TRUE(run("DLG KEY ESC"));
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_bDialogActive, 0);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(locksOnModify(doc), 0);
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_NE(g_pMainDlg, nullptr);
  ASSERT_TRUE(run("DLG CLOSE"));
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_bDialogActive, 0);
  EXPECT_EQ(g_pDbModReactor, nullptr);
}

TEST_F(Lifecycle, UnloadingADrawingDetachesAndKeepsTheDialog) {
  ASSERT_TRUE(run("NEW"));
  AcApDocument* doc = acDocManager->curDocument();
  ASSERT_TRUE(run("KORVANE"));
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  ASSERT_NE(g_pMainDlg, nullptr);
  EXPECT_TRUE(::IsWindow(g_pMainDlg->GetSafeHwnd()));
  EXPECT_EQ(g_bDialogActive, 1);
  EXPECT_EQ(locksOnModify(doc), 0);
}

TEST_F(Lifecycle, OtherMessagesChangeNothing) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("KORVANE"));
  CKorvaneDlg* dlg = g_pMainDlg;
  CDbModReactor* reactor = g_pDbModReactor;
  for (int msg : {0, 3, 5, 6, 7, 8, 9, 13, 14, 18, 99}) {
    SCOPED_TRACE(msg);
    EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), nullptr), AcRx::kRetOK);
    EXPECT_EQ(g_pMainDlg, dlg);
    EXPECT_EQ(g_pDbModReactor, reactor);
  }
}

TEST_F(Lifecycle, UnloadingTheApplicationRemovesEverything) {
  ASSERT_TRUE(run("NEW"));
  AcApDocument* doc = acDocManager->curDocument();
  ASSERT_TRUE(run("KORVANE"));
  HWND hDlg = g_pMainDlg->GetSafeHwnd();
  session->modules().unloadAll();
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_FALSE(::IsWindow(hDlg));
  EXPECT_EQ(g_bDialogActive, 1);  // the close handlers did not run
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(g_pDocReactor, nullptr);
  EXPECT_FALSE(g_extensionModule.Attached());
  EXPECT_EQ(arxhost::findCommand(u"KORVANE"), nullptr);
  EXPECT_EQ(locksOnModify(doc), 0);
  EXPECT_FALSE(run("KORVANE"));  // an unknown command now
  EXPECT_EQ(session->exitStatus(), 1);
}

TEST_F(Lifecycle, TheDialogKeepsTheFocusBetweenCommands) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("KORVANE"));
  HWND hDlg = g_pMainDlg->GetSafeHwnd();
  ::SetFocus(hDlg);
  ASSERT_TRUE(run("NEW"));
  HWND focus = ::GetFocus();
  EXPECT_TRUE(focus == hDlg || ::GetParent(focus) == hDlg);
}

namespace {
// A template 106 that cannot become a window: its one control is of a class nobody registered.
const DialogItemTemplate kUnmakeableItems[] = {
    {WS_CHILD | WS_VISIBLE, 0, 0, 0, 10, 10, 1, u"NoSuchClass", u""}};
const DialogTemplate kUnmakeable = {
    IDD_KORVANE, 0, WS_POPUP,         0, 0,       0, 100, 100, u"", u"", 0, 0,
    0,           0, kUnmakeableItems, 1, nullptr, 0};
const DialogTemplate* const kUnmakeableList[] = {&kUnmakeable};
const ModuleResources kUnmakeableResources = {kUnmakeableList, 1, nullptr, 0};
}  // namespace

// A window that cannot be made leaves no object behind, so the next command tries again.
TEST_F(Lifecycle, ADialogWhoseWindowCannotBeMadeIsFreedAndTheNextCommandTriesAgain) {
  ASSERT_TRUE(run("NEW"));
  HINSTANCE self = user::ModuleOfAddress(reinterpret_cast<void*>(&acrxEntryPoint));
  static char s_fakeModule;
  HINSTANCE fake = reinterpret_cast<HINSTANCE>(&s_fakeModule);
  HINSTANCE previous = AfxGetResourceHandle();
  user::RegisterModuleResources(fake, &kUnmakeableResources);
  g_extensionModule.DetachInstance();
  AfxSetResourceHandle(fake);
  EXPECT_FALSE(OpenMainDialog());
  EXPECT_EQ(g_pMainDlg, nullptr);
  AfxSetResourceHandle(previous);
  user::UnregisterModuleResources(fake, &kUnmakeableResources);
  ASSERT_TRUE(g_extensionModule.AttachInstance(self));
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_NE(g_pMainDlg, nullptr);
  EXPECT_TRUE(::IsWindow(g_pMainDlg->GetSafeHwnd()));
}
