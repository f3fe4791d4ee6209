// Which entities hold a number that is not finite: the database refuses to append them, and the
// host's writers look for them before writing.
#include <cmath>
#include <set>
#include <vector>

#include "arx_db.h"

namespace {

bool Finite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool OwnNumbersFinite(const AcDbEntity& e) {
  if (auto* line = AcDbLine::cast(&e))
    return Finite(line->startPoint()) && Finite(line->endPoint());
  if (auto* circle = AcDbCircle::cast(&e))
    return Finite(circle->center()) && Finite({circle->radius()});
  if (auto* text = AcDbText::cast(&e))  // attributes and their definitions too
    return Finite(text->position()) && Finite(text->alignmentPoint()) &&
           Finite({text->height(), text->rotation(), text->widthFactor(), text->oblique()});
  if (auto* mtext = AcDbMText::cast(&e))
    return Finite(mtext->location()) &&
           Finite({mtext->textHeight(), mtext->width(), mtext->rotation()});
  if (auto* ref = AcDbBlockReference::cast(&e)) {
    AcGeScale3d scale = ref->scaleFactors();
    if (!Finite(ref->position()) || !Finite({scale.sx, scale.sy, scale.sz, ref->rotation()}))
      return false;
    for (const AcDbAttribute* a : ref->pendingAttributes())
      if (!OwnNumbersFinite(*a)) return false;
    return true;
  }
  if (auto* vertex = AcDb2dVertex::cast(&e))
    return Finite(vertex->position()) &&
           Finite({vertex->bulge(), vertex->startWidth(), vertex->endWidth(), vertex->tangent()});
  if (auto* polyline = AcDb2dPolyline::cast(&e)) {
    if (!Finite({polyline->elevation()})) return false;
    for (const AcDb2dVertex* v : polyline->pendingVertices())
      if (!OwnNumbersFinite(*v)) return false;
    return true;
  }
  if (auto* light = AcDbPolyline::cast(&e)) {
    if (!Finite({light->elevation()})) return false;
    for (unsigned i = 0; i < light->numVerts(); ++i) {
      AcGePoint2d p;
      double bulge = 0;
      light->getPointAt(i, p);
      light->getBulgeAt(i, bulge);
      if (!Finite({p.x, p.y, bulge})) return false;
    }
    return true;
  }
  return true;  // the others keep no numbers of their own here
}

// The entity itself or one of the vertices and attributes it owns in the database.
const AcDbEntity* NonFiniteOf(const AcDbEntity& e) {
  if (!OwnNumbersFinite(e)) return &e;
  std::vector<AcDbObjectId> owned;
  e.ownedSubobjects(owned);
  for (const AcDbObjectId& id : owned) {
    auto* sub = AcDbEntity::cast(AcDbDatabase::peek(id));
    if (sub && !id.isErased() && !OwnNumbersFinite(*sub)) return sub;
  }
  return nullptr;
}

}  // namespace

namespace arxhost {

bool hasFiniteNumbers(const AcDbEntity& entity) { return OwnNumbersFinite(entity); }

const AcDbEntity* firstNonFiniteEntity(const AcDbDatabase& db, AcDbObjectId block) {
  std::set<AcDbObjectId> seen{block};
  std::vector<AcDbObjectId> blocks{block};
  // Breadth first over the blocks shown, so a block that inserts itself ends the walk.
  for (size_t next = 0; next < blocks.size(); ++next) {
    auto* record = AcDbBlockTableRecord::cast(AcDbDatabase::peek(blocks[next]));
    if (!record) continue;
    for (const AcDbObjectId& id : record->entityIds()) {
      auto* e = AcDbEntity::cast(AcDbDatabase::peek(id));
      if (!e || id.isErased()) continue;
      if (const AcDbEntity* bad = NonFiniteOf(*e)) return bad;
      if (auto* ref = AcDbBlockReference::cast(e))
        if (seen.insert(ref->blockTableRecord()).second) blocks.push_back(ref->blockTableRecord());
    }
  }
  return nullptr;
}

}  // namespace arxhost
