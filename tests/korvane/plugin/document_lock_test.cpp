// CDocumentLock: a granted lock is given back once, a refused or needless one never.
#include <gtest/gtest.h>

#include <arx_host.h>

#include "plugin/DocumentLock.h"

namespace {

class DocumentLock : public ::testing::Test {
 protected:
  // SetUp and TearDown both reset the host, so no document or lock from another test carries over
  // and each test starts with the one drawing opened here.
  void SetUp() override {
    arxhost::resetHost();
    doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  }
  void TearDown() override { arxhost::resetHost(); }

  AcApDocument* doc = nullptr;
};

TEST_F(DocumentLock, AGrantedLockIsGivenBackAtTheEndOfItsScope) {
  // Both write and read modes must give the lock back; SCOPED_TRACE names the mode in a failure.
  for (AcAp::DocLockMode mode : {AcAp::kWrite, AcAp::kRead}) {
    SCOPED_TRACE(mode);
    {
      CDocumentLock docLock(doc, mode);
      EXPECT_EQ(docLock.status(), Acad::eOk);
      EXPECT_EQ(docLock.document(), doc);
      EXPECT_EQ(arxhost::lockCount(doc), 1);
    }
    EXPECT_EQ(arxhost::lockCount(doc), 0);
  }
}

TEST_F(DocumentLock, UnlockGivesItBackEarlyAndOnce) {
  // The test holds its own read lock so the count can show that Unlock releases only the lock
  // CDocumentLock took: 2 while both are held, 1 after the first Unlock, and still 1 after the
  // second Unlock and the end of the scope.
  ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);  // somebody else's
  {
    CDocumentLock docLock(doc, AcAp::kWrite);
    EXPECT_EQ(arxhost::lockCount(doc), 2);
    docLock.Unlock();
    EXPECT_EQ(arxhost::lockCount(doc), 1);
    docLock.Unlock();
    EXPECT_EQ(arxhost::lockCount(doc), 1);
  }
  EXPECT_EQ(arxhost::lockCount(doc), 1) << "the other lock stays";
  acDocManager->unlockDocument(doc);
}

// Auto-write on a document that holds a write lock takes nothing; a refused lock neither.
TEST_F(DocumentLock, ALockNotTakenReleasesNobodysLock) {
  ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  {
    // With a write lock already held, auto-write reports eNotApplicable, and leaving the scope
    // must not drop the count below 1.
    CDocumentLock docLock(doc, AcAp::kAutoWrite);
    EXPECT_EQ(docLock.status(), Acad::eNotApplicable);
  }
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  // The host refuses the next lock with eLockViolation; the destructor must then leave the test's
  // own lock alone.
  arxhost::failNextLocks(1, Acad::eLockViolation);
  {
    CDocumentLock docLock(doc, AcAp::kWrite);
    EXPECT_EQ(docLock.status(), Acad::eLockViolation);
  }
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  {
    // A null document gives some status other than eOk, whichever it is, and the count stays 1.
    CDocumentLock docLock(nullptr, AcAp::kWrite);
    EXPECT_NE(docLock.status(), Acad::eOk);
  }
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  acDocManager->unlockDocument(doc);
}

}  // namespace
