// The outline of an entity in world coordinates, as selection sees it: segments, circle curves,
// filled quadrilaterals (text boxes) and points.
#pragma once

#include <vector>

#include "db_spatial.h"
#include "dbents.h"
#include "dbexpansion.h"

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
  // What the builder does with each piece: keep it, or only widen the bounds, or only test it
  // against `window` (stopping at the first piece that meets it). The last two take no memory
  // however far nested blocks expand.
  enum Mode { kKeep, kBoundsOnly, kCrossesOnly };

  explicit Shape(Mode mode = kKeep, ExpansionBudget* budget = nullptr, const Box& window = Box())
      : mode(mode), budget(budget), window(window) {}

  std::vector<Seg> segs;
  std::vector<Circ> circles;
  std::vector<Quad> quads;
  std::vector<std::pair<double, double>> points;

  Box bounds() const { return box; }
  // True when some part of the outline lies inside the window or meets its border (kKeep).
  bool crosses(const Box& window) const;
  // kCrossesOnly: a piece met the window.
  bool hit() const { return m_hit; }
  // Nothing more to learn: the window was met, or the budget is spent.
  bool done() const { return m_hit || (budget && budget->exhausted()); }
  // Takes one unit of the budget for an entity reached; false when it is spent.
  bool spend() { return !budget || budget->spend(); }

  void add(const Seg& s);
  void add(const Circ& c);
  void add(const Quad& q);
  void addPoint(double x, double y);

  const Mode mode;
  ExpansionBudget* const budget;
  const Box window;

 private:
  Box box;
  bool m_hit = false;
};

// Appends the entity's outline under the transform (block references recurse into their block).
// Every entity reached and every piece made spends one unit of the shape's budget; once it is
// spent the outline is incomplete and the caller must not use it.
void buildShape(const AcDbEntity& entity, Shape& out, const Xform& xf = Xform(), int depth = 0);

// The corners of a single-line text's box (the rule is written at the implementation).
Shape::Quad textBox(const AcDbText& text);

}  // namespace arxdb
