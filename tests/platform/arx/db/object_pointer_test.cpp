// AcDbObjectPointer: the open it makes, the close on every road out, and handing objects over.
#include "db_fixture.h"

namespace {

using ObjectPointerTest = DbTest;

AcDbLine* NewLine() { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)); }

// Whether the object can be opened for write, that is: nobody holds it open.
bool IsClosed(AcDbObjectId id) {
  AcDbObject* p = nullptr;
  // A write open fails while any read or write open is held, so success here means nobody holds
  // the object; it is closed again at once.
  if (acdbOpenObject(p, id, AcDb::kForWrite) != Acad::eOk) return false;
  p->close();
  return true;
}

TEST_F(ObjectPointerTest, ClosesWhenItGoesOutOfScope) {
  const AcDbObjectId id = add(NewLine());
  {
    AcDbObjectPointer<AcDbLine> pLine(id, AcDb::kForWrite);
    ASSERT_EQ(pLine.openStatus(), Acad::eOk);
    EXPECT_EQ(pLine->setStartPoint(AcGePoint3d(5, 5, 0)), Acad::eOk);
    // Still false inside the block, because pLine holds the write open.
    EXPECT_FALSE(IsClosed(id));
  }
  EXPECT_TRUE(IsClosed(id));
  AcDbObjectPointer<AcDbLine> pLine(id, AcDb::kForRead);
  // The start point (5,5) set inside the block persists, so the pointer's destructor closed the
  // object.
  EXPECT_EQ(pLine->startPoint(), AcGePoint3d(5, 5, 0)) << "closed, not cancelled";
}

TEST_F(ObjectPointerTest, AFailedOpenHoldsNothing) {
  const AcDbObjectId id = add(NewLine());
  struct Case {
    const char* what;
    AcDbObjectId id;
    Acad::ErrorStatus status;
  } cases[] = {
      {"null id", AcDbObjectId::kNull, Acad::eNullObjectId},
      {"another class", id, Acad::eNotThatKindOfClass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A null id fails before any lookup. A line asked for as AcDbCircle fails on its class. Either
    // way the pointer holds null, and close reports eNullObjectPointer.
    AcDbObjectPointer<AcDbCircle> pCircle(c.id, AcDb::kForRead);
    EXPECT_EQ(pCircle.openStatus(), c.status);
    EXPECT_EQ(pCircle.object(), nullptr);
    EXPECT_EQ(pCircle.close(), Acad::eNullObjectPointer);
  }
  // The failed typed open left the line free to be opened for write.
  EXPECT_TRUE(IsClosed(id));
}

// A second open for write is refused while the pointer holds the object for read.
TEST_F(ObjectPointerTest, CloseIsOnceAndEarly) {
  const AcDbObjectId id = add(NewLine());
  AcDbObjectPointer<AcDbObject> pObj(id, AcDb::kForRead);
  ASSERT_EQ(pObj.openStatus(), Acad::eOk);
  EXPECT_FALSE(IsClosed(id));
  EXPECT_EQ(pObj.close(), Acad::eOk);
  EXPECT_TRUE(IsClosed(id));
  // After close the pointer holds nothing, so openStatus reports the same status as a pointer that
  // never opened.
  EXPECT_EQ(pObj.openStatus(), Acad::eNullObjectPointer);
  EXPECT_EQ(pObj.close(), Acad::eNullObjectPointer) << "nothing is closed twice";
}

TEST_F(ObjectPointerTest, ReleaseHandsTheOpenObjectBack) {
  const AcDbObjectId id = add(NewLine());
  AcDbLine* pRaw = nullptr;
  {
    AcDbObjectPointer<AcDbLine> pLine(id, AcDb::kForWrite);
    pLine->setStartPoint(AcGePoint3d(9, 9, 0));
    // release gives the still-open object to pRaw and empties the pointer, so the block's end
    // closes nothing. The caller now owns that open.
    EXPECT_EQ(pLine.release(pRaw), Acad::eOk);
    EXPECT_EQ(pLine.object(), nullptr);
  }
  ASSERT_NE(pRaw, nullptr);
  EXPECT_FALSE(IsClosed(id)) << "the pointer's end did not close it";
  // Cancelling the released write open drops the start point (9,9), so the read below sees (0,0).
  EXPECT_EQ(pRaw->cancel(), Acad::eOk);
  AcDbObjectPointer<AcDbLine> pLine(id, AcDb::kForRead);
  EXPECT_EQ(pLine->startPoint(), AcGePoint3d(0, 0, 0));
}

TEST_F(ObjectPointerTest, AcquireTakesOverAnObjectOpenedElsewhere) {
  const AcDbObjectId first = add(NewLine());
  const AcDbObjectId second = add(NewLine());
  AcDbLine* pRaw = nullptr;
  ASSERT_EQ(acdbOpenObject(pRaw, second, AcDb::kForRead), Acad::eOk);
  {
    AcDbObjectPointer<AcDbLine> pLine(first, AcDb::kForRead);
    // acquire closes the line the pointer held (first), takes over the read open on second and
    // nulls pRaw, so that open has only one owner.
    EXPECT_EQ(pLine.acquire(pRaw), Acad::eOk);
    EXPECT_EQ(pRaw, nullptr);
    EXPECT_TRUE(IsClosed(first)) << "the object held before is closed";
    EXPECT_EQ(pLine.openStatus(), Acad::eOk);
    EXPECT_EQ(pLine->objectId(), second);
  }
  EXPECT_TRUE(IsClosed(second));
  AcDbObjectPointer<AcDbLine> pEmpty;
  // pRaw was nulled by the acquire above, so this empty pointer refuses it.
  EXPECT_EQ(pEmpty.acquire(pRaw), Acad::eNullObjectPointer);
}

}  // namespace
