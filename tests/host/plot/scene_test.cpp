// The parts of the scene: text codes, curves and dashes, the index of what a view shows, and
// the bound on nested blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include <arx_db.h>
#include <curves.h>
#include <dxf.h>
#include <plot.h>
#include <scene.h>
#include <scene_index.h>
#include <text_codes.h>

namespace {

TEST(TextCodes, SingleLineCodesBecomeTheirSigns) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"%%c13", u"Ø13"},   {u"%%C13", u"Ø13"},     {u"45%%d", u"45°"},
      {u"%%p0.5", u"±0.5"}, {u"100%%%", u"100%"},   {u"%%uUNDER%%u", u"UNDER"},
      {u"%%065", u"A"},     {u"50%", u"50%"},       {u"%%", u"%%"},
      {u"%%z", u"%%z"},     {u"D13 %%c", u"D13 Ø"}, {u"%%%%c", u"%%c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
    EXPECT_EQ(c.out, plot::shownText(c.in));
  }
}

TEST(TextCodes, MultiLineTextsShowTheirWords) {
  using Lines = std::vector<std::u16string>;
  const struct {
    std::u16string in;
    Lines out;
  } cases[] = {
      {u"plain", {u"plain"}},
      {u"one\\Ptwo", {u"one", u"two"}},
      {u"{\\fArial|b1|i0|c0|p34;Bold} text", {u"Bold text"}},
      {u"\\H2.5x;\\W0.8;\\Q15;\\T1.1;\\A1;\\C1;narrow", {u"narrow"}},
      {u"\\Lunder\\l \\Oover\\o", {u"under over"}},
      {u"a\\~b", {u"a b"}},
      {u"back\\\\slash \\{braces\\}", {u"back\\slash {braces}"}},
      {u"\\S1^2; inch", {u"1/2 inch"}},
      {u"%%c13\\P@200", {u"Ø13", u"@200"}},
      {u"\\U+00B0C", {u"°C"}},
      {u"\\pxqc;centred", {u"centred"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
    EXPECT_EQ(c.out, plot::mtextLines(c.in));
  }
}

TEST(Curves, DashedCutsAPolylineByItsPattern) {
  using plot::Point2;
  const std::vector<Point2> line{{0, 0}, {10, 0}};
  // Dash 2, gap 1: pieces start every 3.
  auto pieces = plot::dashed(line, false, {2, -1}, 1000);
  ASSERT_EQ(4u, pieces.size());
  EXPECT_EQ((std::vector<Point2>{{3, 0}, {5, 0}}), pieces[1]);
  EXPECT_EQ((std::vector<Point2>{{9, 0}, {10, 0}}), pieces[3]);
  // Around a corner the dash goes on.
  auto corner = plot::dashed({{0, 0}, {1, 0}, {1, 5}}, false, {2, -10}, 1000);
  ASSERT_EQ(1u, corner.size());
  EXPECT_EQ((std::vector<Point2>{{0, 0}, {1, 0}, {1, 1}}), corner[0]);
  // Dots are pieces of one point, the last on the line's end.
  auto dots = plot::dashed(line, false, {0, -2.5}, 1000);
  ASSERT_EQ(5u, dots.size());
  EXPECT_EQ(1u, dots[2].size());
  EXPECT_EQ((Point2{5, 0}), dots[2][0]);
  // Too many pieces, or a pattern that draws nothing: the line whole.
  EXPECT_EQ(1u, plot::dashed(line, false, {0.001, -0.001}, 1000).size());
  EXPECT_EQ(1u, plot::dashed(line, false, {-1}, 1000).size());
}

TEST(Curves, HatchLinesStayInsideTheirLoopsAndAroundHoles) {
  using plot::Point2;
  const std::vector<std::vector<Point2>> loops{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                               {{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
  std::vector<std::array<Point2, 2>> out;
  // Horizontal lines one apart through (0, 0.5).
  ASSERT_TRUE(plot::hatchFamily(loops, 0, {0, 0.5}, {0, 1}, {}, 1000, out));
  size_t split = 0;
  for (const auto& s : out) {
    EXPECT_GE(s[0][0], 0);
    EXPECT_LE(s[1][0], 10);
    if (s[0][1] > 4 && s[0][1] < 6) ++split;
  }
  EXPECT_EQ(12u, out.size());  // ten lines, two of them cut by the hole
  EXPECT_EQ(4u, split);
  // Past the budget: nothing, and false.
  out.clear();
  EXPECT_FALSE(plot::hatchFamily(loops, 0, {0, 0}, {0, 0.001}, {}, 100, out));
  EXPECT_TRUE(out.empty());
}

TEST(Curves, ArcsAndSplines) {
  std::vector<plot::Point2> arc;
  plot::arcPoints({0, 0}, 2, M_PI / 2, 0, arc);  // anticlockwise from 90 to 0 degrees: 3/4 turn
  EXPECT_NEAR(0, arc.front()[0], 1e-12);
  EXPECT_NEAR(2, arc.back()[0], 1e-12);
  double lowest = 0;
  for (const auto& p : arc) lowest = std::min(lowest, p[1]);
  EXPECT_NEAR(-2, lowest, 1e-2);
  // Knots that do not fit are replaced: the spline still runs from end to end.
  auto s = plot::splinePoints(3, {0, 1}, {{0, 0}, {1, 1}, {2, -1}, {3, 0}}, {});
  EXPECT_NEAR(0, s.front()[0], 1e-12);
  EXPECT_NEAR(3, s.back()[0], 1e-12);
  // Degree one: the control polygon itself.
  auto straight = plot::splinePoints(1, {}, {{0, 0}, {1, 1}, {2, 0}}, {});
  bool throughMiddle = false;
  for (const auto& p : straight) throughMiddle |= std::hypot(p[0] - 1, p[1] - 1) < 1e-9;
  EXPECT_TRUE(throughMiddle);
}

// The index finds exactly what a walk over every item finds, in drawing order.
TEST(SceneIndexTest, QueryMatchesAWalkOverEveryItem) {
  plot::Scene scene;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0, 1000), size(0, 20);
  for (int i = 0; i < 5000; ++i) {
    const double x = at(rng), y = at(rng);
    if (i % 50 == 0)
      scene.items.push_back(plot::Dot{{x, y}, {}});
    else if (i % 3 == 0)
      scene.items.push_back(plot::Circle{{x, y}, size(rng) / 2, {}});
    else
      scene.items.push_back(plot::Segment{{x, y}, {x + size(rng), y + size(rng)}, {}});
  }
  const plot::SceneIndex index(scene);
  for (int q = 0; q < 50; ++q) {
    plot::Box window;
    window.add({at(rng), at(rng)});
    window.add({at(rng), at(rng)});
    const double minSize = q % 2 ? 0 : size(rng) / 2;
    std::vector<size_t> expected;
    for (size_t i = 0; i < scene.items.size(); ++i) {
      const plot::Box b = plot::boxOf(scene.items[i]);
      const bool meets = b.min[0] <= window.max[0] && window.min[0] <= b.max[0] &&
                         b.min[1] <= window.max[1] && window.min[1] <= b.max[1];
      const bool dot = std::holds_alternative<plot::Dot>(scene.items[i]);
      if (meets && (dot || std::max(b.max[0] - b.min[0], b.max[1] - b.min[1]) >= minSize))
        expected.push_back(i);
    }
    SCOPED_TRACE(q);
    EXPECT_EQ(expected, index.query(window, minSize));
  }
}

class SceneDb : public ::testing::Test {
 protected:
  void SetUp() override {
    db = dxf::newDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
  }
  void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  AcDbObjectId append(AcDbObjectId btrId, AcDbEntity* e) {
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(btr, btrId, AcDb::kForWrite));
    AcDbObjectId id;
    btr->appendAcDbEntity(id, e);
    e->close();
    btr->close();
    return id;
  }
  AcDbObjectId newBlock(const char16_t* name) {
    AcDbBlockTable* table = nullptr;
    db->getSymbolTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    AcDbObjectId id;
    table->add(id, block);
    block->close();
    table->close();
    return id;
  }
  std::unique_ptr<AcDbDatabase> db;
};

// Ten references to a block of ten references ... to a line: 10^6 lines from a small file.
TEST_F(SceneDb, NestedBlocksStopAtTheLimitWithAMessage) {
  AcDbObjectId inner = newBlock(u"B0");
  append(inner, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  for (int level = 1; level <= 6; ++level) {
    const std::u16string name = u"B" + std::u16string(1, char16_t(u'0' + level));
    AcDbObjectId outer = newBlock(name.c_str());
    for (int i = 0; i < 10; ++i)
      append(outer, new AcDbBlockReference(AcGePoint3d(i, level, 0), inner));
    inner = outer;
  }
  append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  const plot::Scene cut = plot::sceneOfModelSpace(*db, 5000);
  EXPECT_EQ("nested blocks expand to more than 5000 entities", cut.error);
  EXPECT_LE(cut.items.size(), 2500u);  // entities reached and marks made, both counted
  const plot::Scene whole = plot::sceneOfModelSpace(*db);
  EXPECT_EQ("", whole.error);
  EXPECT_EQ(1'000'000u, whole.items.size());
  // PLOT refuses a picture it could not make whole, and writes nothing.
  const std::string path = std::string(KORVANE_BINARY_DIR) + "/tests/host/plot/nested." +
                           std::to_string(getpid()) + ".svg";
  cadhost::Status plotted = plot::writeSvg(*db, path, 5000);
  EXPECT_FALSE(plotted);
  EXPECT_NE(std::string::npos, plotted.message().find("nested blocks")) << plotted.message();
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(SceneDb, LayersThatAreOffOrFrozenAreHidden) {
  AcDbLayerTable* layers = nullptr;
  db->getLayerTable(layers, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(u"HIDDEN");
  rec->setIsOff(true);
  layers->add(rec);
  rec->close();
  rec = new AcDbLayerTableRecord;
  rec->setName(u"FROZEN");
  rec->setIsFrozen(true);
  layers->add(rec);
  rec->close();
  layers->close();
  auto* frozen = new AcDbText(AcGePoint3d(50, 50, 0), u"COLD", AcDbObjectId(), 2, 0);
  frozen->setLayer(u"FROZEN");
  append(db->modelSpaceId(), frozen);
  auto* shown = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  append(db->modelSpaceId(), shown);
  auto* hidden = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3);
  hidden->setLayer(u"HIDDEN");
  append(db->modelSpaceId(), hidden);
  const plot::Scene scene = plot::sceneOfModelSpace(*db);
  ASSERT_EQ(1u, scene.items.size());
  EXPECT_TRUE(std::holds_alternative<plot::Segment>(scene.items[0]));
  // The page is the extents of what is drawn: the hidden circle does not widen it.
  EXPECT_EQ((plot::Point2{1, 0}), scene.max);
}

// A text's axes carry rotation, width factor and slant, and a block's uneven scale and turn.
TEST_F(SceneDb, TextAxesFollowTheTextAndItsBlock) {
  AcDbObjectId block = newBlock(u"T");
  auto* t = new AcDbText(AcGePoint3d(0, 0, 0), u"AB", AcDbObjectId(), 2, 0);
  t->setWidthFactor(0.5);
  append(block, t);
  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 0, 0), block);
  ref->setScaleFactors(AcGeScale3d(3, 1, 1));
  ref->setRotation(M_PI / 2);
  append(db->modelSpaceId(), ref);
  const plot::Scene scene = plot::sceneOfModelSpace(*db);
  ASSERT_EQ(1u, scene.items.size());
  const auto& l = std::get<plot::Label>(scene.items[0]);
  // Along the baseline: 2 * 0.5 * 3 = 3, turned to point up; up: 2, turned to point left.
  EXPECT_NEAR(0, l.xAxis[0], 1e-12);
  EXPECT_NEAR(3, l.xAxis[1], 1e-12);
  EXPECT_NEAR(-2, l.yAxis[0], 1e-12);
  EXPECT_NEAR(0, l.yAxis[1], 1e-12);
  EXPECT_NEAR(10, l.at[0], 1e-12);
}

}  // namespace
