// Model space as marks with pens: entities mapped through block references, with the layers'
// visibility, colours and linetypes resolved as the host shows them.
#include "scene.h"

#include <cmath>
#include <unordered_map>

#include <dbdatabase.h>
#include <dbents.h>
#include <dbforeign.h>
#include <dbsymtb.h>
#include <document.h>

#include "curves.h"
#include "file_styles.h"
#include "foreign.h"
#include "text_codes.h"

namespace plot {

double Label::height() const { return std::hypot(yAxis[0], yAxis[1]); }

void Box::add(const Point2& p) {
  if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return;
  if (empty()) {
    min = max = p;
    return;
  }
  min = {std::min(min[0], p[0]), std::min(min[1], p[1])};
  max = {std::max(max[0], p[0]), std::max(max[1], p[1])};
}

void Box::merge(const Box& b) {
  if (b.empty()) return;
  add(b.min);
  add(b.max);
}

namespace {

// x' = a x + b y + tx, y' = c x + d y + ty: block space to drawing space.
struct Xf {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point2 apply(const Point2& p) const {
    return {a * p[0] + b * p[1] + tx, c * p[0] + d * p[1] + ty};
  }
  Point2 apply(double x, double y) const { return apply(Point2{x, y}); }
  Point2 linear(const Point2& v) const { return {a * v[0] + b * v[1], c * v[0] + d * v[1]}; }
  Xf then(const Xf& o) const {
    return {o.a * a + o.b * c, o.a * b + o.b * d,          o.c * a + o.d * c,
            o.c * b + o.d * d, o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
  }
  // How lengths grow on average (a linetype's dashes in a scaled block).
  double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// Where an entity sits as the host sees it: what layer "0" and BYBLOCK stand for inside a
// block reference.
struct Inherited {
  AcDbObjectId layer;        // the reference's layer (null at the top)
  int color = 7;             // BYBLOCK colour
  std::string linetype;      // BYBLOCK linetype, resolved ("" continuous)
  double linetypeScale = 1;  // and the reference's own linetype scale
};

struct LayerLook {
  bool hidden = false;  // off or frozen
  bool frozen = false;
  int color = 7;
  std::string linetype;  // upper case; "" continuous
};

constexpr int kMaxDepth = 64;

class Builder {
 public:
  Builder(const AcDbDatabase& db, Scene& scene, uint64_t limit)
      : m_db(db), m_scene(scene), m_styles(fileStylesOf(db)), m_budget(limit), m_r2010([&] {
          const dxf::Document* doc = dxf::documentOf(db);
          return doc && doc->version >= dxf::R2010;
        }()) {}
  void entity(AcDbObjectId id, const AcDbEntity& e, const Xf& xf, const Inherited& in, int depth);
  bool stopped() const { return !m_scene.error.empty(); }

 private:
  const LayerLook& look(AcDbObjectId layer);
  AcDbObjectId layerOf(const AcDbEntity& e, const Inherited& in, int depth) const;
  Pen pen(const AcDbEntity& e, const std::vector<dxf::Tag>& tags, const LayerLook& layer,
          const Xf& xf, const Inherited& in) const;
  std::string linetypeOf(std::string_view name, const LayerLook& layer, const Inherited& in) const;
  void push(Item item) {
    if (count()) m_scene.items.push_back(std::move(item));
  }
  void polyline(const std::vector<Point2>& pts, const std::vector<double>& bulges, bool closed,
                const Xf& xf, const Pen& pen);
  Label label(const AcDbText& t, const Xf& xf, const Pen& pen) const;
  void text(const AcDbText& t, const Xf& xf, const Pen& pen);
  void mtext(const AcDbMText& m, const Xf& xf, const Pen& pen);
  void shapes(const Shapes& s, const Xf& xf, const Pen& pen);
  void block(AcDbObjectId btrId, const Xf& xf, const Inherited& in, int depth);
  void reference(const AcDbBlockReference& ref, const Xf& xf, const Inherited& in, int depth);
  bool count();

  const AcDbDatabase& m_db;
  Scene& m_scene;
  FileStyles m_styles;
  arxdb::ExpansionBudget m_budget;
  bool m_r2010;
  std::unordered_map<AcDbStub*, LayerLook> m_layers;
};

// Off, frozen and colour are the database's; the linetype comes from the layer's record in the
// file (a layer made in memory is continuous).
const LayerLook& Builder::look(AcDbObjectId layer) {
  auto [it, fresh] = m_layers.try_emplace(layer.stub());
  if (!fresh) return it->second;
  LayerLook& l = it->second;
  if (auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(layer))) {
    l.color = rec->colorIndex();
    const std::vector<dxf::Tag> tags = tagsOf(m_db, layer);
    l.frozen = rec->isFrozen();
    l.hidden = rec->isOff() || l.frozen;
    l.linetype = upper(textOf(tags, 6));
    if (l.linetype == "CONTINUOUS") l.linetype.clear();
  }
  return l;
}

// Entities on layer "0" inside a block take the layer of the reference, as the host shows them.
AcDbObjectId Builder::layerOf(const AcDbEntity& e, const Inherited& in, int depth) const {
  const ACHAR* name = e.layer();
  if (depth > 0 && !in.layer.isNull() && name && name[0] == u'0' && name[1] == 0) return in.layer;
  return e.layerId();
}

std::string Builder::linetypeOf(std::string_view name, const LayerLook& layer,
                                const Inherited& in) const {
  std::string n = upper(name);
  if (n.empty() || n == "BYLAYER") return layer.linetype;
  if (n == "BYBLOCK") return in.linetype;
  return n == "CONTINUOUS" ? std::string() : n;
}

// The linetype's pattern scaled by $LTSCALE, the entity's own scale and the block's.
Pen Builder::pen(const AcDbEntity& e, const std::vector<dxf::Tag>& tags, const LayerLook& layer,
                 const Xf& xf, const Inherited& in) const {
  Pen p;
  const int index = e.colorIndex();
  p.color = index == AcDb::kColorByLayer   ? layer.color
            : index == AcDb::kColorByBlock ? in.color
                                           : index;
  if (p.color < 1 || p.color > 255) p.color = 7;
  const std::string_view name = textOf(tags, 6);
  const std::string type = linetypeOf(name, layer, in);
  if (type.empty()) return p;
  auto it = m_styles.patterns.find(type);
  if (it == m_styles.patterns.end()) return p;
  double scale = m_styles.ltscale * realOf(tags, 48, 1) * xf.scale();
  if (upper(name) == "BYBLOCK") scale *= in.linetypeScale;
  if (!(scale > 0) || !std::isfinite(scale)) return p;
  for (double d : it->second) p.dashes.push_back(d * scale);
  return p;
}

bool Builder::count() {
  if (m_budget.spend()) return true;
  if (m_scene.error.empty()) m_scene.error = m_budget.message();
  return false;
}

void Builder::polyline(const std::vector<Point2>& pts, const std::vector<double>& bulges,
                       bool closed, const Xf& xf, const Pen& pen) {
  if (pts.empty()) return;
  Stroke s;
  s.closed = closed;
  s.pen = pen;
  std::vector<Point2> local{pts[0]};
  const size_t n = pts.size(), edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    bulgePoints(pts[i], pts[(i + 1) % n], i < bulges.size() ? bulges[i] : 0, local);
    if (!(closed && i + 1 == edges)) local.push_back(pts[(i + 1) % n]);
  }
  for (const Point2& p : local) s.points.push_back(xf.apply(p));
  push(std::move(s));
}

// The reference point is the position for left-aligned texts on the baseline, else the
// alignment point (aligned and fitted texts keep the position). Vertical alignments move the
// baseline by parts of the height: the capitals' middle or top is on the point, or for
// "bottom" the descenders' foot (a quarter of the height below the baseline).
Label Builder::label(const AcDbText& t, const Xf& xf, const Pen& pen) const {
  const double h = t.height() > 0 ? t.height() : 1, r = t.rotation();
  const double wf = t.widthFactor() > 0 ? t.widthFactor() : 1;
  const double slant = std::isfinite(std::tan(t.oblique())) ? std::tan(t.oblique()) : 0;
  const Point2 along{std::cos(r), std::sin(r)}, up{-std::sin(r), std::cos(r)};
  const Point2 X{along[0] * h * wf, along[1] * h * wf};
  const Point2 Y{(up[0] + slant * along[0]) * h, (up[1] + slant * along[1]) * h};
  AcGePoint3d ref = t.isDefaultAlignment() ? t.position() : t.alignmentPoint();
  Label l;
  double lift = 0;
  switch (t.horizontalMode()) {
    case AcDb::kTextCenter:
      l.anchor = Label::kMiddle;
      break;
    case AcDb::kTextMid:
      l.anchor = Label::kMiddle;
      lift = -0.5;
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
  switch (t.verticalMode()) {
    case AcDb::kTextVertMid:
      lift = -0.5;
      break;
    case AcDb::kTextTop:
      lift = -1;
      break;
    case AcDb::kTextBottom:
      lift = 0.25;
      break;
    default:
      break;
  }
  l.at = xf.apply(ref.x + Y[0] * lift, ref.y + Y[1] * lift);
  l.xAxis = xf.linear(X);
  l.yAxis = xf.linear(Y);
  l.pen.color = pen.color;
  return l;
}

void Builder::text(const AcDbText& t, const Xf& xf, const Pen& pen) {
  Label l = label(t, xf, pen);
  l.text = shownText(t.textString());
  if (!l.text.empty()) push(std::move(l));
}

// Lines 5/3 of the height apart; the attachment (1 top left ... 9 bottom right) places the
// block of lines on the insertion point.
void Builder::mtext(const AcDbMText& m, const Xf& xf, const Pen& pen) {
  const std::vector<std::u16string> lines = mtextLines(m.contents());
  const double h = m.textHeight() > 0 ? m.textHeight() : 1, gap = h * 5.0 / 3.0;
  const int attach = m.attachment() >= 1 && m.attachment() <= 9 ? m.attachment() : 1;
  const double block = h + gap * double(lines.size() - 1);
  // The first baseline below the insertion point.
  const double first = attach <= 3 ? h : attach <= 6 ? h - block / 2 : h - block;
  const AcDb::TextHorzMode horz = (attach - 1) % 3 == 0   ? AcDb::kTextLeft
                                  : (attach - 1) % 3 == 1 ? AcDb::kTextCenter
                                                          : AcDb::kTextRight;
  const double r = m.rotation();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    AcDbText row(AcGePoint3d(0, 0, 0), u"", AcDbObjectId(), h, r);
    const double down = first + gap * double(i);
    const AcGePoint3d at(m.location().x + down * std::sin(r), m.location().y - down * std::cos(r),
                         0);
    row.setPosition(at);
    row.setHorizontalMode(horz);
    row.setAlignmentPoint(at);
    Label l = label(row, xf, pen);
    l.text = lines[i];
    push(std::move(l));
  }
}

void Builder::shapes(const Shapes& s, const Xf& xf, const Pen& pen) {
  for (const auto& [pts, closed] : s.strokes) polyline(pts, {}, closed, xf, pen);
  Pen plain = pen;
  plain.dashes.clear();
  for (const auto& loops : s.fills) {
    Fill f;
    f.pen = plain;
    for (const auto& loop : loops) {
      f.loops.emplace_back();
      for (const Point2& p : loop) f.loops.back().push_back(xf.apply(p));
    }
    push(std::move(f));
  }
  for (const auto& line : s.patternLines)
    push(Segment{xf.apply(line[0]), xf.apply(line[1]), plain});
  for (const Point2& p : s.dots) push(Dot{xf.apply(p), plain});
}

void Builder::block(AcDbObjectId btrId, const Xf& xf, const Inherited& in, int depth) {
  auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(btrId));
  if (!btr || depth >= kMaxDepth) return;
  for (const auto& id : btr->entityIds()) {
    if (stopped() || !count()) return;
    if (id.isErased()) continue;
    if (auto* sub = AcDbEntity::cast(AcDbDatabase::peek(id))) entity(id, *sub, xf, in, depth + 1);
  }
}

void Builder::reference(const AcDbBlockReference& ref, const Xf& xf, const Inherited& inner,
                        int depth) {
  auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ref.blockTableRecord()));
  if (btr) {
    const double cs = std::cos(ref.rotation()), sn = std::sin(ref.rotation());
    const AcGeScale3d sc = ref.scaleFactors();
    Xf local{cs * sc.sx, -sn * sc.sy, sn * sc.sx, cs * sc.sy, 0, 0};
    const AcGePoint3d o = btr->origin(), p = ref.position();
    local.tx = p.x - (local.a * o.x + local.b * o.y);
    local.ty = p.y - (local.c * o.x + local.d * o.y);
    block(ref.blockTableRecord(), local.then(xf), inner, depth);
  }
  // Attributes stand in drawing space already (that of the reference's own block).
  AcDbObjectIterator* it = ref.attributeIterator();
  for (; !it->done() && !stopped(); it->step())
    if (auto* a = AcDbAttribute::cast(AcDbDatabase::peek(it->objectId())))
      if (count()) entity(it->objectId(), *a, xf, inner, depth + 1);
  delete it;
}

void Builder::entity(AcDbObjectId id, const AcDbEntity& e, const Xf& xf, const Inherited& in,
                     int depth) {
  const AcDbObjectId layerId = layerOf(e, in, depth);
  const LayerLook& layer = look(layerId);
  const std::vector<dxf::Tag> tags = tagsOf(m_db, id);
  if (auto* ref = AcDbBlockReference::cast(&e)) {
    // A frozen layer hides a reference whole; one that is off hides only what takes its layer.
    if (layer.frozen) return;
    Inherited inner;
    inner.layer = layerId;
    const Pen own = pen(e, tags, layer, Xf(), in);
    inner.color = own.color;
    inner.linetype = linetypeOf(textOf(tags, 6), layer, in);
    inner.linetypeScale = realOf(tags, 48, 1);
    reference(*ref, xf, inner, depth);
    return;
  }
  if (layer.hidden) return;
  const Pen p = pen(e, tags, layer, xf, in);
  if (auto* line = AcDbLine::cast(&e)) {
    push(Segment{xf.apply(line->startPoint().x, line->startPoint().y),
                 xf.apply(line->endPoint().x, line->endPoint().y), p});
  } else if (auto* circle = AcDbCircle::cast(&e)) {
    const Point2 c{circle->center().x, circle->center().y};
    const double sx = xf.a * xf.a + xf.c * xf.c, sy = xf.b * xf.b + xf.d * xf.d;
    if (std::fabs(sx - sy) <= 1e-12 * (sx + sy) &&
        std::fabs(xf.a * xf.b + xf.c * xf.d) <= 1e-12 * (sx + sy)) {
      // A similarity (turned or mirrored, scaled evenly) keeps a circle a circle.
      push(Circle{xf.apply(c), circle->radius() * xf.scale(), p});
    } else {
      std::vector<Point2> pts;
      arcPoints(c, circle->radius(), 0, 2 * M_PI, pts);
      pts.pop_back();
      polyline(pts, {}, true, xf, p);
    }
  } else if (AcDbAttributeDefinition::cast(&e)) {
    if (depth == 0) text(*AcDbText::cast(&e), xf, p);
  } else if (auto* attr = AcDbAttribute::cast(&e)) {
    if (!attr->isInvisible()) text(*attr, xf, p);
  } else if (auto* t = AcDbText::cast(&e)) {
    text(*t, xf, p);
  } else if (auto* m = AcDbMText::cast(&e)) {
    mtext(*m, xf, p);
  } else if (auto* pl = AcDb2dPolyline::cast(&e)) {
    std::vector<double> bulges;
    std::vector<Point2> pts;
    for (const AcGePoint3d& v : pl->vertexPositions(&bulges)) pts.push_back({v.x, v.y});
    polyline(pts, bulges, pl->isClosed(), xf, p);
  } else if (auto* lw = AcDbPolyline::cast(&e)) {
    std::vector<Point2> pts(lw->numVerts());
    std::vector<double> bulges(lw->numVerts());
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      AcGePoint3d v;
      lw->getPointAt(i, v);
      pts[i] = {v.x, v.y};
      lw->getBulgeAt(i, bulges[i]);
    }
    polyline(pts, bulges, lw->isClosed(), xf, p);
  } else if (auto* f = AcDbForeignEntity::cast(&e)) {
    Shapes s;
    if (!foreignShapes(f->dxfType(), tags, m_r2010, s)) return;
    shapes(s, xf, p);
    if (!s.block.empty()) {
      // A dimension's block stands in drawing space; its parts take the dimension's pen.
      auto* bt = AcDbBlockTable::cast(AcDbDatabase::peek(m_db.blockTableId()));
      const dxf::Document* doc = dxf::documentOf(m_db);
      AcDbObjectId btr;
      if (bt && doc && bt->getAt(doc->codec->decode(s.block).c_str(), btr) == Acad::eOk) {
        Inherited inner;
        inner.layer = layerId;
        inner.color = p.color;
        inner.linetype = linetypeOf(textOf(tags, 6), layer, in);
        block(btr, xf, inner, depth);
      }
    }
  }
}

}  // namespace

// Glyphs of NanumGothic advance about 0.9 of the height for Latin letters and digits and 1.4 for
// Hangul and the other wide scripts; the box is generous, never short.
Box boxOf(const Item& item) {
  Box b;
  if (auto* s = std::get_if<Segment>(&item)) {
    b.add(s->from);
    b.add(s->to);
  } else if (auto* s = std::get_if<Stroke>(&item)) {
    for (const Point2& p : s->points) b.add(p);
  } else if (auto* c = std::get_if<Circle>(&item)) {
    b.add(Point2{c->center[0] - c->radius, c->center[1] - c->radius});
    b.add(Point2{c->center[0] + c->radius, c->center[1] + c->radius});
  } else if (auto* f = std::get_if<Fill>(&item)) {
    for (const auto& loop : f->loops)
      for (const Point2& p : loop) b.add(p);
  } else if (auto* d = std::get_if<Dot>(&item)) {
    b.add(d->at);
  } else if (auto* l = std::get_if<Label>(&item)) {
    double w = 0;
    for (char16_t c : l->text) w += c >= 0x1100 ? 1.4 : 0.9;
    const double u0 = l->anchor == Label::kStart ? 0 : l->anchor == Label::kMiddle ? -w / 2 : -w;
    for (double u : {u0, u0 + w})
      for (double v : {-0.4, 1.3})
        b.add(Point2{l->at[0] + u * l->xAxis[0] + v * l->yAxis[0],
                     l->at[1] + u * l->xAxis[1] + v * l->yAxis[1]});
  }
  return b;
}

Scene sceneOfModelSpace(const AcDbDatabase& db, uint64_t limit) {
  Scene scene;
  auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(db.modelSpaceId()));
  if (!ms) return scene;
  Builder builder(db, scene, limit);
  for (const auto& id : ms->entityIds()) {
    if (builder.stopped()) break;
    if (id.isErased()) continue;
    if (auto* e = AcDbEntity::cast(AcDbDatabase::peek(id))) builder.entity(id, *e, Xf(), {}, 0);
  }
  Box box;
  for (const Item& item : scene.items) box.merge(boxOf(item));
  if (!box.empty()) {
    scene.empty = false;
    scene.min = box.min;
    scene.max = box.max;
  }
  return scene;
}

}  // namespace plot
