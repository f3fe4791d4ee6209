// The outline of an entity in world coordinates, as selection sees it: segments, circle curves,
// filled quadrilaterals (text boxes) and points.
#pragma once

#include <vector>

#include "db_spatial.h"
#include "dbents.h"

namespace arxdb {

// x' = a x + b y + tx, y' = c x + d y + ty
struct Xform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + b * y + tx;
    oy = c * x + d * y + ty;
  }
  Xform then(const Xform& outer) const;  // this first, then outer
  // Rotation and uniform scale only (circles stay circles); the scale in `scale`.
  bool isSimilarity(double& scale) const;
};

struct Shape {
  struct Seg {
    double x1, y1, x2, y2;
  };
  struct Circ {
    double cx, cy, r;
  };
  struct Quad {
    double x[4], y[4];
  };
  std::vector<Seg> segs;
  std::vector<Circ> circles;
  std::vector<Quad> quads;
  std::vector<std::pair<double, double>> points;

  Box bounds() const;
  // True when some part of the outline lies inside the window or meets its border.
  bool crosses(const Box& window) const;
};

// Appends the entity's outline under the transform (block references recurse into their block).
void buildShape(const AcDbEntity& entity, Shape& out, const Xform& xf = Xform(), int depth = 0);

// The corners of a single-line text's box (the rule is written at the implementation).
Shape::Quad textBox(const AcDbText& text);

}  // namespace arxdb
