// Handles at the top of the 64-bit space: appending fails once none is left, and no new handle
// ever wraps around to the small handles of the tables.
#include <algorithm>
#include <cstdint>

#include "db_fixture.h"

namespace {

Acad::ErrorStatus appendLine(AcDbDatabase& db, AcDbObjectId& id) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite));
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  Acad::ErrorStatus es = ms->appendAcDbEntity(id, line);
  if (es == Acad::eOk)
    line->close();
  else
    delete line;  // refused: the maker keeps it
  ms->close();
  return es;
}

}  // namespace

using HandleSpaceTest = DbTest;

TEST_F(HandleSpaceTest, AppendingFailsWhenNoHandleIsLeft) {
  size_t objects = db.objectCount();
  struct Case {
    const char* what;
    uint64_t seed;
    int appended;  // lines that get a handle before appending fails
  } cases[] = {
      {"two left", UINT64_MAX - 2, 2},
      {"none left", UINT64_MAX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase fresh;
    acdbHostApplicationServices()->setWorkingDatabase(&fresh);
    fresh.setHandseed(AcDbHandle(c.seed));
    for (int i = 0; i < c.appended; ++i) {
      AcDbObjectId id;
      ASSERT_EQ(Acad::eOk, appendLine(fresh, id));
      EXPECT_EQ(c.seed + static_cast<uint64_t>(i), id.handle().value());
    }
    size_t before = fresh.objectCount();
    AcDbObjectId id;
    EXPECT_EQ(Acad::eHandleInUse, appendLine(fresh, id));
    EXPECT_EQ(Acad::eHandleInUse, appendLine(fresh, id));
    EXPECT_EQ(before, fresh.objectCount());
    // Every handle is unique, and none came back around to the bottom.
    std::vector<AcDbObjectId> ids = fresh.allIds();
    for (size_t i = 1; i < ids.size(); ++i)
      EXPECT_LT(ids[i - 1].handle().value(), ids[i].handle().value());
    EXPECT_EQ(objects, static_cast<size_t>(std::count_if(ids.begin(), ids.end(), [&](auto& x) {
                return x.handle().value() < c.seed;
              })));
  }
  acdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(HandleSpaceTest, ATakenLastHandleLeavesNoneAbove) {
  AcDbObjectId last;
  ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(last, true, AcDbHandle(UINT64_MAX)));
  AcDbObjectId id;
  EXPECT_EQ(Acad::eHandleInUse, appendLine(db, id));
}

// A reference brings its attributes and a SEQEND: it is added whole, or refused before any of
// it is added (so that its maker may delete it).
TEST_F(HandleSpaceTest, AReferenceWithAttributesIsAddedWholeOrNotAtAll) {
  struct Case {
    const char* what;
    uint64_t seed;
    Acad::ErrorStatus expected;
  } cases[] = {
      {"room for the reference, its attribute and its SEQEND", UINT64_MAX - 5, Acad::eOk},
      {"room for the reference only", UINT64_MAX - 2, Acad::eHandleInUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase fresh;
    acdbHostApplicationServices()->setWorkingDatabase(&fresh);
    fresh.setHandseed(AcDbHandle(c.seed));
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, fresh.getSymbolTable(table, AcDb::kForWrite));
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"B");
    AcDbObjectId blockId;
    ASSERT_EQ(Acad::eOk, table->add(blockId, block));
    block->close();
    table->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId);
    ref->appendAttribute(new AcDbAttribute(AcGePoint3d(0, 0, 0), u"1", u"T"));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, fresh.modelSpaceId(), AcDb::kForWrite));
    size_t before = fresh.objectCount();
    EXPECT_EQ(c.expected, ms->appendAcDbEntity(ref));
    ms->close();
    if (c.expected == Acad::eOk) {
      EXPECT_EQ(before + 3, fresh.objectCount());
      ref->close();
    } else {
      EXPECT_EQ(before, fresh.objectCount());
      EXPECT_EQ(nullptr, ref->stub());
      delete ref;
    }
    std::vector<AcDbObjectId> ids = fresh.allIds();
    for (size_t i = 1; i < ids.size(); ++i)
      EXPECT_LT(ids[i - 1].handle().value(), ids[i].handle().value());
  }
  acdbHostApplicationServices()->setWorkingDatabase(&db);
}
