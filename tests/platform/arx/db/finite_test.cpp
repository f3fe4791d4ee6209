// No entity with a nan or infinite number enters the database: every append refuses it with
// eInvalidInput and leaves it to the caller; the host finds such numbers set after the append.
#include <limits>

#include <arx_db.h>

#include "db_fixture.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Builds a text at (1,2,0) with the given height, rotation and width factor, so each text case can
// make one of the three non-finite while the other two stay finite. The caller owns the result
// until an append accepts it.
AcDbText* TextWith(double height, double rotation, double width) {
  auto* t = new AcDbText(AcGePoint3d(1, 2, 0), u"A1", AcDbObjectId::kNull, height, rotation);
  t->setWidthFactor(width);
  return t;
}

class FiniteTest : public DbTest {
 protected:
  // Model space is handed back still open for write, so the caller must close it. The EXPECT makes
  // a failed open show up in the case's trace.
  AcDbBlockTableRecord* OpenModelSpace() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite));
    return ms;
  }
  // Reads the record through peek instead of an open, so no close is needed and it can be called
  // right after model space is closed.
  size_t ModelSpaceCount() {
    auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(db.modelSpaceId()));
    return ms->entityIds().size();
  }
};

}  // namespace

TEST_F(FiniteTest, AppendRefusesNumbersThatAreNotFinite) {
  // Each case puts at most one non-finite number into its entity. The finite line ends at x =
  // 1e300, far out but finite, so the check refuses only NaN and infinity, not large magnitudes.
  struct Case {
    const char* name;
    // A factory rather than a built object, so each entity is made inside the loop just before its
    // own append.
    std::function<AcDbEntity*()> make;
    Acad::ErrorStatus expected;
  } cases[] = {
      {"line, finite", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1e300, 1, 0)); },
       Acad::eOk},
      {"line, nan start",
       [] { return new AcDbLine(AcGePoint3d(kNan, 0, 0), AcGePoint3d(1, 1, 0)); },
       Acad::eInvalidInput},
      {"line, infinite end z",
       [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, kInf)); },
       Acad::eInvalidInput},
      {"circle, infinite radius",
       [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), kInf); },
       Acad::eInvalidInput},
      {"circle, nan centre",
       [] { return new AcDbCircle(AcGePoint3d(0, kNan, 0), AcGeVector3d(0, 0, 1), 1); },
       Acad::eInvalidInput},
      {"text, finite", [] { return TextWith(2.5, 0.5, 0.8); }, Acad::eOk},
      {"text, nan height", [] { return TextWith(kNan, 0, 1); }, Acad::eInvalidInput},
      {"text, infinite rotation", [] { return TextWith(2.5, -kInf, 1); }, Acad::eInvalidInput},
      {"text, nan width factor", [] { return TextWith(2.5, 0, kNan); }, Acad::eInvalidInput},
      {"text, nan alignment point",
       [] {
         AcDbText* t = TextWith(2.5, 0, 1);
         // The alignment point is a separate number from the finite position (1,2,0), so the
         // append must check it on its own.
         t->setAlignmentPoint(AcGePoint3d(kNan, 0, 0));
         return t;
       },
       Acad::eInvalidInput},
      {"multi-line text, infinite width",
       [] {
         auto* m = new AcDbMText;
         // An otherwise empty multi-line text whose only non-finite number is its width.
         m->setWidth(kInf);
         return m;
       },
       Acad::eInvalidInput},
      {"block reference, nan scale",
       [] {
         auto* r = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull);
         // Only the y scale is NaN while x and z stay 1, so one bad component is enough for a
         // refusal.
         r->setScaleFactors(AcGeScale3d(1, kNan, 1));
         return r;
       },
       Acad::eInvalidInput},
      {"block reference, infinite rotation",
       [] {
         auto* r = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull);
         r->setRotation(kInf);
         return r;
       },
       Acad::eInvalidInput},
      {"block reference with an attribute at nan",
       [] {
         auto* r = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull);
         // The reference itself is finite; the NaN sits in an attribute it already owns, so the
         // check must reach attributes appended before the reference enters the database.
         r->appendAttribute(new AcDbAttribute(AcGePoint3d(kNan, 0, 0), u"A3", u"RB_NO"));
         return r;
       },
       Acad::eInvalidInput},
      {"2D polyline with a vertex at infinity",
       [] {
         auto* p = new AcDb2dPolyline;
         p->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
         // The first vertex is finite and only the second is at infinity, so the check must cover
         // every vertex, not just the first.
         p->appendVertex(new AcDb2dVertex(AcGePoint3d(kInf, 0, 0)));
         return p;
       },
       Acad::eInvalidInput},
      {"2D polyline, nan elevation",
       [] {
         auto* p = new AcDb2dPolyline;
         // A polyline with no vertices, so its elevation is the only number there is to check.
         p->setElevation(kNan);
         return p;
       },
       Acad::eInvalidInput},
      {"light-weight polyline, nan bulge",
       [] {
         auto* p = new AcDbPolyline;
         p->addVertexAt(0, AcGePoint2d(0, 0));
         // The third argument, the bulge, is NaN while both points are finite.
         p->addVertexAt(1, AcGePoint2d(1, 0), kNan);
         return p;
       },
       Acad::eInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the append, so the branches below can expect one more entity on acceptance and
    // the same count on refusal.
    const size_t before = ModelSpaceCount();
    AcDbEntity* e = c.make();
    AcDbBlockTableRecord* ms = OpenModelSpace();
    AcDbObjectId id;
    EXPECT_EQ(c.expected, ms->appendAcDbEntity(id, e));
    // Model space is closed in both outcomes, so the count helper and the next case find it free.
    ms->close();
    if (c.expected == Acad::eOk) {
      EXPECT_FALSE(id.isNull());
      EXPECT_EQ(before + 1, ModelSpaceCount());
      // An accepted entity now belongs to the database and is still open from the append, so it is
      // closed rather than deleted.
      e->close();
    } else {
      EXPECT_TRUE(id.isNull());
      // A refused entity never got an object id: the database took no ownership, which is why the
      // branch deletes it.
      EXPECT_TRUE(e->objectId().isNull()) << "still the caller's";
      EXPECT_EQ(before, ModelSpaceCount());
      delete e;
    }
  }
}

// Vertices and attributes appended to an entity that is in the database already.
TEST_F(FiniteTest, SubEntitiesAppendedLaterAreRefusedToo) {
  auto* polyline = new AcDb2dPolyline;
  // The polyline is added with no vertices, so the vertex appends below go to an object already in
  // the database.
  AcDbObjectId pid = add(polyline);
  ASSERT_EQ(Acad::eOk, acdbOpenObject(polyline, pid, AcDb::kForWrite));
  auto* vertex = new AcDb2dVertex(AcGePoint3d(0, kNan, 0));
  EXPECT_EQ(Acad::eInvalidInput, polyline->appendVertex(vertex));
  // The refused vertex is still the caller's. The finite vertex appended next is accepted, and the
  // count of 1 shows that the refused one left no trace.
  delete vertex;
  EXPECT_EQ(Acad::eOk, polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(1, 1, 0))));
  EXPECT_EQ(1u, polyline->vertexPositions().size());
  polyline->close();

  auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull);
  AcDbObjectId rid = add(ref);
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ref, rid, AcDb::kForWrite));
  auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), u"A3", u"RB_NO");
  // Height is the only non-finite number in this attribute; its position is the origin.
  attribute->setHeight(kInf);
  EXPECT_EQ(Acad::eInvalidInput, ref->appendAttribute(attribute));
  delete attribute;
  ref->close();
}

// A number set after the append is found by the host's writers, in model space or in a block
// that model space shows; a block that inserts itself ends the search.
TEST_F(FiniteTest, TheHostFindsNumbersSetAfterTheAppend) {
  // An empty model space gives null, as does a drawing with only finite numbers.
  EXPECT_EQ(nullptr, arxhost::firstNonFiniteEntity(db, db.modelSpaceId()));
  AcDbObjectId lineId = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbLine* line = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForWrite));
  // The NaN arrives through a setter after the append, so only the host's search can catch it. The
  // setter's status is not checked here.
  line->setEndPoint(AcGePoint3d(kNan, 1, 0));
  line->close();
  const AcDbEntity* found = arxhost::firstNonFiniteEntity(db, db.modelSpaceId());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(lineId, found->objectId());
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForWrite));
  // After the erase the search skips the line, even though its end point is still NaN.
  line->erase();
  line->close();
  EXPECT_EQ(nullptr, arxhost::firstNonFiniteEntity(db, db.modelSpaceId())) << "erased";

  // A block with a circle whose radius became infinite, which inserts itself too.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(Acad::eOk, db.getSymbolTable(table, AcDb::kForWrite));
  auto* block = new AcDbBlockTableRecord;
  block->setName(u"MARK");
  AcDbObjectId blockId;
  ASSERT_EQ(Acad::eOk, table->add(blockId, block));
  table->close();
  AcDbObjectId circleId, selfId;
  // The circle is finite when it is appended. The second entity refers to MARK itself, so
  // expanding MARK reaches MARK again.
  AcDbEntity* inBlock[] = {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1),
                           new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId)};
  ASSERT_EQ(Acad::eOk, block->appendAcDbEntity(circleId, inBlock[0]));
  ASSERT_EQ(Acad::eOk, block->appendAcDbEntity(selfId, inBlock[1]));
  for (AcDbEntity* e : inBlock) e->close();
  block->close();
  // This model-space reference shows MARK, which makes the circle reachable from model space.
  add(new AcDbBlockReference(AcGePoint3d(5, 5, 0), blockId));
  // With every number still finite, the search ends despite the self-reference and returns null.
  EXPECT_EQ(nullptr, arxhost::firstNonFiniteEntity(db, db.modelSpaceId()));
  AcDbCircle* circle = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(circle, circleId, AcDb::kForWrite));
  // Once its radius is infinite, the search reaches the circle through the model-space reference
  // and returns the circle itself, not the reference.
  circle->setRadius(kInf);
  circle->close();
  found = arxhost::firstNonFiniteEntity(db, db.modelSpaceId());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(circleId, found->objectId());
}
