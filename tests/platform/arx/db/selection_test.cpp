// Window and crossing selection over model space: exact geometry of lines, circles and
// polylines, text boxes, block references, drawing order.
#include "db_fixture.h"

#include <dbquery.h>

namespace {
// Builds a text at (x, y) with height h. The int mode is cast straight to the horizontal mode: 1
// centres the text on its point and 2 right-aligns it. The alignment point is set to the same
// point, so for modes other than 0 (x, y) stays the anchor that the mode aligns to.
AcDbText* text(double x, double y, const char16_t* s, double h, int mode = 0) {
  auto* t = new AcDbText(AcGePoint3d(x, y, 0), s, AcDbObjectId(), h, 0);
  t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(mode));
  t->setAlignmentPoint(AcGePoint3d(x, y, 0));
  return t;
}
}  // namespace

class SelectionTest : public DbTest {
 protected:
  // Both corners lie in the z = 0 plane. When crossing is false, only entities lying wholly inside
  // the rectangle are returned. When it is true, any entity whose geometry touches the rectangle
  // counts.
  std::vector<AcDbObjectId> select(double x1, double y1, double x2, double y2, bool crossing) {
    return arxdb::selectInRectangle(db, AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), crossing);
  }
};

TEST_F(SelectionTest, LinesInsideOrCrossing) {
  AcDbObjectId inside = add(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)));
  AcDbObjectId crossing = add(
      new AcDbLine(AcGePoint3d(-5, 5, 0), AcGePoint3d(15, 5, 0)));  // passes through, no end inside
  // The line runs y = 9 + (x + 10) * 21 / 19. At x = 0 it is already at y ≈ 20.05, above the
  // window's top of 10, so no point of the line enters the window.
  AcDbObjectId diagonalMiss = add(new AcDbLine(
      AcGePoint3d(-10, 9, 0), AcGePoint3d(9, 30, 0)));  // its box overlaps, the line does not
  AcDbObjectId outside = add(new AcDbLine(AcGePoint3d(20, 20, 0), AcGePoint3d(30, 30, 0)));
  // Window mode keeps only the short line. The crossing line has both ends outside the window, so
  // it is left out here and only appears in crossing mode.
  EXPECT_EQ((std::vector<AcDbObjectId>{inside}), select(0, 0, 10, 10, false));
  EXPECT_EQ((std::vector<AcDbObjectId>{inside, crossing}),
            select(10, 10, 0, 0, true));  // corners in any order
  (void)diagonalMiss;
  (void)outside;
}

TEST_F(SelectionTest, CirclesAreCaughtByTheirCurve) {
  AcDbObjectId big = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 100));
  AcDbObjectId small = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  // Each case is traced against the curves of radius 1 and 100. Corners (70,70) and (80,80) are
  // about 99.0 and 113.1 from the centre, so the big curve passes through that window. Corners
  // (90,90) and (99,99) are about 127.3 and 140.0 away, so that window lies outside the big curve
  // while still inside its bounding box. The window from 10 to 20 is between about 14.1 and 28.3
  // from the centre, which falls between the two radii.
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    bool crossing;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"window inside the big circle, around the small one", -5, -5, 5, 5, true, {small}},
      {"window over the big circle's curve", 95, -5, 105, 5, true, {big}},
      {"window around both", -200, -200, 200, 200, false, {big, small}},
      {"window mode needs the whole circle", -5, -5, 5, 5, false, {small}},
      {"window in the gap between the curves", 10, 10, 20, 20, true, {}},
      {"across the curve at 45 degrees", 70, 70, 80, 80, true, {big}},
      {"box corner only", 90, 90, 99, 99, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, select(c.x1, c.y1, c.x2, c.y2, c.crossing));
  }
}

TEST_F(SelectionTest, TextsByTheirBox) {
  // "L=1200" at height 2: 6 characters of 2 units, so 12 wide and 2 tall.
  AcDbObjectId left = add(text(0, 0, u"L=1200", 2));
  AcDbObjectId right = add(text(100, 0, u"D13", 2, 2));  // right-aligned: spans 94..100
  // The right text's box starts at x = 94, so a window ending at 93.9 misses it. A window starting
  // at 12.5 begins past the left text's end at 12. A window starting at y = 2.5 is above the
  // height of 2.
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"over the end of the left text", 11, 1, 13, 3, {left}},
      {"just past its end", 12.5, 0, 14, 3, {}},
      {"above it", 0, 2.5, 5, 4, {}},
      {"inside the right-aligned text", 95, 0.5, 96, 1.5, {right}},
      {"left of it", 90, 0, 93.9, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, select(c.x1, c.y1, c.x2, c.y2, true));
  }
}

TEST_F(SelectionTest, RotatedAndCentredTextBoxes) {
  auto* t = text(0, 0, u"AB", 1, 1);  // centred on the origin: -1..1
  t->setRotation(M_PI / 2);           // turned upright: x from -1 to 0 ... y from -1 to 1
  AcDbObjectId id = add(t);
  // After turning by π/2, the box covers x from -1 to 0. So (-0.5..-0.4, 0.8..0.9) falls inside
  // it, and any window with x > 0 misses it.
  EXPECT_EQ((std::vector<AcDbObjectId>{id}), select(-0.5, 0.8, -0.4, 0.9, true));
  EXPECT_TRUE(select(0.1, -0.5, 0.5, 0.5, true).empty());
  EXPECT_EQ((std::vector<AcDbObjectId>{id}), select(-1.1, -1.1, 0.1, 1.1, false));
}

TEST_F(SelectionTest, ClosedPolylinesAreNotFilled) {
  auto* pl = new AcDb2dPolyline;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(x, y, 0)));
  pl->makeClosed();
  AcDbObjectId id = add(pl);
  // The window lies wholly inside the square but touches none of its four edges.
  EXPECT_TRUE(select(2, 2, 8, 8, true).empty());
  EXPECT_EQ((std::vector<AcDbObjectId>{id}), select(-1, 4, 1, 6, true));  // the closing edge x = 0
}

TEST_F(SelectionTest, BlockReferencesByTheirBlockAndAttributes) {
  AcDbBlockTable* pTable = nullptr;
  ASSERT_EQ(Acad::eOk, db.getSymbolTable(pTable, AcDb::kForWrite));
  auto* block = new AcDbBlockTableRecord;
  block->setName(u"MARK");
  AcDbObjectId blockId;
  ASSERT_EQ(Acad::eOk, pTable->add(blockId, block));
  auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  ASSERT_EQ(Acad::eOk, block->appendAcDbEntity(circle));
  circle->close();
  block->close();
  pTable->close();

  auto* ref = new AcDbBlockReference(AcGePoint3d(50, 50, 0), blockId);
  ref->setScaleFactors(AcGeScale3d(2));
  auto* attr = new AcDbAttribute(AcGePoint3d(60, 50, 0), u"A1", u"RB_NO");
  attr->setHeight(1);
  ref->appendAttribute(attr);
  AcDbObjectId refId = add(ref);
  EXPECT_EQ((std::vector<AcDbObjectId>{refId}),
            select(51.5, 49, 52.5, 51, true));                // the scaled circle's curve
  EXPECT_TRUE(select(49.5, 49.5, 50.5, 50.5, true).empty());  // inside the circle
  EXPECT_EQ((std::vector<AcDbObjectId>{refId}),
            select(60.5, 50.5, 61, 51, true));  // the attribute's box
  // This window covers the scaled circle (48..52) and the attribute starting at (60,50). A window
  // ending at x = 55 holds the circle but not the attribute, so window mode rejects the whole
  // reference.
  EXPECT_EQ((std::vector<AcDbObjectId>{refId}), select(40, 40, 70, 60, false));
  EXPECT_TRUE(select(40, 40, 55, 60, false).empty());  // the attribute sticks out
}

TEST_F(SelectionTest, ResultsComeInHandleOrderAndFollowChanges) {
  std::vector<AcDbObjectId> ids;
  // Line i starts at (i % 50, i / 50) and is 0.5 long. This gives 60 rows of 50 short lines.
  for (int i = 0; i < 3000; ++i)
    ids.push_back(
        add(new AcDbLine(AcGePoint3d(i % 50, i / 50, 0), AcGePoint3d(i % 50 + 0.5, i / 50, 0))));
  // The window takes the lines that start at x = 10, 11 and 12 in rows y = 10 and 11, which is 6
  // lines. The line at x = 9 ends at 9.5, short of 9.9.
  std::vector<AcDbObjectId> got = select(9.9, 9.9, 12.1, 11.1, true);
  ASSERT_EQ(6u, got.size());
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
  // Move one far away and erase another: the index follows.
  AcDbLine* pLine = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, got[0], AcDb::kForWrite));
  pLine->setStartPoint(AcGePoint3d(1000, 1000, 0));
  pLine->setEndPoint(AcGePoint3d(1001, 1000, 0));
  pLine->close();
  ASSERT_EQ(Acad::eOk, acdbOpenObject(pLine, got[1], AcDb::kForWrite));
  pLine->erase();
  pLine->close();
  // Six lines minus the moved one and the erased one leaves 4.
  EXPECT_EQ(4u, select(9.9, 9.9, 12.1, 11.1, true).size());
  // The moved line spans (1000,1000) to (1001,1000), wholly inside this window.
  EXPECT_EQ((std::vector<AcDbObjectId>{got[0]}), select(999, 999, 1002, 1001, false));
  AcDbObjectId late = add(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(10, 11, 0)));
  got = select(9.9, 9.9, 12.1, 11.1, true);
  // The new line lies inside the window and is added last, so under handle order it sorts last.
  EXPECT_EQ(late, got.back());
  // The count is 3000 - 1 erased + 1 added.
  EXPECT_EQ(3000u, arxdb::selectAll(db).size());  // one erased, one added
}
