// Selection as the host's screen shows the drawing: hidden layers are not selected, and nested
// blocks are expanded within a bounded amount of work.
#include <dbexpansion.h>
#include <dbquery.h>

#include "db_fixture.h"

namespace {

class SelectionLimitsTest : public DbTest {
 protected:
  void TearDown() override {
    // The tests lower the limit, so it is set back to the default before the next test runs.
    arxdb::setExpansionLimit(arxdb::kMaxExpansion);
    DbTest::TearDown();
  }

  AcDbObjectId lineOn(const ACHAR* layer, double x) {
    // Each line spans one unit from x, so the lines at x = 0, 2, 4, 6 and 8 do not overlap.
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 1, 0));
    EXPECT_EQ(Acad::eOk, line->setLayer(layer));
    return add(line);
  }

  // Sets both flags on the layer record, so one helper makes a layer off, frozen, both or neither.
  void setLayer(AcDbObjectId id, bool off, bool frozen) {
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(rec, id, AcDb::kForWrite));
    rec->setIsOff(off);
    rec->setIsFrozen(frozen);
    rec->close();
  }

  // A block named `name` holding `copies` references to `inner` side by side (or one line when
  // inner is null).
  AcDbObjectId blockOf(const ACHAR* name, AcDbObjectId inner, int copies) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(Acad::eOk, db.getSymbolTable(table, AcDb::kForWrite));
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, table->add(id, block));
    for (int i = 0; i < copies; ++i) {
      AcDbEntity* e =
          inner.isNull()
              ? static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)))
              : new AcDbBlockReference(AcGePoint3d(i * 0.001, 0, 0), inner);
      EXPECT_EQ(Acad::eOk, block->appendAcDbEntity(e));
      e->close();
    }
    block->close();
    table->close();
    return id;
  }

  // Levels of blocks, each holding four references to the one below: 4^levels lines.
  AcDbObjectId nested(int levels) {
    AcDbObjectId inner = blockOf(u"L0", AcDbObjectId(), 1);
    for (int i = 1; i <= levels; ++i) {
      // Names the level by a letter: level 1 is "Lb" and level 10 is "Lk", none of them clashing
      // with L0.
      std::u16string name = u"L" + std::u16string(1, static_cast<char16_t>(u'a' + i));
      inner = blockOf(name.c_str(), inner, 4);
    }
    // Only the top block is referenced from model space, and the id of that one reference is
    // returned.
    return add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  }
};

}  // namespace

// The window encloses every line and the thin crossing band touches all of them, yet both skip the
// off and frozen layers. selectAll drops only the frozen ones, so the line on OFF appears there.
TEST_F(SelectionLimitsTest, HiddenLayersAreNotSelected) {
  AcDbObjectId off = addLayer(u"OFF", 1), frozen = addLayer(u"FROZEN", 2);
  AcDbObjectId both = addLayer(u"BOTH", 3);
  addLayer(u"SHOWN", 4);
  setLayer(off, true, false);
  setLayer(frozen, false, true);
  setLayer(both, true, true);
  AcDbObjectId onShown = lineOn(u"SHOWN", 0), onOff = lineOn(u"OFF", 2);
  lineOn(u"FROZEN", 4);
  lineOn(u"BOTH", 6);
  AcDbObjectId onZero = lineOn(u"0", 8);
  struct Case {
    const char* what;
    std::vector<AcDbObjectId> found, expected;
  } cases[] = {
      {"window",
       arxdb::selectInRectangle(db, AcGePoint3d(-1, -1, 0), AcGePoint3d(20, 5, 0), false),
       {onShown, onZero}},
      {"crossing",
       arxdb::selectInRectangle(db, AcGePoint3d(0.5, 0.5, 0), AcGePoint3d(9, 0.6, 0), true),
       {onShown, onZero}},
      {"all: only frozen layers hide", arxdb::selectAll(db), {onShown, onOff, onZero}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, c.found);
  }
}

TEST_F(SelectionLimitsTest, LayerNamesCompareWithoutCase) {
  AcDbObjectId frozen = addLayer(u"Frozen", 2);
  setLayer(frozen, false, true);
  // The layer is stored as "Frozen" and the line asks for "FROZEN". The lookup finds the frozen
  // layer anyway, so selectAll returns nothing.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_EQ(Acad::eOk, line->setLayer(u"FROZEN"));
  add(line);
  EXPECT_TRUE(arxdb::selectAll(db).empty());
}

TEST_F(SelectionLimitsTest, NestedBlocksStopAtTheLimit) {
  // 4^10 (a million) lines behind one reference; the limit is lowered so the test stays quick.
  AcDbObjectId ref = nested(10);
  // 20000 is far below 4^10 = 1048576 lines, so any expansion must exhaust the budget.
  arxdb::setExpansionLimit(20000);
  struct Case {
    const char* what;
    bool crossing;
  } cases[] = {{"window", false}, {"crossing", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arxdb::ExpansionBudget budget;
    // An exhausted budget selects nothing, not even the one reference whose position lies inside
    // the rectangle.
    EXPECT_TRUE(arxdb::selectInRectangle(db, AcGePoint3d(-1, -1, 0), AcGePoint3d(5, 5, 0),
                                         c.crossing, &budget)
                    .empty());
    EXPECT_TRUE(budget.exhausted());
    EXPECT_EQ("nested blocks expand to more than 20000 entities", budget.message());
  }
  const AcDbEntity* e = AcDbEntity::cast(AcDbDatabase::peek(ref));
  AcDbExtents extents;
  // The same over-limit nesting makes the reference's extents fail rather than come back partial.
  EXPECT_EQ(Acad::eInvalidExtents, e->getGeomExtents(extents));
}

TEST_F(SelectionLimitsTest, NestedBlocksWithinTheLimitAreWhole) {
  AcDbObjectId ref = nested(3);  // 64 lines
  arxdb::setExpansionLimit(1000);
  arxdb::ExpansionBudget budget;
  EXPECT_EQ(
      (std::vector<AcDbObjectId>{ref}),
      arxdb::selectInRectangle(db, AcGePoint3d(-1, -1, 0), AcGePoint3d(5, 5, 0), true, &budget));
  EXPECT_FALSE(budget.exhausted());
  AcDbExtents extents;
  EXPECT_EQ(Acad::eOk, AcDbEntity::cast(AcDbDatabase::peek(ref))->getGeomExtents(extents));
  // Copies sit 0.001 apart, so each level adds at most 3 × 0.001. Three levels give 0.009, added
  // to the line's end at x = 1, for 1.009.
  EXPECT_NEAR(1.009, extents.maxPoint().x, 1e-9);
}

TEST(ExpansionBudgetTest, SpendsUpToItsLimitAndThenNoMore) {
  // With a limit of 3, spend() uses 1 and spend(2) reaches exactly 3 and still succeeds. The next
  // spend fails and marks the budget exhausted, after which even spend(0) fails.
  arxdb::ExpansionBudget budget(3);
  EXPECT_TRUE(budget.spend());
  EXPECT_TRUE(budget.spend(2));
  EXPECT_FALSE(budget.exhausted());
  EXPECT_FALSE(budget.spend());
  EXPECT_TRUE(budget.exhausted());
  EXPECT_FALSE(budget.spend(0));  // spent stays spent
  EXPECT_EQ(arxdb::kMaxExpansion, arxdb::ExpansionBudget().limit());
}

TEST_F(SelectionLimitsTest, TheHostLimitEndsADeepNestingInBoundedTime) {
  // No lowered limit here: the default on a budget made without a limit must end the search.
  nested(16);  // 4^16 lines: without a bound this would not end in a lifetime
  arxdb::ExpansionBudget budget;
  EXPECT_TRUE(
      arxdb::selectInRectangle(db, AcGePoint3d(-1, -1, 0), AcGePoint3d(5, 5, 0), true, &budget)
          .empty());
  EXPECT_TRUE(budget.exhausted());
}
