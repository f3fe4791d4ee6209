// Chords of arcs, ellipses and splines; hatch pattern lines; linetype dashes.
#include "curves.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

constexpr double kTurn = 2 * M_PI;

Point2 plus(const Point2& a, const Point2& b) { return {a[0] + b[0], a[1] + b[1]}; }
Point2 minus(const Point2& a, const Point2& b) { return {a[0] - b[0], a[1] - b[1]}; }
Point2 times(const Point2& a, double k) { return {a[0] * k, a[1] * k}; }
double dot(const Point2& a, const Point2& b) { return a[0] * b[0] + a[1] * b[1]; }

// A quarter turn gives ceil(24) = 24 chords; the clamp keeps a zero sweep at one chord and caps
// huge sweeps at 4096.
int chords(double sweep) {
  return std::clamp(int(std::ceil(std::fabs(sweep) / (kTurn / kChordsPerTurn))), 1, 4096);
}

// An end angle at most a turn after the start; equal ends are a whole turn.
double sweepOf(double a0, double a1) {
  double sweep = std::fmod(a1 - a0, kTurn);
  // fmod keeps the sign of a1 - a0, so a negative remainder is lifted a turn: 3π/2 to π/2 gives
  // -π, then π.
  if (!(sweep > 1e-12)) sweep += kTurn;
  return sweep;
}

}  // namespace

void arcPoints(const Point2& c, double r, double a0, double a1, std::vector<Point2>& out) {
  ellipsePoints(c, {r, 0}, 1, a0, a1, out);
}

void ellipsePoints(const Point2& c, const Point2& major, double ratio, double p0, double p1,
                   std::vector<Point2>& out) {
  if (!std::isfinite(p0) || !std::isfinite(p1)) return;
  // The minor half axis is the major one turned a quarter anticlockwise and scaled by ratio, so a
  // rising parameter runs anticlockwise.
  const Point2 minor{-major[1] * ratio, major[0] * ratio};
  const double sweep = sweepOf(p0, p1);
  const int n = chords(sweep);
  // n + 1 points include both ends; on a full turn the last repeats the first, which foreignShapes
  // drops when it closes the stroke.
  for (int k = 0; k <= n; ++k) {
    const double t = p0 + sweep * k / n;
    out.push_back(plus(c, plus(times(major, std::cos(t)), times(minor, std::sin(t)))));
  }
}

void bulgePoints(const Point2& p, const Point2& q, double bulge, std::vector<Point2>& out) {
  const double dx = q[0] - p[0], dy = q[1] - p[1], chord = std::hypot(dx, dy);
  if (bulge == 0 || !std::isfinite(bulge) || !(chord > 0)) return;
  // theta is the signed included angle: bulge 1 gives π, r = chord/2 and off = 0, so the centre is
  // the chord's midpoint. The signs of r and off pick the centre's side; fabs(r) is the radius.
  const double theta = 4 * std::atan(bulge), r = chord / (2 * std::sin(theta / 2)),
               off = r * std::cos(theta / 2);
  const double cx = (p[0] + q[0]) / 2 - dy / chord * off, cy = (p[1] + q[1]) / 2 + dx / chord * off;
  const double a0 = std::atan2(p[1] - cy, p[0] - cx);
  const int steps = chords(theta);
  // p and q are left out; hatchPath pushes each vertex itself before its bulge points.
  for (int k = 1; k < steps; ++k)
    out.push_back({cx + std::fabs(r) * std::cos(a0 + theta * k / steps),
                   cy + std::fabs(r) * std::sin(a0 + theta * k / steps)});
}

namespace {

class Spline {
 public:
  Spline(int degree, std::vector<double> knots, const std::vector<Point2>& control,
         const std::vector<double>& weights)
      : m_p(degree), m_knots(std::move(knots)), m_control(control), m_weights(weights) {
    const size_t n = m_control.size();
    // Missing or mismatched weights make the spline non-rational; single bad weights become 1.
    if (m_weights.size() != n) m_weights.assign(n, 1.0);
    for (double& w : m_weights)
      if (!(w > 0) || !std::isfinite(w)) w = 1;
    // The && order keeps m_knots[n] from being read when the count is wrong.
    bool ok = m_knots.size() == n + m_p + 1;
    for (size_t i = 1; ok && i < m_knots.size(); ++i)
      ok = std::isfinite(m_knots[i]) && m_knots[i] >= m_knots[i - 1];
    // The domain m_knots[m_p]..m_knots[n] must have length, or there is nothing to sample.
    ok = ok && m_knots[n] > m_knots[m_p];
    if (!ok) {
      m_knots.assign(n + m_p + 1, 0.0);
      // For example, 4 control points of degree 2 get 0, 0, 0, 1, 2, 2, 2.
      for (size_t i = 0; i < m_knots.size(); ++i)
        m_knots[i] = double(std::clamp<long>(long(i) - m_p, 0, long(n) - m_p));
    }
  }
  double begin() const { return m_knots[m_p]; }
  double end() const { return m_knots[m_control.size()]; }
  const std::vector<double>& knots() const { return m_knots; }

  // de Boor's algorithm in homogeneous coordinates.
  Point2 at(double u) const {
    const size_t n = m_control.size();
    // Finds the span with knots[k] <= u < knots[k+1], stopping at n - 1 so that u at the end uses
    // the last span.
    size_t k = m_p;
    while (k + 1 < n && m_knots[k + 1] <= u) ++k;
    // Sixteen slots suffice because splinePoints caps the degree at 15.
    double x[16], y[16], w[16];
    for (int j = 0; j <= m_p; ++j) {
      const size_t i = k - m_p + j;
      w[j] = m_weights[i];
      x[j] = m_control[i][0] * w[j];
      y[j] = m_control[i][1] * w[j];
    }
    // j runs downward so that x[j - 1] still holds the previous level's value.
    for (int r = 1; r <= m_p; ++r)
      for (int j = m_p; j >= r; --j) {
        const size_t i = k - m_p + j;
        const double den = m_knots[i + m_p - r + 1] - m_knots[i];
        // A zero-length knot interval gives a = 0 instead of a division by zero.
        const double a = den > 0 ? (u - m_knots[i]) / den : 0;
        x[j] = (1 - a) * x[j - 1] + a * x[j];
        y[j] = (1 - a) * y[j - 1] + a * y[j];
        w[j] = (1 - a) * w[j - 1] + a * w[j];
      }
    return {x[m_p] / w[m_p], y[m_p] / w[m_p]};
  }

 private:
  int m_p;
  std::vector<double> m_knots;
  std::vector<Point2> m_control;
  std::vector<double> m_weights;
};

double distanceToChord(const Point2& p, const Point2& a, const Point2& b) {
  const Point2 ab = minus(b, a), ap = minus(p, a);
  const double len = std::hypot(ab[0], ab[1]);
  if (!(len > 0)) return std::hypot(ap[0], ap[1]);
  // The cross product over the length gives the perpendicular distance from p to the line.
  return std::fabs(ab[0] * ap[1] - ab[1] * ap[0]) / len;
}

// Bisects until the midpoint lies within tol of the chord, appending only end points, so the
// caller supplies the start; depth 12 caps one call at 4096 pieces.
void refine(const Spline& s, double u0, const Point2& p0, double u1, const Point2& p1, double tol,
            int depth, std::vector<Point2>& out) {
  const double um = (u0 + u1) / 2;
  const Point2 pm = s.at(um);
  if (depth < 12 && distanceToChord(pm, p0, p1) > tol) {
    refine(s, u0, p0, um, pm, tol, depth + 1, out);
    refine(s, um, pm, u1, p1, tol, depth + 1, out);
  } else {
    out.push_back(p1);
  }
}

}  // namespace

std::vector<Point2> splinePoints(int degree, std::vector<double> knots,
                                 const std::vector<Point2>& control,
                                 const std::vector<double>& weights) {
  if (control.size() < 2) return control;
  // The degree is capped at n - 1, so that a span has degree + 1 control points, and at 15 for
  // at()'s arrays: 3 points of degree 3 become degree 2.
  degree = std::clamp(degree, 1, std::min(15, int(control.size()) - 1));
  const Spline s(degree, std::move(knots), control, weights);
  Box box;
  for (const Point2& p : control) box.add(p);
  // The floor keeps the tolerance positive when all control points coincide.
  const double tol =
      std::max(std::hypot(box.max[0] - box.min[0], box.max[1] - box.min[1]) / 2000, 1e-12);
  std::vector<Point2> out{s.at(s.begin())};
  // Every span is cut in eight at least, so that a curve meeting its chord midway is seen.
  const std::vector<double>& k = s.knots();
  for (size_t i = size_t(degree); i < control.size(); ++i) {
    if (!(k[i + 1] > k[i])) continue;
    for (int j = 0; j < 8; ++j) {
      const double u0 = k[i] + (k[i + 1] - k[i]) * j / 8,
                   u1 = k[i] + (k[i + 1] - k[i]) * (j + 1) / 8;
      // out.back() is the previous piece's end, so pieces join without repeated points.
      refine(s, u0, out.back(), u1, s.at(u1), tol, 0, out);
    }
  }
  return out;
}

bool hatchFamily(const std::vector<std::vector<Point2>>& loops, double angle, const Point2& base,
                 const Point2& offset, const std::vector<double>& dashes, size_t budget,
                 std::vector<std::array<Point2, 2>>& out) {
  // Only the part of offset across the lines sets their spacing; its part along them shifts where
  // the dashes start on each line.
  const Point2 d{std::cos(angle), std::sin(angle)}, nrm{-d[1], d[0]};
  const double spacing = dot(offset, nrm);
  // Zero or non-finite spacing would give endless lines, so the family is refused.
  if (!(std::fabs(spacing) > 1e-12) || !std::isfinite(spacing)) return false;
  double smin = INFINITY, smax = -INFINITY;
  for (const auto& loop : loops)
    for (const Point2& p : loop) {
      smin = std::min(smin, dot(minus(p, base), nrm));
      smax = std::max(smax, dot(minus(p, base), nrm));
    }
  // Without any points smin stays above smax: nothing to draw, but no failure.
  if (!(smin <= smax)) return true;
  // Spacing 2 with smin -3 and smax 5 gives k0 = -1 and k1 = 2, four lines; a negative spacing
  // reverses them, hence the swap.
  double k0 = std::ceil(smin / spacing), k1 = std::floor(smax / spacing);
  if (k0 > k1) std::swap(k0, k1);
  if (k1 - k0 + 1 > double(budget)) return false;
  const double period = patternLength(dashes);
  const size_t mark = out.size();
  std::vector<double> ts;
  for (double k = k0; k <= k1; ++k) {
    const Point2 o = plus(base, times(offset, k));
    ts.clear();
    for (const auto& loop : loops)
      for (size_t i = 0; i < loop.size(); ++i) {
        const Point2 &a = loop[i], &b = loop[(i + 1) % loop.size()];
        const double sa = dot(minus(a, o), nrm), sb = dot(minus(b, o), nrm);
        // One end strictly positive and the other not: a vertex lying on the line is counted on
        // one edge only. ts holds the crossing's distance along the line from o.
        if ((sa > 0) != (sb > 0))
          ts.push_back(dot(minus(a, o), d) + dot(minus(b, a), d) * sa / (sa - sb));
      }
    std::sort(ts.begin(), ts.end());
    // Even-odd: sorted crossings pair up as entry and exit; an odd last one is dropped.
    for (size_t i = 0; i + 1 < ts.size(); i += 2) {
      const double t0 = ts[i], t1 = ts[i + 1];
      if (!(period > 0)) {
        out.push_back({plus(o, times(d, t0)), plus(o, times(d, t1))});
      } else {
        // Dashes start at a multiple of the period measured from o, so all spans on one line share
        // a phase.
        double pos = std::floor(t0 / period) * period;
        // Negative elements are gaps; zero ones are drawn as segments of no length.
        for (size_t e = 0; pos < t1; e = (e + 1) % dashes.size()) {
          const double len = std::fabs(dashes[e]);
          const double a = std::max(pos, t0), b = std::min(pos + len, t1);
          if (dashes[e] >= 0 && a <= b) out.push_back({plus(o, times(d, a)), plus(o, times(d, b))});
          pos += len;
          if (out.size() - mark > budget) break;
        }
      }
      // Overrunning the budget removes everything this call appended since mark, leaving out as it
      // came.
      if (out.size() - mark > budget) {
        out.resize(mark);
        return false;
      }
    }
  }
  return true;
}

double patternLength(const std::vector<double>& pattern) {
  double sum = 0;
  for (double e : pattern) sum += std::fabs(e);
  // An infinite or NaN sum becomes 0, which both callers treat as a continuous line.
  return std::isfinite(sum) ? sum : 0;
}

std::vector<std::vector<Point2>> dashed(const std::vector<Point2>& points, bool closed,
                                        const std::vector<double>& pattern, size_t budget) {
  const double period = patternLength(pattern);
  std::vector<Point2> path = points;
  if (closed && !path.empty()) path.push_back(path.front());
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i)
    total += std::hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]);
  const bool draws = std::any_of(pattern.begin(), pattern.end(), [](double e) { return e >= 0; });
  // 100 units with a period of 10 and four elements estimates 40 pieces.
  if (!(period > 0) || !draws || path.size() < 2 || total / period * pattern.size() > budget)
    return {path};
  std::vector<std::vector<Point2>> pieces;
  size_t e = 0;
  // Leading zero elements are dots at the start; the loop ends because a positive period
  // guarantees an element with length.
  for (; pattern[e] == 0; e = (e + 1) % pattern.size()) pieces.push_back({path[0]});
  double left = std::fabs(pattern[e]);  // of the current element
  bool on = pattern[e] > 0;
  if (on) pieces.push_back({path[0]});
  for (size_t i = 1; i < path.size(); ++i) {
    Point2 a = path[i - 1];
    const Point2 b = path[i];
    double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    while (len > 0) {
      // The element outlasts this edge: its remainder carries over to the next edge, and a drawn
      // piece extends to b.
      if (left > len) {
        left -= len;
        if (on) pieces.back().push_back(b);
        break;
      }
      // The element ends inside the edge, at distance left along it; the rest of the edge goes to
      // the following elements.
      const Point2 at = plus(a, times(minus(b, a), left / len));
      if (on) pieces.back().push_back(at);
      len -= left;
      a = at;
      // The next element that takes length; dots on the way are drawn where they fall.
      do {
        e = (e + 1) % pattern.size();
        if (pattern[e] == 0) pieces.push_back({a});
      } while (pattern[e] == 0);
      left = std::fabs(pattern[e]);
      on = pattern[e] > 0;
      if (on) pieces.push_back({a});
    }
  }
  return pieces;
}

}  // namespace plot
