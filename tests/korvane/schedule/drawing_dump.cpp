// Reading model space back as primitive dumps; the drawing fixture.
#include "drawing_dump.h"

#include "golden.h"

// OpenDrawing adds these layers in this order with colours 1 to 5, so the order fixes each layer's
// colour.
const std::vector<std::u16string> kTableLayers = {u"CS-TBL1", u"CS-TBL2", u"CS-TBTC", u"CS-TTXS",
                                                  u"CX-TTXS"};

namespace {

// Empty when z is exactly 0, so a flat entity gives the same line as DumpPrimitives would.
std::string ZMark(const AcGePoint3d& pt) { return pt.z == 0.0 ? "" : " Z=" + std::to_string(pt.z); }

// Fills one SchedulePrimitive from the entity, writes it with DumpPrimitives and appends any
// oddities as extra words before the newline.
std::string DumpEntity(AcDbEntity* pEnt) {
  SchedulePrimitive p;
  p.layer = pEnt->layer();
  p.color = pEnt->colorIndex();
  std::string extra;
  if (auto* pLine = AcDbLine::cast(pEnt)) {
    p.kind = SchedulePrimitive::LINE;
    p.x1 = pLine->startPoint().x;
    p.y1 = pLine->startPoint().y;
    p.x2 = pLine->endPoint().x;
    p.y2 = pLine->endPoint().y;
    extra = ZMark(pLine->startPoint()) + ZMark(pLine->endPoint());
  } else if (auto* pText = AcDbText::cast(pEnt)) {
    p.kind = SchedulePrimitive::TEXT;
    p.x1 = pText->position().x;
    p.y1 = pText->position().y;
    p.text = pText->textString();
    p.height = pText->height();
    p.rotation = pText->rotation();
    p.horzMode = pText->horizontalMode();
    extra = ZMark(pText->position());
    // Primitives put their texts at the position only, so an alignment point elsewhere or a text
    // style is flagged.
    if (!(pText->alignmentPoint() == pText->position())) extra += " ALIGNMENT-ELSEWHERE";
    if (pText->textStyle() != AcDbObjectId::kNull) extra += " STYLE";
  } else if (auto* pPoly = AcDb2dPolyline::cast(pEnt)) {
    const std::vector<AcGePoint3d> v = pPoly->vertexPositions();
    p.kind = SchedulePrimitive::RECTANGLE;
    // Corners 0 and 2 are the diagonal; 1 and 3 must complete an axis-aligned rectangle, e.g.
    // (0,0),(10,0),(10,5),(0,5) passes because v1.x = v2.x = 10, v1.y = v0.y = 0, v3.x = v0.x = 0
    // and v3.y = v2.y = 5.
    if (v.size() == 4) {
      p.x1 = v[0].x;
      p.y1 = v[0].y;
      p.x2 = v[2].x;
      p.y2 = v[2].y;
      if (!(v[1].x == v[2].x && v[1].y == v[0].y && v[3].x == v[0].x && v[3].y == v[2].y))
        extra += " NOT-A-RECTANGLE";
      for (const AcGePoint3d& pt : v) extra += ZMark(pt);
    } else {
      extra += " VERTICES=" + std::to_string(v.size());
    }
    if (!pPoly->isClosed()) extra += " OPEN";
  } else {
    // Other entity kinds give one line with the class name and nothing else.
    return std::string("OTHER ") + Utf8(pEnt->isA()->name()) + "\n";
  }
  std::string line = DumpPrimitives({p});
  // DumpPrimitives ends every line with a newline, so the marks go just before that last
  // character.
  line.insert(line.size() - 1, extra);
  return line;
}

}  // namespace

std::string DumpModelSpace(AcDbDatabase* pDb) {
  std::string out;
  AcDbBlockTableRecord* pSpace = nullptr;
  // EXPECT rather than ASSERT because the function returns a value; a failed open yields an empty
  // dump.
  EXPECT_EQ(acdbOpenObject(pSpace, pDb->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  if (!pSpace) return out;
  AcDbBlockTableRecordIterator* pIter = nullptr;
  pSpace->newIterator(pIter);
  for (; !pIter->done(); pIter->step()) {
    AcDbEntity* pEnt = nullptr;
    // The marker keeps one line per entity, so an unreadable entity still shows in the comparison.
    if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) {
      out += "UNREADABLE\n";
      continue;
    }
    out += DumpEntity(pEnt);
    pEnt->close();
  }
  delete pIter;
  pSpace->close();
  return out;
}

std::vector<SchedulePrimitive> AsDrawn(std::vector<SchedulePrimitive> items,
                                       const std::set<std::u16string>& layers,
                                       const std::u16string& current) {
  for (SchedulePrimitive& p : items) {
    // An entity on an existing layer takes BYLAYER; one whose layer is missing moves to the
    // current layer and keeps its colour unless that is negative.
    if (layers.count(p.layer)) {
      p.color = 256;
    } else {
      p.layer = current;
      if (p.color < 0) p.color = 256;
    }
  }
  return items;
}

void DrawingTest::SetUp() {
  // Each test starts from a fresh host and collects everything written to the command line in
  // `output`.
  arxhost::resetHost();
  arxhost::setCommandLineWriter([this](std::string_view s) { output.append(s); });
}

void DrawingTest::TearDown() {
  // Clears the heap and lock failure counts a test may have armed, so they cannot reach the next
  // test.
  acHeapFailNext(0);
  arxhost::failNextLocks(0);
  arxhost::resetHost();
}

void DrawingTest::OpenDrawing(bool bWithTableLayers) {
  pDoc = arxhost::openDocument(new AcDbDatabase(), u"schedule.dxf");
  // Without table layers the drawing has only layer "0".
  if (!bWithTableLayers) return;
  int color = 1;
  for (const std::u16string& name : kTableLayers) AddLayer(name, color++);
}

void DrawingTest::AddLayer(const std::u16string& name, int color) {
  AcDbLayerTable* pTable = nullptr;
  ASSERT_EQ(Db()->getSymbolTable(pTable, AcDb::kForWrite), Acad::eOk);
  auto* pRecord = new AcDbLayerTableRecord();
  pRecord->setName(name.c_str());
  pRecord->setColorIndex(static_cast<Adesk::UInt16>(color));
  ASSERT_EQ(pTable->add(pRecord), Acad::eOk);
  pRecord->close();
  pTable->close();
}

void DrawingTest::Answer(std::vector<std::string> lines) {
  // The fixture owns the queue so that the pointer handed to the host stays valid for the rest of
  // the test.
  answers = std::make_unique<cadhost::QueuedLines>(std::move(lines));
  arxhost::setAnswerSource(answers.get());
}

std::set<std::u16string> DrawingTest::Layers() const {
  std::set<std::u16string> names;
  AcDbLayerTable* pTable = nullptr;
  EXPECT_EQ(Db()->getSymbolTable(pTable, AcDb::kForRead), Acad::eOk);
  for (AcDbObjectId id : pTable->recordIds()) {
    AcDbLayerTableRecord* pRecord = nullptr;
    // A layer record that cannot be opened is skipped rather than failing the test.
    if (acdbOpenObject(pRecord, id, AcDb::kForRead) != Acad::eOk) continue;
    names.insert(pRecord->getName());
    pRecord->close();
  }
  pTable->close();
  return names;
}

size_t DrawingTest::EntityCount() const {
  AcDbBlockTableRecord* pSpace = nullptr;
  EXPECT_EQ(acdbOpenObject(pSpace, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  size_t n = 0;
  AcDbBlockTableRecordIterator* pIter = nullptr;
  pSpace->newIterator(pIter);
  // Counts entities without opening them, so unreadable ones are counted too.
  for (; !pIter->done(); pIter->step()) ++n;
  delete pIter;
  pSpace->close();
  return n;
}
