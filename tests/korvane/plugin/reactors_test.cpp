// The database reactor follows the active drawing while the dialog is open.
#include "plugin_fixture.h"

using Reactors = PluginSession;

TEST_F(Reactors, FollowDocumentSwitches) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  std::vector<AcApDocument*> docs = arxhost::documents();
  ASSERT_TRUE(run("KORVANE"));
  EXPECT_EQ(locksOnModify(docs[1]), 2);
  EXPECT_EQ(locksOnModify(docs[0]), 0);
  ASSERT_TRUE(run("DOC 1"));
  EXPECT_NE(g_pDbModReactor, nullptr);
  EXPECT_EQ(locksOnModify(docs[0]), 2);
  EXPECT_EQ(locksOnModify(docs[1]), 0);
  ASSERT_TRUE(run("DOC 2"));
  ASSERT_TRUE(run("DOC 2"));  // already active: nothing moves
  EXPECT_EQ(locksOnModify(docs[1]), 2);
  EXPECT_EQ(locksOnModify(docs[0]), 0);
  EXPECT_NE(g_pMainDlg, nullptr);
}

TEST_F(Reactors, NoReactorAfterTheDialogClosed) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  std::vector<AcApDocument*> docs = arxhost::documents();
  ASSERT_TRUE(run("KORVANE"));
  closeAsTheHandlersDo();
  ASSERT_TRUE(run("DOC 1"));
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(locksOnModify(docs[0]), 0);
  EXPECT_EQ(locksOnModify(docs[1]), 0);
}

TEST_F(Reactors, ClosingTheActiveDrawingMovesTheReactorToTheNext) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  AcApDocument* first = arxhost::documents()[0];
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_TRUE(run("CLOSE"));
  ASSERT_EQ(acDocManager->curDocument(), first);
  EXPECT_NE(g_pMainDlg, nullptr);
  EXPECT_EQ(locksOnModify(first), 2);
}

// The host may announce that a drawing is about to close while another drawing's database
// holds the reactor: the reactor is removed from the database that holds it, then deleted.
TEST_F(Reactors, ADrawingClosedWhileAnotherHoldsTheReactor) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  std::vector<AcApDocument*> docs = arxhost::documents();
  ASSERT_TRUE(run("KORVANE"));  // on the second drawing
  arxhost::closeDocument(docs[0]);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  EXPECT_EQ(locksOnModify(docs[1]), 0);  // nothing left behind in the other drawing
  EXPECT_NE(g_pMainDlg, nullptr);
}

TEST_F(Reactors, ActivationWithTheFlagClearClosesTheDialog) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("KORVANE"));
  g_bDialogActive = 0;
  ASSERT_TRUE(run("DOC 1"));
  EXPECT_EQ(g_pMainDlg, nullptr);
  EXPECT_EQ(g_pDbModReactor, nullptr);
}

TEST_F(Reactors, DocumentNotificationsAndModificationsPrintNothing) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("KORVANE"));
  output.clear();
  locksOnModify(acDocManager->curDocument());
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("DOC 1"));
  EXPECT_EQ(output, "");
}

// A lock that is refused changes nothing: the reactor still moves, and no lock is released
// that was not taken.
TEST_F(Reactors, RefusedLocksPassSilently) {
  ASSERT_TRUE(run("NEW"));
  ASSERT_TRUE(run("NEW"));
  std::vector<AcApDocument*> docs = arxhost::documents();
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_EQ(acDocManager->lockDocument(docs[1], AcAp::kRead), Acad::eOk);  // somebody else's
  output.clear();
  arxhost::failNextLocks(2);  // the detach's and the attach's
  ASSERT_TRUE(run("DOC 1"));
  EXPECT_EQ(output, "");
  EXPECT_EQ(arxhost::lockCount(docs[1]), 1);
  ASSERT_EQ(acDocManager->unlockDocument(docs[1]), Acad::eOk);
  EXPECT_EQ(arxhost::lockCount(docs[0]), 0);
  EXPECT_EQ(locksOnModify(docs[0]), 2);
  EXPECT_EQ(locksOnModify(docs[1]), 0);
}

// The command with no drawing open makes no reactor, so the next drawing gets one when it
// becomes active.
TEST_F(Reactors, TheCommandWithoutADrawingLeavesTheReactorToTheNextDrawing) {
  ASSERT_EQ(acDocManager->curDocument(), nullptr);
  ASSERT_TRUE(run("KORVANE"));
  ASSERT_NE(g_pMainDlg, nullptr);
  EXPECT_EQ(g_pDbModReactor, nullptr);
  ASSERT_TRUE(run("NEW"));
  EXPECT_NE(g_pDbModReactor, nullptr);
  EXPECT_EQ(locksOnModify(acDocManager->curDocument()), 2);
}
