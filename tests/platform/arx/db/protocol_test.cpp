// The open/close protocol: open modes, close, cancel, erase, ownership, class tests, allocation.
#include "db_fixture.h"

using ProtocolTest = DbTest;

// Two read opens return the same pointer and each needs its own close. A write open is refused
// until both are closed, every open is refused while the write open is held, and a second close is
// refused.
TEST_F(ProtocolTest, OpenModesExcludeEachOtherAsTheHostDoes) {
  AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbObject *r1 = nullptr, *r2 = nullptr, *w = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(r1, id, AcDb::kForRead));
  ASSERT_EQ(Acad::eOk, acdbOpenObject(r2, id, AcDb::kForRead));
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(Acad::eWasOpenForRead, acdbOpenObject(w, id, AcDb::kForWrite));
  EXPECT_EQ(nullptr, w);
  EXPECT_EQ(Acad::eOk, r1->close());
  EXPECT_EQ(Acad::eOk, r2->close());
  ASSERT_EQ(Acad::eOk, acdbOpenObject(w, id, AcDb::kForWrite));
  EXPECT_EQ(Acad::eWasOpenForWrite, acdbOpenObject(r1, id, AcDb::kForRead));
  EXPECT_EQ(Acad::eWasOpenForWrite, acdbOpenObject(r1, id, AcDb::kForWrite));
  EXPECT_EQ(Acad::eOk, w->close());
  EXPECT_EQ(Acad::eNotOpenForRead, w->close());
  EXPECT_EQ(Acad::eNullObjectId, acdbOpenObject(r1, AcDbObjectId::kNull, AcDb::kForRead));
}

TEST_F(ProtocolTest, SettersNeedWriteAccess) {
  AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbLine* pLine = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, id, AcDb::kForRead));
  // The setter is refused on a read open and leaves the point as it was.
  EXPECT_EQ(Acad::eNotOpenForWrite, pLine->setStartPoint(AcGePoint3d(5, 5, 0)));
  EXPECT_EQ(AcGePoint3d(0, 0, 0), pLine->startPoint());
  pLine->close();
}

TEST_F(ProtocolTest, CancelDropsTheChangesOfTheWriteOpen) {
  AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbLine* pLine = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, id, AcDb::kForWrite));
  pLine->setStartPoint(AcGePoint3d(7, 7, 0));
  ASSERT_EQ(Acad::eOk, pLine->erase());
  // The new start point and the erase both belong to this write open, so cancel undoes both: the
  // id is not erased and the start point is back at the origin.
  EXPECT_EQ(Acad::eOk, pLine->cancel());
  EXPECT_FALSE(id.isErased());
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, id, AcDb::kForRead));
  EXPECT_EQ(AcGePoint3d(0, 0, 0), pLine->startPoint());
  pLine->close();
}

TEST_F(ProtocolTest, ErasedObjectsOpenOnlyWhenAskedFor) {
  AcDbObjectId id = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2));
  AcDbObject* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, id, AcDb::kForWrite));
  EXPECT_EQ(Acad::eOk, p->erase());
  // A second erase reports eWasErased instead of succeeding again.
  EXPECT_EQ(Acad::eWasErased, p->erase());
  p->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(Acad::eWasErased, acdbOpenObject(p, id, AcDb::kForRead));
  // The erased object opens only when the fourth argument asks for erased objects; erase(false)
  // then unerases it.
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, id, AcDb::kForWrite, true));
  EXPECT_EQ(Acad::eOk, p->erase(false));
  p->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(ProtocolTest, ClassTestsFollowDerivation) {
  AcDbObjectId attId;
  auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId());
  AcDbObjectId refId = add(ref);
  auto* attr = new AcDbAttribute(AcGePoint3d(1, 1, 0), u"A1", u"RB_NO");
  AcDbBlockReference* pRef = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pRef, refId, AcDb::kForWrite));
  // The overload with an id leaves attr open, which is why it is closed before its owner.
  ASSERT_EQ(Acad::eOk, pRef->appendAttribute(attId, attr));
  attr->close();
  pRef->close();

  AcDbObject* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, attId, AcDb::kForRead));
  // An attribute derives from text, so both tests pass, while multi-line text does not lie on that
  // line of derivation.
  EXPECT_TRUE(p->isA()->isDerivedFrom(AcDbText::desc()));
  EXPECT_TRUE(p->isA()->isDerivedFrom(AcDbAttribute::desc()));
  EXPECT_FALSE(p->isA()->isDerivedFrom(AcDbMText::desc()));
  EXPECT_EQ(refId, p->ownerId());
  p->close();

  AcDbLine* pLine = nullptr;
  // The attribute is not a line, so the typed open fails.
  EXPECT_EQ(Acad::eNotThatKindOfClass, acdbOpenObject(pLine, attId, AcDb::kForRead));
  ASSERT_EQ(Acad::eOk,
            acdbOpenObject(p, attId, AcDb::kForWrite));  // the failed open left nothing open
  p->close();
  EXPECT_FALSE(AcDbMText::desc()->isDerivedFrom(AcDbText::desc()));
}

TEST_F(ProtocolTest, AttributesIterateInOrderAndOwnersEraseThem) {
  auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId());
  // The tag is the third argument. Attributes come back in the order they were appended: T1, then
  // T2.
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d(0, 1, 0), u"A1", u"T1"));
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d(0, 2, 0), u"D13", u"T2"));
  AcDbObjectId refId = add(ref);
  AcDbBlockReference* pRef = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pRef, refId, AcDb::kForWrite));
  std::vector<std::u16string> tags;
  AcDbObjectIterator* it = pRef->attributeIterator();
  for (; !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, it->objectId(), AcDb::kForRead));
    tags.push_back(a->tag());
    a->close();
  }
  delete it;
  EXPECT_EQ((std::vector<std::u16string>{u"T1", u"T2"}), tags);
  pRef->erase();
  pRef->close();
  it = pRef->attributeIterator();
  EXPECT_TRUE(it->done());  // both attributes went with their owner
  delete it;
}

TEST_F(ProtocolTest, PolylineVerticesJoinTheDatabaseWithThePolyline) {
  auto* pl = new AcDb2dPolyline;
  // The four corners of a 10 by 5 rectangle; makeClosed joins the last corner back to the first.
  for (auto [x, y] : {std::pair{10.0, 5.0}, {0.0, 5.0}, {0.0, 0.0}, {10.0, 0.0}})
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(x, y, 0)));
  pl->makeClosed();
  AcDbObjectId id = add(pl);
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, id, AcDb::kForRead));
  EXPECT_TRUE(p->isClosed());
  AcDbObjectIterator* it = p->vertexIterator();
  int n = 0;
  for (; !it->done(); it->step(), ++n) {
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(v, it->objectId(), AcDb::kForRead));
    // Each vertex became a database object when the polyline was added, and the polyline owns it.
    EXPECT_EQ(id, v->ownerId());
    v->close();
  }
  delete it;
  p->close();
  EXPECT_EQ(4, n);
}

TEST_F(ProtocolTest, FailingHeapGivesNullAndSparesTheRest) {
  // Makes only the next allocation fail, so new gives null and the allocation after it succeeds
  // again.
  acHeapFailNext(1);
  AcDbLine* pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(nullptr, pLine);
  pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_NE(nullptr, pLine);
  delete pLine;

  acHeapFailNext(1, 1);  // the second allocation fails
  // The polyline takes the first allocation; the vertex's allocation is the one that fails.
  auto* pl = new AcDb2dPolyline;
  ASSERT_NE(nullptr, pl);
  EXPECT_EQ(nullptr, new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
  delete pl;

  acHeapFailNext(1);
  // acutBuildList also returns null when its allocation fails.
  EXPECT_EQ(nullptr, acutBuildList(40, 0.0, 0));
}

TEST_F(ProtocolTest, CloseOfAnObjectOutsideADatabaseIsRefused) {
  AcDbLine line;
  // An object that was never added has no database to close into.
  EXPECT_EQ(Acad::eNotInDatabase, line.close());
  EXPECT_EQ(Acad::eOk, line.setStartPoint(AcGePoint3d(1, 2, 3)));  // its maker may change it freely
}

TEST_F(ProtocolTest, HandlesAscendAndFindTheirObjects) {
  AcDbObjectId a = add(new AcDbLine);
  AcDbObjectId b = add(new AcDbLine);
  EXPECT_LT(a.handle().value(), b.handle().value());
  // Handles ascend in add order, and the handseed stays above the last handle given out.
  EXPECT_GT(db.handseed().value(), b.handle().value());
  AcDbObjectId found;
  ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(found, false, b.handle()));
  EXPECT_EQ(b, found);
  EXPECT_EQ(&db, b.database());
  ads_name name;
  // The ads name converts back to the same id.
  ASSERT_EQ(Acad::eOk, acdbGetAdsName(name, a));
  AcDbObjectId back;
  ASSERT_EQ(Acad::eOk, acdbGetObjectId(back, name));
  EXPECT_EQ(a, back);
  ACHAR buf[20];
  // Handles print as uppercase hex and parse hex in either case: 0x1F prints as "1F", and "1f"
  // parses as 0x1F.
  ASSERT_TRUE(AcDbHandle(0x1F).getIntoAsciiBuffer(buf, 20));
  EXPECT_EQ(std::u16string(u"1F"), buf);
  EXPECT_EQ(0x1Fu, AcDbHandle(u"1f").value());
}
