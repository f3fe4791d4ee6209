// Geometry of unmodelled entities, read from their group codes.
#include "foreign.h"

#include <algorithm>
#include <cmath>

#include "curves.h"
#include "file_styles.h"

namespace plot {
namespace {

constexpr double kDeg = M_PI / 180;

// A walk over an entity's tags in order: hatch boundaries repeat the same codes per edge, so
// they are read in sequence rather than looked up.
class Cursor {
 public:
  explicit Cursor(const std::vector<dxf::Tag>& tags) : m_tags(tags) {}
  bool done() const { return m_at >= m_tags.size(); }
  int code() const { return done() ? -1 : m_tags[m_at].code; }
  // The value of the next tag when it has this code (and steps over it); else the fallback.
  double real(int code, double fallback = 0) {
    if (this->code() != code) return fallback;
    double v;
    const bool ok = dxf::parseDouble(m_tags[m_at++].value, v) && std::isfinite(v);
    return ok ? v : fallback;
  }
  long integer(int code, long fallback = 0) {
    if (this->code() != code) return fallback;
    int64_t v;
    const bool ok = dxf::parseInt(m_tags[m_at++].value, v);
    return ok && v > -(1L << 30) && v < (1L << 30) ? long(v) : fallback;
  }
  Point2 point(int code) {
    const double x = real(code);
    return {x, real(code + 10)};
  }
  // Steps to the next tag with this code; false when there is none.
  bool seek(int code) {
    while (!done() && m_tags[m_at].code != code) ++m_at;
    return !done();
  }
  void skip() { ++m_at; }

 private:
  const std::vector<dxf::Tag>& m_tags;
  size_t m_at = 0;
};

std::vector<Point2> points(const std::vector<dxf::Tag>& tags, int code) {
  std::vector<Point2> out;
  for (size_t i = 0; i + 1 < tags.size(); ++i)
    if (tags[i].code == code) {
      double x, y = 0;
      if (!dxf::parseDouble(tags[i].value, x)) continue;
      if (tags[i + 1].code == code + 10) dxf::parseDouble(tags[i + 1].value, y);
      out.push_back({x, y});
    }
  return out;
}

std::vector<double> reals(const std::vector<dxf::Tag>& tags, int code) {
  std::vector<double> out;
  for (const dxf::Tag& t : tags) {
    double v;
    if (t.code == code && dxf::parseDouble(t.value, v)) out.push_back(v);
  }
  return out;
}

// Entities placed in their object coordinate system: one whose extrusion points down (a
// mirrored copy) has its x axis reversed.
void mirrorIfDown(const std::vector<dxf::Tag>& tags, Shapes& s) {
  if (realOf(tags, 230, 1) >= 0) return;
  auto flip = [](Point2& p) { p[0] = -p[0]; };
  for (auto& [pts, closed] : s.strokes)
    for (Point2& p : pts) flip(p);
  for (auto& fill : s.fills)
    for (auto& loop : fill)
      for (Point2& p : loop) flip(p);
  for (auto& line : s.patternLines) flip(line[0]), flip(line[1]);
  for (Point2& p : s.dots) flip(p);
}

void ellipseArc(Cursor& c, std::vector<Point2>& loop, bool isCircle) {
  const Point2 center = c.point(10);
  Point2 major{0, 0};
  double ratio = 1;
  if (isCircle) {
    major = {c.real(40), 0};
  } else {
    major = c.point(11);
    ratio = c.real(40, 1);
  }
  double a0 = c.real(50) * kDeg, a1 = c.real(51, 360) * kDeg;
  const bool ccw = c.integer(73, 1) != 0;
  std::vector<Point2> pts;
  if (!isCircle) {
    // Ellipse edges store angles, not parameters: the parameter of a point at angle a.
    a0 = std::atan2(std::sin(a0) / (ratio ? ratio : 1), std::cos(a0));
    a1 = std::atan2(std::sin(a1) / (ratio ? ratio : 1), std::cos(a1));
  }
  if (ccw) {
    ellipsePoints(center, major, ratio, a0, a1, pts);
  } else {
    // A clockwise edge keeps its angles negated: it runs from -a0 back to -a1.
    ellipsePoints(center, major, ratio, -a1, -a0, pts);
    std::reverse(pts.begin(), pts.end());
  }
  loop.insert(loop.end(), pts.begin(), pts.end());
}

// One boundary path of a hatch: a polyline with bulges, or edges (lines, arcs, ellipse arcs,
// splines) in order.
std::vector<Point2> hatchPath(Cursor& c, bool r2010) {
  std::vector<Point2> loop;
  const long type = c.integer(92);
  if (type & 2) {
    const bool bulges = c.integer(72) != 0;
    c.integer(73);
    const long n = c.integer(93);
    std::vector<std::pair<Point2, double>> vs;
    for (long i = 0; i < n && c.code() == 10; ++i) {
      const Point2 p = c.point(10);
      vs.push_back({p, bulges ? c.real(42) : 0});
    }
    for (size_t i = 0; i < vs.size(); ++i) {
      loop.push_back(vs[i].first);
      bulgePoints(vs[i].first, vs[(i + 1) % vs.size()].first, vs[i].second, loop);
    }
  } else {
    const long edges = c.integer(93);
    for (long e = 0; e < edges && c.code() == 72; ++e) {
      switch (c.integer(72)) {
        case 1: {
          loop.push_back(c.point(10));
          loop.push_back(c.point(11));
          break;
        }
        case 2:
          ellipseArc(c, loop, true);
          break;
        case 3:
          ellipseArc(c, loop, false);
          break;
        case 4: {
          const long degree = c.integer(94, 3);
          const bool rational = c.integer(73) != 0;
          c.integer(74);
          const long nk = c.integer(95), nc = c.integer(96);
          std::vector<double> knots, weights;
          std::vector<Point2> ctrl;
          for (long i = 0; i < nk && c.code() == 40; ++i) knots.push_back(c.real(40));
          for (long i = 0; i < nc && c.code() == 10; ++i) {
            ctrl.push_back(c.point(10));
            if (rational) weights.push_back(c.real(42, 1));
          }
          if (r2010 && c.code() == 97) {
            const long fit = c.integer(97);
            for (long i = 0; i < fit && c.code() == 11; ++i) c.point(11);
            if (c.code() == 12) c.point(12);
            if (c.code() == 13) c.point(13);
          }
          const std::vector<Point2> pts = splinePoints(int(degree), knots, ctrl, weights);
          loop.insert(loop.end(), pts.begin(), pts.end());
          break;
        }
        default:
          return loop;  // an edge we cannot read: the loop as far as it goes
      }
    }
  }
  const long sources = c.integer(97);
  for (long i = 0; i < sources && c.code() == 330; ++i) c.skip();
  return loop;
}

void hatch(const std::vector<dxf::Tag>& tags, bool r2010, Shapes& s) {
  Cursor c(tags);
  if (!c.seek(91)) return;
  const long paths = c.integer(91);
  std::vector<std::vector<Point2>> loops;
  for (long i = 0; i < paths && c.code() == 92; ++i) {
    std::vector<Point2> loop = hatchPath(c, r2010);
    if (loop.size() >= 2) loops.push_back(std::move(loop));
  }
  if (loops.empty()) return;
  if (intOf(tags, 70, 0) & 1) {
    s.fills.push_back(std::move(loops));
    return;
  }
  for (const auto& loop : loops) s.strokes.push_back({loop, true});
  if (!c.seek(78)) return;
  const long families = c.integer(78);
  size_t budget = kMaxPatternLines;
  std::vector<std::array<Point2, 2>> lines;
  for (long f = 0; f < families && c.code() == 53; ++f) {
    const double angle = c.real(53) * kDeg;
    const Point2 base{c.real(43), c.real(44)};
    const Point2 offset{c.real(45), c.real(46)};
    const long n = c.integer(79);
    std::vector<double> dashes;
    for (long i = 0; i < n && c.code() == 49; ++i) dashes.push_back(c.real(49));
    if (!hatchFamily(loops, angle, base, offset, dashes, budget - lines.size(), lines)) {
      lines.clear();  // too fine to draw: the boundary says where the hatch is
      break;
    }
  }
  s.patternLines = std::move(lines);
}

}  // namespace

bool foreignShapes(std::string_view type, const std::vector<dxf::Tag>& tags, bool r2010,
                   Shapes& out) {
  if (type == "ARC" || type == "ELLIPSE") {
    std::vector<Point2> pts;
    const Point2 center{realOf(tags, 10, 0), realOf(tags, 20, 0)};
    if (type == "ARC")
      arcPoints(center, realOf(tags, 40, 0), realOf(tags, 50, 0) * kDeg,
                realOf(tags, 51, 360) * kDeg, pts);
    else
      ellipsePoints(center, {realOf(tags, 11, 1), realOf(tags, 21, 0)}, realOf(tags, 40, 1),
                    realOf(tags, 41, 0), realOf(tags, 42, 2 * M_PI), pts);
    const bool whole = pts.size() > 2 && std::hypot(pts.front()[0] - pts.back()[0],
                                                    pts.front()[1] - pts.back()[1]) < 1e-12;
    if (whole) pts.pop_back();
    out.strokes.push_back({std::move(pts), whole});
    if (type == "ARC") mirrorIfDown(tags, out);
    return true;
  }
  if (type == "SPLINE") {
    const std::vector<Point2> ctrl = points(tags, 10);
    std::vector<Point2> pts;
    if (ctrl.size() >= 2) {
      const bool rational = intOf(tags, 70, 0) & 4;
      pts = splinePoints(intOf(tags, 71, 3), reals(tags, 40), ctrl,
                         rational ? reals(tags, 41) : std::vector<double>());
    } else {
      pts = points(tags, 11);  // fit points alone: the curve through them, as chords
    }
    out.strokes.push_back({std::move(pts), false});
    return true;
  }
  if (type == "SOLID" || type == "TRACE") {
    // The third and fourth corners are given crosswise: 1, 2, 4, 3 around.
    std::vector<Point2> loop{{realOf(tags, 10, 0), realOf(tags, 20, 0)},
                             {realOf(tags, 11, 0), realOf(tags, 21, 0)},
                             {realOf(tags, 13, 0), realOf(tags, 23, 0)},
                             {realOf(tags, 12, 0), realOf(tags, 22, 0)}};
    out.fills.push_back({std::move(loop)});
    mirrorIfDown(tags, out);
    return true;
  }
  if (type == "3DFACE") {
    out.strokes.push_back({{{realOf(tags, 10, 0), realOf(tags, 20, 0)},
                            {realOf(tags, 11, 0), realOf(tags, 21, 0)},
                            {realOf(tags, 12, 0), realOf(tags, 22, 0)},
                            {realOf(tags, 13, 0), realOf(tags, 23, 0)}},
                           true});
    return true;
  }
  if (type == "POINT") {
    out.dots.push_back({realOf(tags, 10, 0), realOf(tags, 20, 0)});
    return true;
  }
  if (type == "HATCH") {
    hatch(tags, r2010, out);
    mirrorIfDown(tags, out);
    return true;
  }
  if (type == "LEADER") {
    out.strokes.push_back({points(tags, 10), false});
    return true;
  }
  if (type == "DIMENSION") {
    out.block = std::string(textOf(tags, 2));
    return true;
  }
  return false;
}

}  // namespace plot
