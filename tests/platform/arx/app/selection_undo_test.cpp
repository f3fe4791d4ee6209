// Selection sets over model space, and undo steps of commands and undo groups.
#include "host_fixture.h"

#include <tuple>

#include <dbexpansion.h>

namespace {

// Opens model space for write, appends a line at z 0, closes both and returns the line's id.
AcDbObjectId appendLine(AcDbDatabase* db, double x1, double y1, double x2, double y2) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  return id;
}

// Walks the set by index and turns each entity name back into an object id, keeping the set's
// order.
std::vector<AcDbObjectId> members(const ads_name ss) {
  std::vector<AcDbObjectId> ids;
  Adesk::Int32 n = 0;
  EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    EXPECT_EQ(acedSSName(ss, i, ent), RTNORM);
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
    ids.push_back(id);
  }
  return ids;
}

bool erased(AcDbObjectId id) { return id.isErased(); }

}  // namespace

// inside (1,1)-(2,2) lies wholly in the box 0..10, crossing (5,5)-(50,5) leaves it, and outside
// (100,100)-(200,200) misses it.
class Selection : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
    db = doc->database();
    inside = appendLine(db, 1, 1, 2, 2);
    crossing = appendLine(db, 5, 5, 50, 5);
    outside = appendLine(db, 100, 100, 200, 200);
  }
  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
  AcDbObjectId inside, crossing, outside;
};

TEST_F(Selection, CrossingAndWindowWithTwoPoints) {
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(u"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{inside, crossing}));
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  // The corners are given in reverse order and the window still finds inside.
  ASSERT_EQ(acedSSGet(u"W", b, a, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{inside}));
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  // Freeing a set that is already freed is an error.
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
}

TEST_F(Selection, NothingSelectedIsAnErrorWithoutASet) {
  ads_point a = {-50, -50, 0}, b = {-40, -40, 0};
  ads_name ss = {0, 0};
  // A selection that finds nothing returns RTERROR and leaves no set. "Q" is an unknown mode, and
  // a filter, here an empty resbuf, is refused as well.
  EXPECT_EQ(acedSSGet(u"C", a, b, nullptr, ss), RTERROR);
  EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
  EXPECT_EQ(acedSSGet(u"Q", a, b, nullptr, ss), RTERROR);
  resbuf filter{};
  EXPECT_EQ(acedSSGet(u"C", a, b, &filter, ss), RTERROR);
}

TEST_F(Selection, InteractiveLinesUntilABlankLine) {
  char handle[32];
  // An "H" line names an entity by its handle, written in upper-case hex.
  std::snprintf(handle, sizeof handle, "H %llX",
                static_cast<unsigned long long>(outside.handle().value()));
  answer({"W 0,0 10,10", "bogus", handle, "C 0,0 10,10", ""});
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  // W adds inside, "bogus" prints *Invalid selection*, H adds outside, and C adds crossing; the
  // blank line ends input. The set lists inside, crossing, outside even though outside came before
  // crossing, and inside, matched twice, appears once.
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{inside, crossing, outside}));
  acedSSFree(ss);
  EXPECT_NE(output.find("Select objects: "), std::string::npos);
  EXPECT_NE(output.find("*Invalid selection*"), std::string::npos);
}

// ALL then cancel, or ALL then the end of input, cancels. A blank line with nothing chosen is
// RTERROR, and so is a crossing that finds nothing. Lower-case "all" works. No case leaves a set
// behind.
TEST_F(Selection, InteractiveCancelEmptyAndEndOfInput) {
  struct Case {
    std::vector<std::string> lines;
    int rc;
  } cases[] = {
      {{"ALL", "*CANCEL*"}, RTCAN},     {{""}, RTERROR},       {{"ALL"}, RTCAN},
      {{"C -9,-9 -8,-8", ""}, RTERROR}, {{"all", ""}, RTNORM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    answer(c.lines);
    ads_name ss;
    int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    EXPECT_EQ(rc, c.rc);
    if (rc == RTNORM) {
      EXPECT_EQ(members(ss).size(), 3u);
      acedSSFree(ss);
    }
    EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
  }
}

TEST_F(Selection, MembersOutsideTheSetAreErrors) {
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ads_name ss, ent;
  ASSERT_EQ(acedSSGet(u"C", a, b, nullptr, ss), RTNORM);
  // Index 2 equals the set's length of two, and a negative index is refused; after the free even
  // index 0 is an error.
  EXPECT_EQ(acedSSName(ss, 2, ent), RTERROR);
  EXPECT_EQ(acedSSName(ss, -1, ent), RTERROR);
  acedSSFree(ss);
  EXPECT_EQ(acedSSName(ss, 0, ent), RTERROR);
}

// Layers that are off or frozen hide their entities from window and crossing selections, those
// the plug-in makes with points and typed ones alike; ALL skips frozen layers only.
TEST_F(Selection, HiddenLayersAsTheScreenShowsThem) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  // One layer is off but not frozen and the other frozen but not off, so each rule is checked on
  // its own.
  for (auto [name, off, frozen] : {std::tuple{u"OFF", true, false}, {u"FROZEN", false, true}}) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    rec->setIsOff(off);
    rec->setIsFrozen(frozen);
    ASSERT_EQ(table->add(rec), Acad::eOk);
    rec->close();
  }
  table->close();
  // Adds a line inside the box at (3,3)-(4,4) and moves it to the given layer, so only the layer
  // keeps it out.
  auto onLayer = [&](const ACHAR* layer) {
    AcDbObjectId id = appendLine(db, 3, 3, 4, 4);
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->setLayer(layer), Acad::eOk);
    e->close();
    return id;
  };
  // Only the id on OFF is kept: it appears in the ALL results, while the frozen line appears in
  // none.
  AcDbObjectId off = onLayer(u"OFF");
  onLayer(u"FROZEN");
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  struct Case {
    const char* what;
    const ACHAR* mode;
    std::vector<std::string> lines;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"crossing with points", u"C", {}, {inside, crossing}},
      {"window with points", u"W", {}, {inside}},
      {"all", u"X", {}, {inside, crossing, outside, off}},
      {"typed crossing", nullptr, {"C 0,0 10,10", ""}, {inside, crossing}},
      {"typed window", nullptr, {"W 0,0 10,10", ""}, {inside}},
      {"typed all", nullptr, {"ALL", ""}, {inside, crossing, outside, off}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases with lines go through the typed prompt with a null mode; the others pass the mode and
    // the two points.
    if (!c.lines.empty()) answer(c.lines);
    ads_name ss;
    ASSERT_EQ(c.lines.empty() ? acedSSGet(c.mode, a, b, nullptr, ss)
                              : acedSSGet(nullptr, nullptr, nullptr, nullptr, ss),
              RTNORM);
    EXPECT_EQ(members(ss), c.expected);
    acedSSFree(ss);
  }
}

// A nesting of blocks that expands past the host's limit stops the selection with a message.
TEST_F(Selection, NestedBlocksPastTheLimitStopWithAMessage) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId inner;
  // Level 0 holds four lines and each later level holds four references to the level below, up to
  // N7.
  for (int level = 0; level < 8; ++level) {
    auto* block = new AcDbBlockTableRecord;
    block->setName((u"N" + std::u16string(1, static_cast<char16_t>(u'0' + level))).c_str());
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, block), Acad::eOk);
    for (int i = 0; i < 4; ++i) {
      AcDbEntity* e =
          inner.isNull()
              ? static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(3, 3, 0), AcGePoint3d(4, 4, 0)))
              : new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner);
      ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
      e->close();
    }
    block->close();
    // The block just made becomes the one the next level references; after the loop inner is N7.
    inner = id;
  }
  table->close();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner);
  ASSERT_EQ(ms->appendAcDbEntity(ref), Acad::eOk);
  ref->close();
  ms->close();
  // Puts the limit back to kMaxExpansion when the test ends, including an early return from a
  // failed ASSERT.
  struct Restore {
    ~Restore() { arxdb::setExpansionLimit(arxdb::kMaxExpansion); }
  } restore;
  arxdb::setExpansionLimit(1000);  // 4^8 lines lie behind the reference
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ads_name ss;
  // Exceeding the limit returns RTERROR and leaves no set, and the message names the limit.
  EXPECT_EQ(acedSSGet(u"C", a, b, nullptr, ss), RTERROR);
  EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
  EXPECT_NE(output.find("*Selection stopped*: nested blocks expand to more than 1000 entities.\n"),
            std::string::npos)
      << output;
  output.clear();
  answer({"C 0,0 10,10", ""});
  // The typed crossing goes through the same expansion and stops the same way.
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_NE(output.find("*Selection stopped*"), std::string::npos) << output;
}

using Undo = Selection;

TEST_F(Undo, AGroupIsTakenBackInOneStep) {
  // Opens the step the group sits in; the group's appends become a step of their own, so the total
  // is 2.
  arxhost::beginUndoStep();  // the command line's step
  AcDbObjectId before = appendLine(db, 0, 0, 1, 0);
  EXPECT_EQ(acedCommandS(RTSTR, u"_.undo", RTSTR, u"group", 0), RTNORM);
  AcDbObjectId g1 = appendLine(db, 0, 1, 1, 1);
  AcDbObjectId g2 = appendLine(db, 0, 2, 1, 2);
  EXPECT_EQ(acedCommandS(RTSTR, u"_.undo", RTSTR, u"end", 0), RTNORM);
  AcDbObjectId after = appendLine(db, 0, 3, 1, 3);
  arxhost::endUndoStep();
  EXPECT_EQ(arxhost::undoStepCount(doc), 2u);

  // The command's own appends came last, so they go first; the group goes in the next step.
  ASSERT_TRUE(arxhost::undoLast(doc));
  EXPECT_TRUE(erased(before));
  EXPECT_TRUE(erased(after));
  EXPECT_FALSE(erased(g1));
  ASSERT_TRUE(arxhost::undoLast(doc));
  EXPECT_TRUE(erased(g1));
  EXPECT_TRUE(erased(g2));
  EXPECT_FALSE(erased(inside));
  // Only the two steps exist; the lines added in SetUp were never in a step.
  EXPECT_FALSE(arxhost::undoLast(doc));
}

TEST_F(Undo, AGroupLeftOpenEndsWithItsCommandAndAppendsOutsideStepsAreKept) {
  arxhost::beginUndoStep();
  // The group is opened but never ended; closing the surrounding step closes it too, leaving one
  // step that holds the line.
  acedCommandS(RTSTR, u"UNDO", RTSTR, u"BEGIN", RTNONE);
  AcDbObjectId id = appendLine(db, 0, 0, 1, 0);
  arxhost::endUndoStep();
  EXPECT_EQ(arxhost::undoStepCount(doc), 1u);
  ASSERT_TRUE(arxhost::undoLast(doc));
  EXPECT_TRUE(erased(id));
  EXPECT_EQ(arxhost::undoStepCount(doc), 0u);
  EXPECT_FALSE(erased(inside));  // appended outside any step: not undoable
}

// Only _.undo with a known option is accepted. Another command, an unknown option, no option, a
// non-string first argument and an empty list are all RTERROR.
TEST_F(Undo, CommandSRefusesWhatThisHostDoesNotKnow) {
  EXPECT_EQ(acedCommandS(RTSTR, u"_.line", RTSTR, u"0,0", 0), RTERROR);
  EXPECT_EQ(acedCommandS(RTSTR, u"_.undo", RTSTR, u"back", 0), RTERROR);
  EXPECT_EQ(acedCommandS(RTSTR, u"_.undo", 0), RTERROR);
  EXPECT_EQ(acedCommandS(RTREAL, 1.0, 0), RTERROR);
  EXPECT_EQ(acedCommandS(0), RTERROR);
  EXPECT_EQ(acedCommandS(RTSTR, u"_.undo", RTSTR, u"end", 0), RTNORM);  // no group: nothing to end
}
