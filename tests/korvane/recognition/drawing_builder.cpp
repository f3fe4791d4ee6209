// Test drawings built through the database stand-in, entity by entity.
#include "drawing_builder.h"

#include <cstdlib>

namespace {

// Any failing database call ends the process, so the builder has no error path.
void Check(Acad::ErrorStatus es) {
  if (es != Acad::eOk) std::abort();
}

}  // namespace

// Adds an empty block named MARK; InsertAt references it through m_block for every block reference
// it makes.
DrawingBuilder::DrawingBuilder(AcDbDatabase* pDb) : m_pDb(pDb) {
  AcDbBlockTable* pTable = nullptr;
  Check(pDb->getBlockTable(pTable, AcDb::kForWrite));
  auto* pRecord = new AcDbBlockTableRecord();
  pRecord->setName(u"MARK");
  Check(pTable->add(m_block, pRecord));
  pRecord->close();
  pTable->close();
}

// Every entity goes into model space and is closed here, so callers keep only the returned id,
// never the pointer.
AcDbObjectId DrawingBuilder::Append(AcDbEntity* pEntity) {
  AcDbBlockTableRecord* pSpace = nullptr;
  Check(acdbOpenObject(pSpace, m_pDb->modelSpaceId(), AcDb::kForWrite));
  AcDbObjectId id;
  Check(pSpace->appendAcDbEntity(id, pEntity));
  pEntity->close();
  pSpace->close();
  return id;
}

AcDbObjectId DrawingBuilder::Circle(double cx, double cy, double r) {
  return Append(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
}

AcDbObjectId DrawingBuilder::Text(const std::u16string& text, double x, double y, double height) {
  return Append(new AcDbText(AcGePoint3d(x, y, 0), text.c_str(), AcDbObjectId::kNull, height));
}

AcDbObjectId DrawingBuilder::Line(double x1, double y1, double x2, double y2) {
  return Append(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
}

AcDbObjectId DrawingBuilder::MText(const std::u16string& text, double x, double y) {
  auto* pText = new AcDbMText();
  pText->setLocation(AcGePoint3d(x, y, 0));
  pText->setContents(text.c_str());
  return Append(pText);
}

// With cx = 0, the mark texts stand at x = -3, -0.5, 2 at y = cy - 1 with height 1.5; the line
// runs from 5 to 40, and the leader texts sit at 8, 16, 24 at y = cy + 1 with height 1.
void DrawingBuilder::Bubble(double cx, double cy, const std::vector<std::u16string>& marks,
                            const std::vector<std::u16string>* leader) {
  Circle(cx, cy, 5);
  for (size_t i = 0; i < marks.size(); ++i) Text(marks[i], cx - 3 + 2.5 * i, cy - 1, 1.5);
  if (leader == nullptr) return;
  Line(cx + 5, cy, cx + 40, cy);
  for (size_t i = 0; i < leader->size(); ++i) Text((*leader)[i], cx + 8 + 8 * i, cy + 1);
}

// With three attributes, step 2 and y = 50, the attributes stand at y = 54, 52 and 50, first to
// last.
AcDbObjectId DrawingBuilder::Insert(double x, double y, const std::vector<Attribute>& attributes,
                                    double step) {
  std::vector<std::pair<Attribute, AcGePoint3d>> placed;
  double n = static_cast<double>(attributes.size());
  for (size_t i = 0; i < attributes.size(); ++i)
    placed.push_back({attributes[i], AcGePoint3d(x, y + step * (n - 1 - i), 0)});
  return InsertAt(x, y, placed);
}

AcDbObjectId DrawingBuilder::InsertAt(
    double x, double y, const std::vector<std::pair<Attribute, AcGePoint3d>>& attributes) {
  auto* pRef = new AcDbBlockReference(AcGePoint3d(x, y, 0), m_block);
  for (const auto& [attribute, position] : attributes)
    Check(pRef->appendAttribute(
        new AcDbAttribute(position, attribute.text.c_str(), attribute.tag.c_str())));
  return Append(pRef);
}

// The line starts 1 to the right of x, and the texts stand 0.25 above it with the default height
// of 1.
void DrawingBuilder::BlockLeader(double x, double y, const std::vector<std::u16string>& texts,
                                 double length) {
  Line(x + 1, y, x + length, y);
  for (size_t i = 0; i < texts.size(); ++i) Text(texts[i], x + 10 + 8 * i, y + 0.25);
}
