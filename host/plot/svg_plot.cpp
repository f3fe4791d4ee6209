// Model space as SVG: entities mapped from drawing to page coordinates (y flipped), colours
// resolved through layers and block references.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <unistd.h>

#include <dbents.h>
#include <dbsymtb.h>
#include <korvane_text.h>

#include "plot.h"

namespace plot {
namespace {

// x' = a x + b y + tx, y' = c x + d y + ty: block space to drawing space.
struct Xf {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + b * y + tx;
    oy = c * x + d * y + ty;
  }
  Xf then(const Xf& o) const {
    return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d, o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
  }
  double angle() const { return std::atan2(c, a); }
  double scaleY() const { return std::hypot(b, d); }
  double scaleX() const { return std::hypot(a, c); }
};

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string xml(std::u16string_view text) {
  std::string s = korvane::text::Utf16ToUtf8(text), out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
    }
  }
  return out;
}

class Plotter {
 public:
  Plotter(const AcDbDatabase& db) : m_db(db) {}
  std::string run();

 private:
  // Drawing coordinates to page coordinates.
  void page(const Xf& xf, double x, double y, double& px, double& py) const {
    double wx, wy;
    xf.apply(x, y, wx, wy);
    px = wx - m_minX;
    py = m_maxY - wy;
  }
  std::string color(const AcDbEntity& e, int byBlock) const;
  void entity(const AcDbEntity& e, const Xf& xf, int byBlock, int depth);
  void text(const AcDbText& t, const Xf& xf, const std::string& stroke);
  void polyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& bulges, bool closed, const Xf& xf, const std::string& stroke);

  const AcDbDatabase& m_db;
  std::ostringstream m_out;
  double m_minX = 0, m_maxY = 0;
};

std::string Plotter::color(const AcDbEntity& e, int byBlock) const {
  int index = e.colorIndex();
  if (index == AcDb::kColorByLayer) {
    auto* layer = AcDbLayerTableRecord::cast(AcDbDatabase::peek(e.layerId()));
    index = layer ? layer->colorIndex() : 7;
  } else if (index == AcDb::kColorByBlock) {
    index = byBlock;
  }
  return aciColor(index);
}

void Plotter::polyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& bulges, bool closed, const Xf& xf,
                       const std::string& stroke) {
  if (pts.empty()) return;
  std::string points;
  auto put = [&](double x, double y) {
    double px, py;
    page(xf, x, y, px, py);
    points += num(px) + "," + num(py) + " ";
  };
  size_t n = pts.size(), edges = closed ? n : n - 1;
  put(pts[0].x, pts[0].y);
  for (size_t i = 0; i < edges; ++i) {
    const AcGePoint3d &p = pts[i], &q = pts[(i + 1) % n];
    double bulge = i < bulges.size() ? bulges[i] : 0;
    if (bulge != 0 && std::isfinite(bulge)) {
      // An arc edge as chords of at most 1/64 of a turn.
      double theta = 4 * std::atan(bulge), dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
      if (chord > 0) {
        double r = chord / (2 * std::sin(theta / 2)), off = r * std::cos(theta / 2);
        double cx = (p.x + q.x) / 2 - dy / chord * off, cy = (p.y + q.y) / 2 + dx / chord * off;
        double a0 = std::atan2(p.y - cy, p.x - cx);
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(theta) / (M_PI / 32))));
        for (int k = 1; k < steps; ++k) put(cx + std::fabs(r) * std::cos(a0 + theta * k / steps), cy + std::fabs(r) * std::sin(a0 + theta * k / steps));
      }
    }
    if (!(closed && i + 1 == edges)) put(q.x, q.y);
  }
  points.pop_back();
  m_out << "<" << (closed ? "polygon" : "polyline") << " points=\"" << points << "\" fill=\"none\" stroke=\"" << stroke << "\"/>\n";
}

// A text at its reference point (the position for left-aligned texts on the baseline, else the
// alignment point), turned by its rotation; the horizontal mode picks the SVG anchor, the
// vertical mode the baseline.
void Plotter::text(const AcDbText& t, const Xf& xf, const std::string& fill) {
  AcGePoint3d ref = t.isDefaultAlignment() ? t.position() : t.alignmentPoint();
  const char* anchor = "start";
  const char* baseline = nullptr;
  switch (t.horizontalMode()) {
    case AcDb::kTextCenter:
    case AcDb::kTextMid: anchor = "middle"; break;
    case AcDb::kTextRight: anchor = "end"; break;
    case AcDb::kTextAlign:
    case AcDb::kTextFit: ref = t.position(); break;
    default: break;
  }
  if (t.horizontalMode() == AcDb::kTextMid || t.verticalMode() == AcDb::kTextVertMid) baseline = "central";
  else if (t.verticalMode() == AcDb::kTextTop) baseline = "hanging";
  double px, py;
  page(xf, ref.x, ref.y, px, py);
  double deg = -(t.rotation() + xf.angle()) * 180.0 / M_PI;
  double height = t.height() * xf.scaleY();
  m_out << "<text x=\"0\" y=\"0\" transform=\"translate(" << num(px) << " " << num(py) << ") rotate(" << num(deg) << ") scale("
        << num(t.widthFactor() * xf.scaleX() / (xf.scaleY() > 0 ? xf.scaleY() : 1)) << " 1)\" font-size=\"" << num(height)
        << "\" text-anchor=\"" << anchor << "\"";
  if (baseline) m_out << " dominant-baseline=\"" << baseline << "\"";
  m_out << " fill=\"" << fill << "\">" << xml(t.textString()) << "</text>\n";
}

void Plotter::entity(const AcDbEntity& e, const Xf& xf, int byBlock, int depth) {
  std::string stroke = color(e, byBlock);
  if (auto* line = AcDbLine::cast(&e)) {
    double x1, y1, x2, y2;
    page(xf, line->startPoint().x, line->startPoint().y, x1, y1);
    page(xf, line->endPoint().x, line->endPoint().y, x2, y2);
    m_out << "<line x1=\"" << num(x1) << "\" y1=\"" << num(y1) << "\" x2=\"" << num(x2) << "\" y2=\"" << num(y2) << "\" stroke=\"" << stroke << "\"/>\n";
  } else if (auto* circle = AcDbCircle::cast(&e)) {
    double cx, cy;
    page(xf, circle->center().x, circle->center().y, cx, cy);
    if (std::fabs(xf.scaleX() - xf.scaleY()) < 1e-9 * (xf.scaleX() + xf.scaleY())) {
      m_out << "<circle cx=\"" << num(cx) << "\" cy=\"" << num(cy) << "\" r=\"" << num(circle->radius() * xf.scaleX()) << "\" fill=\"none\" stroke=\"" << stroke << "\"/>\n";
    } else {
      std::vector<AcGePoint3d> pts;
      for (int i = 0; i < 64; ++i)
        pts.emplace_back(circle->center().x + circle->radius() * std::cos(2 * M_PI * i / 64), circle->center().y + circle->radius() * std::sin(2 * M_PI * i / 64), 0);
      polyline(pts, {}, true, xf, stroke);
    }
  } else if (AcDbAttributeDefinition::cast(&e)) {
    if (depth == 0) text(*AcDbText::cast(&e), xf, stroke);
  } else if (auto* attr = AcDbAttribute::cast(&e)) {
    if (!attr->isInvisible()) text(*attr, xf, stroke);
  } else if (auto* t = AcDbText::cast(&e)) {
    text(*t, xf, stroke);
  } else if (auto* m = AcDbMText::cast(&e)) {
    // Line by line from the insertion point down; formatting codes other than \P are shown bare.
    std::u16string contents = m->contents(), line;
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < contents.size(); ++i) {
      if (contents[i] == u'\\' && i + 1 < contents.size() && (contents[i + 1] == u'P' || contents[i + 1] == u'p')) {
        lines.push_back(line);
        line.clear();
        ++i;
      } else if (contents[i] != u'{' && contents[i] != u'}') {
        line.push_back(contents[i]);
      }
    }
    lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i) {
      AcDbText row(AcGePoint3d(0, 0, 0), lines[i].c_str(), AcDbObjectId(), m->textHeight(), m->rotation());
      double down = m->textHeight() * (1 + 5.0 / 3.0 * static_cast<double>(i));
      row.setPosition(AcGePoint3d(m->location().x + down * std::sin(m->rotation()), m->location().y - down * std::cos(m->rotation()), 0));
      text(row, xf, stroke);
    }
  } else if (auto* pl = AcDb2dPolyline::cast(&e)) {
    std::vector<double> bulges;
    std::vector<AcGePoint3d> pts = pl->vertexPositions(&bulges);
    polyline(pts, bulges, pl->isClosed(), xf, stroke);
  } else if (auto* lw = AcDbPolyline::cast(&e)) {
    std::vector<AcGePoint3d> pts(lw->numVerts());
    std::vector<double> bulges(lw->numVerts());
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      lw->getPointAt(i, pts[i]);
      lw->getBulgeAt(i, bulges[i]);
    }
    polyline(pts, bulges, lw->isClosed(), xf, stroke);
  } else if (auto* ref = AcDbBlockReference::cast(&e)) {
    int own = e.colorIndex() == AcDb::kColorByLayer ? -1 : e.colorIndex();
    if (own == -1) {
      auto* layer = AcDbLayerTableRecord::cast(AcDbDatabase::peek(e.layerId()));
      own = layer ? layer->colorIndex() : 7;
    } else if (own == AcDb::kColorByBlock) {
      own = byBlock;
    }
    auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ref->blockTableRecord()));
    if (btr && depth < 16) {
      double cs = std::cos(ref->rotation()), sn = std::sin(ref->rotation());
      AcGeScale3d sc = ref->scaleFactors();
      Xf local{cs * sc.sx, -sn * sc.sy, sn * sc.sx, cs * sc.sy, 0, 0};
      AcGePoint3d o = btr->origin(), p = ref->position();
      local.tx = p.x - (local.a * o.x + local.b * o.y);
      local.ty = p.y - (local.c * o.x + local.d * o.y);
      Xf inner = local.then(xf);
      for (const auto& id : btr->entityIds())
        if (!id.isErased())
          if (auto* sub = AcDbEntity::cast(AcDbDatabase::peek(id))) entity(*sub, inner, own, depth + 1);
    }
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step())
      if (auto* a = AcDbAttribute::cast(AcDbDatabase::peek(it->objectId()))) entity(*a, xf, own, depth + 1);
    delete it;
  }
}

std::string Plotter::run() {
  auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(m_db.modelSpaceId()));
  AcDbExtents ext;
  if (ms)
    for (const auto& id : ms->entityIds()) {
      auto* e = AcDbEntity::cast(AcDbDatabase::peek(id));
      AcDbExtents one;
      if (e && !id.isErased() && e->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
    }
  double w = 100, h = 100;
  if (!ext.isEmpty()) {
    double margin = std::max(ext.maxPoint().x - ext.minPoint().x, ext.maxPoint().y - ext.minPoint().y) * 0.05 + 1;
    m_minX = ext.minPoint().x - margin;
    m_maxY = ext.maxPoint().y + margin;
    w = ext.maxPoint().x - ext.minPoint().x + 2 * margin;
    h = ext.maxPoint().y - ext.minPoint().y + 2 * margin;
  }
  m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << num(w) << " " << num(h) << "\" width=\"" << num(std::min(2000.0, w * 4))
        << "\" height=\"" << num(std::min(2000.0, w * 4) * h / w) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<g stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" font-family=\"NanumGothic, 'Nanum Gothic', sans-serif\">\n";
  if (ms)
    for (const auto& id : ms->entityIds())
      if (!id.isErased())
        if (auto* e = AcDbEntity::cast(AcDbDatabase::peek(id))) entity(*e, Xf(), 7, 0);
  m_out << "</g>\n</svg>\n";
  return m_out.str();
}

}  // namespace

std::string svgOfModelSpace(const AcDbDatabase& db) { return Plotter(db).run(); }

bool writeSvg(const AcDbDatabase& db, const std::string& path, std::string& error) {
  std::string text = svgOfModelSpace(db);
  std::string tmp = path + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  int saved = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, saved = errno;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false, saved = errno;
  if (!ok) {
    if (fd >= 0) ::unlink(tmp.c_str());
    error = path + ": cannot write: " + std::strerror(saved);
  }
  return ok;
}

}  // namespace plot
