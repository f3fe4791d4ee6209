// Curves as chords, and the lines of patterns: what every picture of arcs, ellipses, splines,
// hatches and dashed linetypes needs, in plain 2D geometry.
#pragma once

#include <vector>

#include "scene.h"

namespace plot {

// Chords of at most a 96th of a turn.
inline constexpr int kChordsPerTurn = 96;

// Points of the arc about `c` from angle a0 anticlockwise to a1 (radians), both ends included.
void arcPoints(const Point2& c, double r, double a0, double a1, std::vector<Point2>& out);

// Points of an elliptical arc: `major` is the half major axis from the centre, `ratio` the
// minor to major ratio, p0..p1 the parameters anticlockwise; both ends included.
void ellipsePoints(const Point2& c, const Point2& major, double ratio, double p0, double p1,
                   std::vector<Point2>& out);

// The points strictly between p and q of a polyline edge with this bulge (tan of a quarter of
// its angle; negative clockwise). Nothing for a straight edge.
void bulgePoints(const Point2& p, const Point2& q, double bulge, std::vector<Point2>& out);

// A B-spline (rational when weights are given) of this degree through its knots, sampled finely
// enough that a chord strays from the curve by less than a two-thousandth of the curve's size.
// Knots that do not fit the control points are replaced by a clamped uniform vector.
std::vector<Point2> splinePoints(int degree, std::vector<double> knots,
                                 const std::vector<Point2>& control,
                                 const std::vector<double>& weights);

// One family of a hatch pattern: lines at `angle` through `base`, repeated by `offset`, each
// dashed by `dashes` (empty: continuous), clipped to the loops (even-odd). Appends segments; false
// (and nothing appended) when the family would need more than `budget` segments.
bool hatchFamily(const std::vector<std::vector<Point2>>& loops, double angle, const Point2& base,
                 const Point2& offset, const std::vector<double>& dashes, size_t budget,
                 std::vector<std::array<Point2, 2>>& out);

// The pieces of a polyline that a linetype pattern draws (dots as pieces of one point), starting
// at the pattern's beginning. The pattern is in the units of the points. Returns the polyline
// whole when the pattern draws nothing or would cut it into more than `budget` pieces.
std::vector<std::vector<Point2>> dashed(const std::vector<Point2>& points, bool closed,
                                        const std::vector<double>& pattern, size_t budget);

// The length of one repeat of a pattern.
double patternLength(const std::vector<double>& pattern);

}  // namespace plot
