// The entity primitives on the drawing stand-in: the layer rule, texts, rectangles, and every
// failure road with its exact words.
#include <gtest/gtest.h>

#include "drawing_dump.h"
#include "golden.h"
#include "schedule/EntityPrimitives.h"

namespace {

class Primitives : public DrawingTest {};

// Builds a point on the z = 0 plane, so the dumped coordinates need no third value.
AcGePoint3d Pt(double x, double y) { return AcGePoint3d(x, y, 0.0); }

// The exact line the primitives print when posting an entity fails, with the status number after
// the words; for example, 124 when there is no working database.
std::string FailedLine(int status) {
  return "\nFailed: Errorcode for postToDb() is: " + std::to_string(status) + "\n";
}

}  // namespace

// A layer that exists takes the entity and its colour becomes 256 (BYLAYER), whatever colour was
// passed. A missing layer sends the entity to the current layer with the passed colour kept; -1
// leaves the colour at its default, which dumps as 256, and 0 stays 0 (BYBLOCK).
TEST_F(Primitives, LayerRuleKeepsTheLayerColourOrFallsBackToTheCurrentLayer) {
  OpenDrawing(true);
  AddLayer(u"CUR", 5);
  AcDbObjectId idCur;
  {
    AcDbLayerTable* pTable = nullptr;
    ASSERT_EQ(Db()->getSymbolTable(pTable, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(pTable->getAt(u"CUR", idCur), Acad::eOk);
    pTable->close();
  }
  // CUR is made current here because the missing-layer cases below fall back to it.
  ASSERT_EQ(Db()->setClayer(idCur), Acad::eOk);
  CreateLineEntity(Pt(0, 0), Pt(10, 0), 1, _T("CS-TBL1"));   // exists: BYLAYER
  CreateLineEntity(Pt(0, 1), Pt(10, 1), 1, _T("NO-SUCH"));   // missing: current layer, 1
  CreateLineEntity(Pt(0, 2), Pt(10, 2), -1, _T("NO-SUCH"));  // missing, -1: no colour set
  CreateLineEntity(Pt(0, 3), Pt(10, 3), 0, _T("cs-tbl1x"));  // missing, 0: BYBLOCK
  CreateLineEntity(Pt(0, 4), Pt(10, 4), 7, _T("0"));         // layer "0" exists
  EXPECT_EQ(DumpModelSpace(Db()),
            "LINE CS-TBL1 256 0 0 10 0\n"
            "LINE CUR 1 0 1 10 1\n"
            "LINE CUR 256 0 2 10 2\n"
            "LINE CUR 0 0 3 10 3\n"
            "LINE 0 256 0 4 10 4\n");
  // None of the five calls printed a failure or an alert, and each one released its document lock.
  EXPECT_EQ(output, "");
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);
}

// Modes 0 to 2 each keep the insertion point as their alignment point. A missing layer falls back
// to layer 0, which is current in this drawing, keeps colour 7, and still draws an empty string.
TEST_F(Primitives, TextsGetTheirAlignmentPointInEveryMode) {
  OpenDrawing(true);
  for (int mode = 0; mode < 3; ++mode)
    CreateTextEntity(Pt(5, mode), _T("철근 D13"), 1.25, 0.0, mode, 3, _T("CS-TBTC"));
  CreateTextEntity(Pt(1, 2), _T(""), 2.5, 0.5, 1, 7, _T("MISSING"));
  EXPECT_EQ(DumpModelSpace(Db()),
            "TEXT CS-TBTC 256 5 0 h 1.25 r 0 m 0 \"철근 D13\"\n"
            "TEXT CS-TBTC 256 5 1 h 1.25 r 0 m 1 \"철근 D13\"\n"
            "TEXT CS-TBTC 256 5 2 h 1.25 r 0 m 2 \"철근 D13\"\n"
            "TEXT 0 7 1 2 h 2.5 r 0.5 m 1 \"\"\n");
}

TEST_F(Primitives, RectanglesStartAtTheFirstCornerAndRunAlongXFirst) {
  OpenDrawing(false);
  // The first corner becomes the first vertex. In the second call z is dropped and colour 2 is
  // kept, because layer NONE does not exist.
  CreateRectangleEntity(Pt(10, 5), Pt(0, 0), 2, _T("0"));
  CreateRectangleEntity(AcGePoint3d(1, 2, 7), AcGePoint3d(1, 9, -3), 2, _T("NONE"));
  EXPECT_EQ(DumpModelSpace(Db()),
            "RECT 0 256 10 5 0 0\n"
            "RECT 0 2 1 2 1 9\n");
  // The vertices themselves: (10, 5), (0, 5), (0, 0), (10, 0), z = 0, closed.
  AcDbBlockTableRecord* pSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(pSpace, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDb2dPolyline* pPoly = nullptr;
  ASSERT_EQ(acdbOpenObject(pPoly, pSpace->entityIds()[0], AcDb::kForRead), Acad::eOk);
  const std::vector<AcGePoint3d> v = pPoly->vertexPositions();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_TRUE(v[0] == AcGePoint3d(10, 5, 0));
  EXPECT_TRUE(v[1] == AcGePoint3d(0, 5, 0));
  EXPECT_TRUE(v[2] == AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(v[3] == AcGePoint3d(10, 0, 0));
  EXPECT_TRUE(pPoly->isClosed());
  pPoly->close();
  pSpace->close();
}

// With no working database, each of the three primitives prints status 124, draws nothing and
// leaves no lock behind.
TEST_F(Primitives, NoWorkingDatabasePrints124AndLeavesNoLock) {
  OpenDrawing(true);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  CreateLineEntity(Pt(0, 0), Pt(1, 1), 1, _T("CS-TBL1"));
  CreateTextEntity(Pt(0, 0), _T("A"), 1, 0, 0, 3, _T("CS-TBTC"));
  CreateRectangleEntity(Pt(0, 0), Pt(1, 1), 2, _T("0"));
  // The working database is restored before the checks, so that Db() and the dump read the drawing
  // again.
  acdbHostApplicationServices()->setWorkingDatabase(Db());
  EXPECT_EQ(output, FailedLine(124) + FailedLine(124) + FailedLine(124));
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);
  EXPECT_EQ(EntityCount(), 0u);
}

TEST_F(Primitives, FailedLockAlertsThenPrintsTheLockStatus) {
  OpenDrawing(true);
  // Only the first lock fails. It raises an alert and then prints the lock status as a post
  // failure, and the following call draws normally.
  arxhost::failNextLocks(1, Acad::eLockViolation);
  CreateLineEntity(Pt(0, 0), Pt(1, 1), 1, _T("CS-TBL1"));
  CreateLineEntity(Pt(0, 0), Pt(2, 2), 1, _T("CS-TBL1"));  // the next one is drawn
  EXPECT_EQ(output, "[alert] Failed to lock the document!\n" + FailedLine(Acad::eLockViolation));
  EXPECT_EQ(DumpModelSpace(Db()), "LINE CS-TBL1 256 0 0 2 2\n");
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);
}

TEST_F(Primitives, FailedOpenOfModelSpaceIsPrintedAndTheEntityDeleted) {
  OpenDrawing(true);
  // The test holds model space open for write, so the primitive's own open fails with
  // eWasOpenForWrite and the entity is deleted instead of being left unowned.
  AcDbBlockTableRecord* pSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(pSpace, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  CreateTextEntity(Pt(0, 0), _T("A"), 1, 0, 0, 3, _T("CS-TBTC"));
  pSpace->close();
  EXPECT_EQ(output, FailedLine(Acad::eWasOpenForWrite));
  EXPECT_EQ(EntityCount(), 0u);
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);
}

// Each case lets a set number of allocations succeed and then fails the next one. The rectangle
// allocates the polyline first and then its vertices, and a failed text uses the Line wording.
TEST_F(Primitives, FailedAllocationsAlertWithTheirOwnWords) {
  OpenDrawing(true);
  const struct {
    const char* what;
    int after;  // allocations that succeed before the one that fails
    const char* alert;
  } cases[] = {
      {"line", 0, "Not enough memory to create a Line!"},
      {"text", 0, "Not enough memory to create a Line!"},
      {"polyline", 0, "Not enough memory to create a PolyLine!"},
      {"vertex 1", 1, "Not enough memory to create a PolyLine!"},
      {"vertex 2", 2, "Not enough memory to create a PolyLine!"},
      {"vertex 4", 4, "Not enough memory to create a PolyLine!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    output.clear();
    acHeapFailNext(1, c.after);
    const std::string what = c.what;
    if (what == "line")
      CreateLineEntity(Pt(0, 0), Pt(1, 1), 1, _T("CS-TBL1"));
    else if (what == "text")
      CreateTextEntity(Pt(0, 0), _T("A"), 1, 0, 0, 3, _T("CS-TBTC"));
    else
      CreateRectangleEntity(Pt(0, 0), Pt(1, 1), 2, _T("0"));
    // Clears the injected failure, so the next case and the checks run with normal allocation.
    acHeapFailNext(0);
    EXPECT_EQ(output, "[alert] " + std::string(c.alert) + "\n");
    EXPECT_EQ(EntityCount(), 0u);
    EXPECT_EQ(arxhost::lockCount(pDoc), 0);
  }
}

// On success the entity is appended and left open for write, and the caller must close it. On
// failure it is not appended and stays with the caller, so the caller deletes it.
TEST_F(Primitives, AppendWithAlertsLeavesTheEntityOpenOnSuccess) {
  OpenDrawing(true);
  auto* pLine = new AcDbLine(Pt(0, 0), Pt(3, 4));
  ASSERT_TRUE(AppendToModelSpaceWithAlerts(pLine));
  EXPECT_TRUE(pLine->isWriteEnabled());
  pLine->close();
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);

  arxhost::failNextLocks(1);
  auto* pKept = new AcDbLine(Pt(0, 0), Pt(1, 1));
  EXPECT_FALSE(AppendToModelSpaceWithAlerts(pKept));
  delete pKept;  // left to its caller

  // Holding model space open for write makes the block table record lookup fail.
  AcDbBlockTableRecord* pSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(pSpace, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* pAlso = new AcDbLine(Pt(0, 0), Pt(1, 1));
  EXPECT_FALSE(AppendToModelSpaceWithAlerts(pAlso));
  delete pAlso;
  pSpace->close();
  EXPECT_EQ(output,
            "[alert] Failed to lock the document!\n"
            "[alert] Failed to get block table record!\n");
  // Only the first line was appended; both failed calls added nothing.
  EXPECT_EQ(EntityCount(), 1u);
  EXPECT_EQ(arxhost::lockCount(pDoc), 0);
}
