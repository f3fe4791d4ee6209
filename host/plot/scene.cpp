// Model space as segments, strokes, circles and texts: entities mapped through block references.
#include "scene.h"

#include <cmath>

#include <dbdatabase.h>
#include <dbents.h>
#include <dbsymtb.h>

#include "plot.h"

namespace plot {
namespace {

// x' = a x + b y + tx, y' = c x + d y + ty: block space to drawing space.
struct Xf {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point2 apply(double x, double y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
  Xf then(const Xf& o) const {
    return {o.a * a + o.b * c, o.a * b + o.b * d,          o.c * a + o.d * c,
            o.c * b + o.d * d, o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
  }
  double angle() const { return std::atan2(c, a); }
  double scaleX() const { return std::hypot(a, c); }
  double scaleY() const { return std::hypot(b, d); }
};

class Builder {
 public:
  explicit Builder(Scene& scene) : m_scene(scene) {}
  void entity(const AcDbEntity& e, const Xf& xf, int byBlock, int depth);

 private:
  static int layerColor(const AcDbEntity& e) {
    auto* layer = AcDbLayerTableRecord::cast(AcDbDatabase::peek(e.layerId()));
    return layer ? layer->colorIndex() : 7;
  }
  static int colorIndex(const AcDbEntity& e, int byBlock) {
    const int index = e.colorIndex();
    if (index == AcDb::kColorByLayer) return layerColor(e);
    return index == AcDb::kColorByBlock ? byBlock : index;
  }
  void polyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& bulges, bool closed,
                const Xf& xf, const std::string& color);
  void text(const AcDbText& t, const Xf& xf, const std::string& color);
  void mtext(const AcDbMText& m, const Xf& xf, const std::string& color);
  void reference(const AcDbBlockReference& ref, const Xf& xf, int byBlock, int depth);

  Scene& m_scene;
};

// Arc edges (bulges) become chords of at most 1/64 of a turn.
void Builder::polyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& bulges,
                       bool closed, const Xf& xf, const std::string& color) {
  if (pts.empty()) return;
  Stroke s;
  s.closed = closed;
  s.color = color;
  const size_t n = pts.size(), edges = closed ? n : n - 1;
  s.points.push_back(xf.apply(pts[0].x, pts[0].y));
  for (size_t i = 0; i < edges; ++i) {
    const AcGePoint3d &p = pts[i], &q = pts[(i + 1) % n];
    const double bulge = i < bulges.size() ? bulges[i] : 0;
    const double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
    if (bulge != 0 && std::isfinite(bulge) && chord > 0) {
      const double theta = 4 * std::atan(bulge), r = chord / (2 * std::sin(theta / 2)),
                   off = r * std::cos(theta / 2);
      const double cx = (p.x + q.x) / 2 - dy / chord * off, cy = (p.y + q.y) / 2 + dx / chord * off;
      const double a0 = std::atan2(p.y - cy, p.x - cx);
      const int steps = std::max(1, int(std::ceil(std::fabs(theta) / (M_PI / 32))));
      for (int k = 1; k < steps; ++k)
        s.points.push_back(xf.apply(cx + std::fabs(r) * std::cos(a0 + theta * k / steps),
                                    cy + std::fabs(r) * std::sin(a0 + theta * k / steps)));
    }
    if (!(closed && i + 1 == edges)) s.points.push_back(xf.apply(q.x, q.y));
  }
  m_scene.items.push_back(std::move(s));
}

// The reference point is the position for left-aligned texts on the baseline, else the
// alignment point (aligned and fitted texts keep the position).
void Builder::text(const AcDbText& t, const Xf& xf, const std::string& color) {
  AcGePoint3d ref = t.isDefaultAlignment() ? t.position() : t.alignmentPoint();
  Label l;
  switch (t.horizontalMode()) {
    case AcDb::kTextCenter:
    case AcDb::kTextMid:
      l.anchor = Label::kMiddle;
      break;
    case AcDb::kTextRight:
      l.anchor = Label::kEnd;
      break;
    case AcDb::kTextAlign:
    case AcDb::kTextFit:
      ref = t.position();
      break;
    default:
      break;
  }
  if (t.horizontalMode() == AcDb::kTextMid || t.verticalMode() == AcDb::kTextVertMid)
    l.baseline = Label::kCentral;
  else if (t.verticalMode() == AcDb::kTextTop)
    l.baseline = Label::kHanging;
  l.at = xf.apply(ref.x, ref.y);
  l.rotation = t.rotation() + xf.angle();
  l.height = t.height() * xf.scaleY();
  l.widthFactor = t.widthFactor() * xf.scaleX() / (xf.scaleY() > 0 ? xf.scaleY() : 1);
  l.text = t.textString();
  l.color = color;
  m_scene.items.push_back(std::move(l));
}

// Line by line from the insertion point down; formatting codes other than \P are shown bare.
void Builder::mtext(const AcDbMText& m, const Xf& xf, const std::string& color) {
  std::u16string contents = m.contents(), line;
  std::vector<std::u16string> lines;
  for (size_t i = 0; i < contents.size(); ++i) {
    if (contents[i] == u'\\' && i + 1 < contents.size() &&
        (contents[i + 1] == u'P' || contents[i + 1] == u'p')) {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (contents[i] != u'{' && contents[i] != u'}') {
      line.push_back(contents[i]);
    }
  }
  lines.push_back(line);
  for (size_t i = 0; i < lines.size(); ++i) {
    AcDbText row(AcGePoint3d(0, 0, 0), lines[i].c_str(), AcDbObjectId(), m.textHeight(),
                 m.rotation());
    const double down = m.textHeight() * (1 + 5.0 / 3.0 * double(i));
    row.setPosition(AcGePoint3d(m.location().x + down * std::sin(m.rotation()),
                                m.location().y - down * std::cos(m.rotation()), 0));
    text(row, xf, color);
  }
}

void Builder::reference(const AcDbBlockReference& ref, const Xf& xf, int byBlock, int depth) {
  int own = ref.colorIndex() == AcDb::kColorByLayer ? layerColor(ref) : ref.colorIndex();
  if (own == AcDb::kColorByBlock) own = byBlock;
  auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ref.blockTableRecord()));
  if (btr && depth < 16) {
    const double cs = std::cos(ref.rotation()), sn = std::sin(ref.rotation());
    const AcGeScale3d sc = ref.scaleFactors();
    Xf local{cs * sc.sx, -sn * sc.sy, sn * sc.sx, cs * sc.sy, 0, 0};
    const AcGePoint3d o = btr->origin(), p = ref.position();
    local.tx = p.x - (local.a * o.x + local.b * o.y);
    local.ty = p.y - (local.c * o.x + local.d * o.y);
    const Xf inner = local.then(xf);
    for (const auto& id : btr->entityIds())
      if (!id.isErased())
        if (auto* sub = AcDbEntity::cast(AcDbDatabase::peek(id)))
          entity(*sub, inner, own, depth + 1);
  }
  AcDbObjectIterator* it = ref.attributeIterator();
  for (; !it->done(); it->step())
    if (auto* a = AcDbAttribute::cast(AcDbDatabase::peek(it->objectId())))
      entity(*a, xf, own, depth + 1);
  delete it;
}

void Builder::entity(const AcDbEntity& e, const Xf& xf, int byBlock, int depth) {
  const std::string color = aciColor(colorIndex(e, byBlock));
  if (auto* line = AcDbLine::cast(&e)) {
    m_scene.items.push_back(Segment{xf.apply(line->startPoint().x, line->startPoint().y),
                                    xf.apply(line->endPoint().x, line->endPoint().y), color});
  } else if (auto* circle = AcDbCircle::cast(&e)) {
    if (std::fabs(xf.scaleX() - xf.scaleY()) < 1e-9 * (xf.scaleX() + xf.scaleY())) {
      m_scene.items.push_back(Circle{xf.apply(circle->center().x, circle->center().y),
                                     circle->radius() * xf.scaleX(), color});
    } else {
      std::vector<AcGePoint3d> pts;
      for (int i = 0; i < 64; ++i)
        pts.emplace_back(circle->center().x + circle->radius() * std::cos(2 * M_PI * i / 64),
                         circle->center().y + circle->radius() * std::sin(2 * M_PI * i / 64), 0);
      polyline(pts, {}, true, xf, color);
    }
  } else if (AcDbAttributeDefinition::cast(&e)) {
    if (depth == 0) text(*AcDbText::cast(&e), xf, color);
  } else if (auto* attr = AcDbAttribute::cast(&e)) {
    if (!attr->isInvisible()) text(*attr, xf, color);
  } else if (auto* t = AcDbText::cast(&e)) {
    text(*t, xf, color);
  } else if (auto* m = AcDbMText::cast(&e)) {
    mtext(*m, xf, color);
  } else if (auto* pl = AcDb2dPolyline::cast(&e)) {
    std::vector<double> bulges;
    std::vector<AcGePoint3d> pts = pl->vertexPositions(&bulges);
    polyline(pts, bulges, pl->isClosed(), xf, color);
  } else if (auto* lw = AcDbPolyline::cast(&e)) {
    std::vector<AcGePoint3d> pts(lw->numVerts());
    std::vector<double> bulges(lw->numVerts());
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      lw->getPointAt(i, pts[i]);
      lw->getBulgeAt(i, bulges[i]);
    }
    polyline(pts, bulges, lw->isClosed(), xf, color);
  } else if (auto* ref = AcDbBlockReference::cast(&e)) {
    reference(*ref, xf, byBlock, depth);
  }
}

}  // namespace

Scene sceneOfModelSpace(const AcDbDatabase& db) {
  Scene scene;
  auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(db.modelSpaceId()));
  if (!ms) return scene;
  AcDbExtents extents;
  Builder builder(scene);
  for (const auto& id : ms->entityIds()) {
    if (id.isErased()) continue;
    auto* e = AcDbEntity::cast(AcDbDatabase::peek(id));
    if (!e) continue;
    AcDbExtents one;
    if (e->getGeomExtents(one) == Acad::eOk) {
      extents.addExt(one);
      scene.empty = false;
    }
    builder.entity(*e, Xf(), 7, 0);
  }
  if (!scene.empty) {
    scene.min = {extents.minPoint().x, extents.minPoint().y};
    scene.max = {extents.maxPoint().x, extents.maxPoint().y};
  }
  return scene;
}

}  // namespace plot
