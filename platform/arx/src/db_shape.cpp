// Outlines of entities for selection and extents, and the tests of an outline against a window.
#include <cmath>

#include "db_shape.h"
#include "dbdatabase.h"
#include "dbsymtb.h"

namespace arxdb {

namespace {
uint64_t g_expansionLimit = kMaxExpansion;
}  // namespace

uint64_t expansionLimit() { return g_expansionLimit; }
void setExpansionLimit(uint64_t limit) { g_expansionLimit = limit; }

Xform Xform::then(const Xform& o) const {
  Xform r;
  r.a = o.a * a + o.b * c;
  r.b = o.a * b + o.b * d;
  r.c = o.c * a + o.d * c;
  r.d = o.c * b + o.d * d;
  r.tx = o.a * tx + o.b * ty + o.tx;
  r.ty = o.c * tx + o.d * ty + o.ty;
  return r;
}

bool Xform::isSimilarity(double& scale) const {
  double s1 = std::hypot(a, c), s2 = std::hypot(b, d);
  scale = s1;
  return std::fabs(s1 - s2) <= 1e-12 * (s1 + s2) &&
         std::fabs(a * b + c * d) <= 1e-12 * (s1 * s2 + 1e-300);
}

namespace {
bool pointIn(const Box& w, double x, double y) {
  return x >= w.minX && x <= w.maxX && y >= w.minY && y <= w.maxY;
}

// Separating-axis test of a convex polygon (n corners; 2 for a segment) against the window.
bool polygonMeets(const double* xs, const double* ys, int n, const Box& w) {
  Box b;
  for (int i = 0; i < n; ++i) b.add(xs[i], ys[i]);
  if (!b.overlaps(w)) return false;
  const double cx[4] = {w.minX, w.maxX, w.maxX, w.minX}, cy[4] = {w.minY, w.minY, w.maxY, w.maxY};
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    double nx = ys[j] - ys[i], ny = xs[i] - xs[j];  // edge normal
    if (nx == 0 && ny == 0) continue;
    double pmin = 1e300, pmax = -1e300, wmin = 1e300, wmax = -1e300;
    for (int k = 0; k < n; ++k) {
      double p = nx * xs[k] + ny * ys[k];
      pmin = std::fmin(pmin, p);
      pmax = std::fmax(pmax, p);
    }
    for (int k = 0; k < 4; ++k) {
      double p = nx * cx[k] + ny * cy[k];
      wmin = std::fmin(wmin, p);
      wmax = std::fmax(wmax, p);
    }
    if (pmax < wmin || wmax < pmin) return false;
    if (n == 2) break;  // a segment has one normal
  }
  return true;
}

// A circle's curve meets the window when the window comes within the radius of the centre but
// does not lie wholly inside the circle.
bool circleMeets(const Shape::Circ& c, const Box& w) {
  double dx = std::fmax(std::fmax(w.minX - c.cx, 0.0), c.cx - w.maxX);
  double dy = std::fmax(std::fmax(w.minY - c.cy, 0.0), c.cy - w.maxY);
  if (dx * dx + dy * dy > c.r * c.r) return false;
  double fx = std::fmax(std::fabs(w.minX - c.cx), std::fabs(w.maxX - c.cx));
  double fy = std::fmax(std::fabs(w.minY - c.cy), std::fabs(w.maxY - c.cy));
  return fx * fx + fy * fy >= c.r * c.r;
}
}  // namespace

bool Shape::crosses(const Box& w) const {
  for (const auto& s : segs) {
    const double xs[2] = {s.x1, s.x2}, ys[2] = {s.y1, s.y2};
    if (polygonMeets(xs, ys, 2, w)) return true;
  }
  for (const auto& c : circles)
    if (circleMeets(c, w)) return true;
  for (const auto& q : quads)
    if (polygonMeets(q.x, q.y, 4, w)) return true;
  for (const auto& p : points)
    if (pointIn(w, p.first, p.second)) return true;
  return false;
}

void Shape::add(const Seg& s) {
  if (done() || !spend()) return;
  if (mode == kCrossesOnly) {
    const double xs[2] = {s.x1, s.x2}, ys[2] = {s.y1, s.y2};
    m_hit = polygonMeets(xs, ys, 2, window);
    return;
  }
  box.add(s.x1, s.y1);
  box.add(s.x2, s.y2);
  if (mode == kKeep) segs.push_back(s);
}

void Shape::add(const Circ& c) {
  if (done() || !spend()) return;
  if (mode == kCrossesOnly) {
    m_hit = circleMeets(c, window);
    return;
  }
  box.add(c.cx - c.r, c.cy - c.r);
  box.add(c.cx + c.r, c.cy + c.r);
  if (mode == kKeep) circles.push_back(c);
}

void Shape::add(const Quad& q) {
  if (done() || !spend()) return;
  if (mode == kCrossesOnly) {
    m_hit = polygonMeets(q.x, q.y, 4, window);
    return;
  }
  for (int i = 0; i < 4; ++i) box.add(q.x[i], q.y[i]);
  if (mode == kKeep) quads.push_back(q);
}

void Shape::addPoint(double x, double y) {
  if (done() || !spend()) return;
  if (mode == kCrossesOnly) {
    m_hit = pointIn(window, x, y);
    return;
  }
  box.add(x, y);
  if (mode == kKeep) points.emplace_back(x, y);
}

// Text box rule. Every character (code point) advances by the text height times the width
// factor, a fixed advance whatever the font: the box is n * height * widthFactor wide and height
// tall, from the baseline up (descenders are not counted). Left-aligned texts on the baseline
// start at the position; the others are placed on the alignment point: centre and right put the
// box's middle or right end there, "middle" (4) its centre; the vertical modes put the bottom
// (baseline, bottom), middle or top of the box there. Aligned and fit texts (3, 5) span from the
// position to the alignment point. The box then turns by the rotation around that point.
Shape::Quad textBox(const AcDbText& text) {
  std::u16string_view s = text.textString();
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] >= 0xDC00 && s[i] <= 0xDFFF)) ++n;
  double h = text.height(), w = static_cast<double>(n) * h * text.widthFactor();
  double rot = text.rotation(), x0 = 0, y0 = 0;
  AcGePoint3d ref = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
  switch (text.horizontalMode()) {
    case AcDb::kTextCenter:
      x0 = -w / 2;
      break;
    case AcDb::kTextRight:
      x0 = -w;
      break;
    case AcDb::kTextMid:
      x0 = -w / 2;
      y0 = -h / 2;
      break;
    case AcDb::kTextAlign:
    case AcDb::kTextFit: {
      ref = text.position();
      AcGeVector3d v = text.alignmentPoint() - text.position();
      w = std::hypot(v.x, v.y);
      if (w > 0) rot = std::atan2(v.y, v.x);
      break;
    }
    default:
      break;
  }
  if (text.horizontalMode() != AcDb::kTextMid && text.horizontalMode() != AcDb::kTextAlign &&
      text.horizontalMode() != AcDb::kTextFit) {
    if (text.verticalMode() == AcDb::kTextVertMid) y0 = -h / 2;
    if (text.verticalMode() == AcDb::kTextTop) y0 = -h;
  }
  const double lx[4] = {x0, x0 + w, x0 + w, x0}, ly[4] = {y0, y0, y0 + h, y0 + h};
  double cs = std::cos(rot), sn = std::sin(rot);
  Shape::Quad q;
  for (int i = 0; i < 4; ++i) {
    q.x[i] = ref.x + lx[i] * cs - ly[i] * sn;
    q.y[i] = ref.y + lx[i] * sn + ly[i] * cs;
  }
  return q;
}

namespace {
void addSeg(Shape& out, const Xform& xf, double x1, double y1, double x2, double y2) {
  Shape::Seg s;
  xf.apply(x1, y1, s.x1, s.y1);
  xf.apply(x2, y2, s.x2, s.y2);
  out.add(s);
}

// A bulged polyline edge as chords of at most 1/64 of a turn each.
void addBulge(Shape& out, const Xform& xf, const AcGePoint3d& p, const AcGePoint3d& q,
              double bulge) {
  if (bulge == 0 || !std::isfinite(bulge)) return addSeg(out, xf, p.x, p.y, q.x, q.y);
  double theta = 4 * std::atan(bulge);
  double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
  if (chord == 0) return;
  double r = chord / (2 * std::sin(theta / 2));
  double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
  double off = r * std::cos(theta / 2);
  double cx = mx - dy / chord * off, cy = my + dx / chord * off;
  double a0 = std::atan2(p.y - cy, p.x - cx);
  int steps = static_cast<int>(std::ceil(std::fabs(theta) / (M_PI / 32)));
  if (steps < 1) steps = 1;
  double px = p.x, py = p.y, rad = std::fabs(r);
  for (int i = 1; i <= steps && !out.done(); ++i) {
    double a = a0 + theta * i / steps;
    double nx = i == steps ? q.x : cx + rad * std::cos(a),
           ny = i == steps ? q.y : cy + rad * std::sin(a);
    addSeg(out, xf, px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

void addQuad(Shape& out, const Xform& xf, const Shape::Quad& q) {
  Shape::Quad t;
  for (int i = 0; i < 4; ++i) xf.apply(q.x[i], q.y[i], t.x[i], t.y[i]);
  out.add(t);
}

void addPolyline(Shape& out, const Xform& xf, const std::vector<AcGePoint3d>& pts,
                 const std::vector<double>& bulges, bool closed) {
  if (pts.size() == 1) {
    double x, y;
    xf.apply(pts[0].x, pts[0].y, x, y);
    out.addPoint(x, y);
    return;
  }
  size_t n = pts.size(), edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges && n > 1 && !out.done(); ++i)
    addBulge(out, xf, pts[i], pts[(i + 1) % n], i < bulges.size() ? bulges[i] : 0.0);
}
}  // namespace

void buildShape(const AcDbEntity& e, Shape& out, const Xform& xf, int depth) {
  if (out.done() || !out.spend()) return;
  if (auto* line = AcDbLine::cast(&e)) {
    addSeg(out, xf, line->startPoint().x, line->startPoint().y, line->endPoint().x,
           line->endPoint().y);
  } else if (auto* circle = AcDbCircle::cast(&e)) {
    double scale;
    AcGePoint3d c = circle->center();
    if (xf.isSimilarity(scale)) {
      Shape::Circ t;
      xf.apply(c.x, c.y, t.cx, t.cy);
      t.r = circle->radius() * scale;
      out.add(t);
    } else {
      for (int i = 0; i < 128 && !out.done(); ++i) {
        double a0 = 2 * M_PI * i / 128, a1 = 2 * M_PI * (i + 1) / 128, r = circle->radius();
        addSeg(out, xf, c.x + r * std::cos(a0), c.y + r * std::sin(a0), c.x + r * std::cos(a1),
               c.y + r * std::sin(a1));
      }
    }
  } else if (AcDbAttributeDefinition::cast(&e)) {
    // Attribute definitions show in the block definition only, not in its references.
    if (depth == 0) addQuad(out, xf, textBox(*AcDbText::cast(&e)));
  } else if (auto* attr = AcDbAttribute::cast(&e)) {
    if (!attr->isInvisible()) addQuad(out, xf, textBox(*attr));
  } else if (auto* text = AcDbText::cast(&e)) {
    addQuad(out, xf, textBox(*text));
  } else if (auto* mtext = AcDbMText::cast(&e)) {
    // A multi-line text: its width (or one advance per character of its longest line) by its
    // lines, placed by its attachment point.
    std::u16string_view s = mtext->contents();
    size_t lines = 1, longest = 0, cur = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'P' || s[i + 1] == u'p')) {
        ++lines;
        longest = std::max(longest, cur);
        cur = 0;
        ++i;
      } else {
        ++cur;
      }
    }
    longest = std::max(longest, cur);
    double h = mtext->textHeight(),
           w = mtext->width() > 0 ? mtext->width() : static_cast<double>(longest) * h;
    double th = static_cast<double>(lines) * h * 5.0 / 3.0 - h * 2.0 / 3.0;
    int att = mtext->attachment() >= 1 && mtext->attachment() <= 9 ? mtext->attachment() : 1;
    double x0 = -w * ((att - 1) % 3) / 2.0, y0 = -th * (1.0 - ((att - 1) / 3) / 2.0);
    const double lx[4] = {x0, x0 + w, x0 + w, x0}, ly[4] = {y0, y0, y0 + th, y0 + th};
    double cs = std::cos(mtext->rotation()), sn = std::sin(mtext->rotation());
    Shape::Quad q;
    for (int i = 0; i < 4; ++i) {
      q.x[i] = mtext->location().x + lx[i] * cs - ly[i] * sn;
      q.y[i] = mtext->location().y + lx[i] * sn + ly[i] * cs;
    }
    addQuad(out, xf, q);
  } else if (auto* pline = AcDb2dPolyline::cast(&e)) {
    std::vector<double> bulges;
    std::vector<AcGePoint3d> pts = pline->vertexPositions(&bulges);
    addPolyline(out, xf, pts, bulges, pline->isClosed());
  } else if (auto* lw = AcDbPolyline::cast(&e)) {
    std::vector<AcGePoint3d> pts(lw->numVerts());
    std::vector<double> bulges(lw->numVerts());
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      lw->getPointAt(i, pts[i]);
      lw->getBulgeAt(i, bulges[i]);
    }
    addPolyline(out, xf, pts, bulges, lw->isClosed());
  } else if (auto* ref = AcDbBlockReference::cast(&e)) {
    // The block's entities under the reference's transform, then the attributes, which already
    // stand where the reference stands.
    auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ref->blockTableRecord()));
    if (btr && depth < 16) {
      double cs = std::cos(ref->rotation()), sn = std::sin(ref->rotation());
      AcGeScale3d sc = ref->scaleFactors();
      AcGePoint3d o = btr->origin(), p = ref->position();
      Xform local;
      local.a = cs * sc.sx;
      local.b = -sn * sc.sy;
      local.c = sn * sc.sx;
      local.d = cs * sc.sy;
      local.tx = p.x - (local.a * o.x + local.b * o.y);
      local.ty = p.y - (local.c * o.x + local.d * o.y);
      Xform inner = local.then(xf);
      for (const auto& id : btr->entityIds()) {
        if (out.done()) return;
        if (id.isErased()) continue;
        if (auto* sub = AcDbEntity::cast(AcDbDatabase::peek(id)))
          buildShape(*sub, out, inner, depth + 1);
      }
    }
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done() && !out.done(); it->step())
      if (auto* a = AcDbAttribute::cast(AcDbDatabase::peek(it->objectId())))
        buildShape(*a, out, xf, depth + 1);
    delete it;
    for (const auto* a : ref->pendingAttributes())
      if (!out.done()) buildShape(*a, out, xf, depth + 1);
  }
}

}  // namespace arxdb
