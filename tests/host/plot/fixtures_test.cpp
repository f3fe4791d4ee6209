// One small drawing per kind of entity (tools/make_fixtures.py), plotted: the scene holds the
// entity's marks where a CAD program draws them, and the SVG shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <arx_db.h>
#include <dxf.h>
#include <plot.h>
#include <scene.h>

namespace {

std::unique_ptr<AcDbDatabase> open(const std::string& name) {
  auto db = dxf::readFile(std::string(KORVANE_TEST_DIR) + "/fixtures/" + name + ".dxf");
  EXPECT_TRUE(db) << db.message();
  return db ? std::move(db).value() : nullptr;
}

template <class T>
std::vector<T> all(const plot::Scene& scene) {
  std::vector<T> out;
  for (const plot::Item& item : scene.items)
    if (auto* x = std::get_if<T>(&item)) out.push_back(*x);
  return out;
}

bool near(const plot::Point2& a, const plot::Point2& b, double tol = 1e-6) {
  return std::hypot(a[0] - b[0], a[1] - b[1]) <= tol;
}

size_t count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

double radiusAbout(const std::vector<plot::Point2>& pts, const plot::Point2& c, double& spread) {
  double lo = INFINITY, hi = 0;
  for (const auto& p : pts) {
    const double r = std::hypot(p[0] - c[0], p[1] - c[1]);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  spread = hi - lo;
  return hi;
}

struct Case {
  const char* fixture;
  std::vector<std::string> svgHas, svgLacks;
  std::function<void(const plot::Scene&)> check;
};

TEST(PlotFixtures, EveryKindOfEntityIsDrawn) {
  const Case cases[] = {
      {"arc",
       {"<polyline"},
       {},
       [](const plot::Scene& s) {
         auto strokes = all<plot::Stroke>(s);
         ASSERT_EQ(2u, strokes.size());
         // A quarter turn from 0 to 90 degrees about (10,10), radius 5.
         EXPECT_TRUE(near(strokes[0].points.front(), {15, 10}));
         EXPECT_TRUE(near(strokes[0].points.back(), {10, 15}));
         double spread;
         EXPECT_NEAR(5, radiusAbout(strokes[0].points, {10, 10}, spread), 1e-9);
         EXPECT_LT(spread, 1e-9);
         // From 270 through 0 to 90: the right half, never left of the centre.
         for (const auto& p : strokes[1].points) EXPECT_GE(p[0], 30 - 1e-9);
         EXPECT_TRUE(near(strokes[1].points.front(), {30, 5}));
       }},
      {"ellipse",
       {"<polygon", "<polyline"},
       {},
       [](const plot::Scene& s) {
         auto strokes = all<plot::Stroke>(s);
         ASSERT_EQ(2u, strokes.size());
         EXPECT_TRUE(strokes[0].closed);
         plot::Box box;
         for (const auto& p : strokes[0].points) box.add(p);
         EXPECT_NEAR(2, box.min[0], 1e-3);
         EXPECT_NEAR(18, box.max[0], 1e-3);
         EXPECT_NEAR(6, box.min[1], 1e-2);
         EXPECT_NEAR(14, box.max[1], 1e-2);
         // Half of an ellipse standing upright: from its top (major axis) to its bottom.
         EXPECT_FALSE(strokes[1].closed);
         EXPECT_TRUE(near(strokes[1].points.front(), {30, 16}));
         EXPECT_TRUE(near(strokes[1].points.back(), {30, 4}));
       }},
      {"spline",
       {"<polyline"},
       {},
       [](const plot::Scene& s) {
         auto strokes = all<plot::Stroke>(s);
         ASSERT_EQ(1u, strokes.size());
         // A clamped spline starts and ends on its end control points, and is smooth.
         EXPECT_TRUE(near(strokes[0].points.front(), {0, 0}));
         EXPECT_TRUE(near(strokes[0].points.back(), {40, 0}));
         EXPECT_GT(strokes[0].points.size(), 30u);
       }},
      {"hatch_solid",
       {"fill-rule=\"evenodd\"", "fill=\"#FF0000\""},
       {},
       [](const plot::Scene& s) {
         auto fills = all<plot::Fill>(s);
         ASSERT_EQ(1u, fills.size());
         ASSERT_EQ(2u, fills[0].loops.size());  // the outline and its hole
         EXPECT_EQ(1, fills[0].pen.color);
       }},
      {"hatch_pattern",
       {"<line"},
       {},
       [](const plot::Scene& s) {
         auto lines = all<plot::Segment>(s);
         EXPECT_GT(lines.size(), 5u);
         // ANSI31: lines at 45 degrees, inside the outline (30 wide, 20 tall and a half circle).
         for (const auto& l : lines) {
           EXPECT_NEAR(l.to[1] - l.from[1], l.to[0] - l.from[0], 1e-6);
           for (const auto& p : {l.from, l.to}) {
             EXPECT_GE(p[0], -1e-6);
             EXPECT_LE(p[0], 30 + 1e-6);
             EXPECT_GE(p[1], -1e-6);
             EXPECT_LE(p[1], 30 + 1e-6);
           }
           EXPECT_EQ(3, l.pen.color);
         }
         EXPECT_EQ(1u, all<plot::Stroke>(s).size());  // the boundary
       }},
      {"solid",
       {"<path", "fill=\"#0000FF\""},
       {},
       [](const plot::Scene& s) {
         auto fills = all<plot::Fill>(s);
         ASSERT_EQ(1u, fills.size());
         ASSERT_EQ(1u, fills[0].loops.size());
         // Corners 1, 2, 4, 3: a rectangle, not a bow tie.
         const auto& loop = fills[0].loops[0];
         ASSERT_EQ(4u, loop.size());
         EXPECT_TRUE(near(loop[2], {20, 10}));
         EXPECT_TRUE(near(loop[3], {0, 10}));
       }},
      {"point",
       {"stroke=\"none\"/>"},
       {},
       [](const plot::Scene& s) {
         auto dots = all<plot::Dot>(s);
         ASSERT_EQ(2u, dots.size());
         EXPECT_TRUE(near(dots[1].at, {25, 15}));
       }},
      {"bulge",
       {"<polyline"},
       {},
       [](const plot::Scene& s) {
         auto strokes = all<plot::Stroke>(s);
         ASSERT_EQ(2u, strokes.size());
         // The half turn of the U: points on a circle of radius 5 about (5,0) and (25,0),
         // reaching down to y = -5 (a chord would stay at y = 0).
         for (int i = 0; i < 2; ++i) {
           SCOPED_TRACE(i);
           double lowest = 0;
           for (const auto& p : strokes[i].points) lowest = std::min(lowest, p[1]);
           EXPECT_NEAR(-5, lowest, 1e-3);
           EXPECT_GT(strokes[i].points.size(), 10u);
         }
       }},
      {"dimension",
       {">30</text>"},
       {},
       [](const plot::Scene& s) {
         EXPECT_GE(all<plot::Segment>(s).size(), 4u);  // the line, extension and dimension lines
         EXPECT_EQ(2u, all<plot::Fill>(s).size());     // the arrows
       }},
      {"linetypes",
       {"stroke-dasharray"},
       {},
       [](const plot::Scene& s) {
         auto lines = all<plot::Segment>(s);
         ASSERT_EQ(5u, lines.size());
         // $LTSCALE 2; DASHED is 1.27 dash, 0.254 gap.
         EXPECT_TRUE(lines[0].pen.dashes.empty());
         ASSERT_EQ(2u, lines[1].pen.dashes.size());
         EXPECT_NEAR(2.54, lines[1].pen.dashes[0], 1e-12);
         EXPECT_NEAR(-0.508, lines[1].pen.dashes[1], 1e-12);
         // The line's own linetype scale halves it.
         ASSERT_EQ(2u, lines[2].pen.dashes.size());
         EXPECT_NEAR(1.27, lines[2].pen.dashes[0], 1e-12);
         // BYLAYER: DASHDOT of its layer, with its dot.
         ASSERT_EQ(4u, lines[3].pen.dashes.size());
         EXPECT_EQ(0, lines[3].pen.dashes[2]);
         EXPECT_EQ(2, lines[3].pen.color);
         // BYBLOCK: the reference's CENTER.
         EXPECT_EQ(4u, lines[4].pen.dashes.size());
         EXPECT_NEAR(6.35, lines[4].pen.dashes[0], 1e-9);
       }},
      {"text_codes",
       {">Ø13<", ">45° ±0.5 100%<", ">Rebar<", ">D13 @200<"},
       {"%%", "\\", "Arial", "{"},
       [](const plot::Scene& s) {
         auto labels = all<plot::Label>(s);
         ASSERT_EQ(4u, labels.size());
         // \P: a new line below the first, 5/3 of the height further down.
         EXPECT_NEAR(labels[2].at[1] - 2.5 * 5 / 3, labels[3].at[1], 1e-9);
       }},
      {"layers",
       {"<line"},
       {"FROZEN", "<circle", "<polyline"},
       [](const plot::Scene& s) {
         // The line on SHOWN, and of the reference on the layer that is off only the line of
         // its block on SHOWN: the one on layer 0 takes the reference's layer and hides.
         auto lines = all<plot::Segment>(s);
         ASSERT_EQ(2u, lines.size());
         EXPECT_TRUE(near(lines[1].from, {50, 5}));
         EXPECT_EQ(2u, s.items.size());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto db = open(c.fixture);
    ASSERT_TRUE(db);
    const plot::Scene scene = plot::sceneOfModelSpace(*db);
    EXPECT_TRUE(scene.error.empty()) << scene.error;
    c.check(scene);
    const std::string svg = plot::svgOfModelSpace(*db);
    for (const auto& part : c.svgHas) EXPECT_NE(std::string::npos, svg.find(part)) << part;
    for (const auto& part : c.svgLacks) EXPECT_EQ(std::string::npos, svg.find(part)) << part;
  }
}

// A dashed line and a continuous one differ in the SVG by their dash array alone.
TEST(PlotFixtures, DashedAndContinuousLinesDiffer) {
  auto db = open("linetypes");
  ASSERT_TRUE(db);
  const std::string svg = plot::svgOfModelSpace(*db);
  EXPECT_EQ(1u, count(svg, "<line x1=\"6\" y1=\"46\" x2=\"106\" y2=\"46\" stroke=\"#000000\"/>"));
  EXPECT_EQ(1u, count(svg, "y2=\"36\" stroke=\"#000000\" stroke-dasharray=\"2.54,0.508\"/>"));
  // Dash, gap, dot, gap: the dot is a dash of no length.
  EXPECT_EQ(1u, count(svg, "stroke-dasharray=\"5.08,1.016,0,1.016\""));
}

}  // namespace
