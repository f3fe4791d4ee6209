// PLOT: model space as SVG, checked element by element and by an XML parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <arx_db.h>
#include <dxf.h>
#include <plot.h>

namespace {
// Finds model space by name in the block table opened for read, opens it for write, appends the
// entity, then closes the entity, model space and table. None of the status codes are checked.
AcDbObjectId add(AcDbDatabase& db, AcDbEntity* e) {
  AcDbBlockTable* table = nullptr;
  db.getSymbolTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* ms = nullptr;
  table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
  AcDbObjectId id;
  ms->appendAcDbEntity(id, e);
  e->close();
  ms->close();
  table->close();
  return id;
}

bool has(const std::string& svg, const std::string& part) {
  return svg.find(part) != std::string::npos;
}

// Each test gets a fresh drawing as the working database, with layer CS-TBL1 of colour 3 for the
// BYLAYER check.
class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = dxf::newDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbLayerTable* layers = nullptr;
    db->getLayerTable(layers, AcDb::kForWrite);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(u"CS-TBL1");
    rec->setColorIndex(3);
    layers->add(rec);
    rec->close();
    layers->close();
  }
  // Clears the working database so it never points at the drawing that the fixture frees.
  void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  std::unique_ptr<AcDbDatabase> db;
};
}  // namespace

TEST_F(PlotTest, EntitiesColoursAndTheFlippedAxis) {
  // Extents 0..100 x 0..50; the margin is 5% of 100 plus 1, so page x = x + 6, y = 56 - y.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0));
  // The line has no colour of its own, so it is drawn in its layer's colour 3 (green).
  line->setLayer(u"CS-TBL1");
  add(*db, line);
  auto* circle = new AcDbCircle(AcGePoint3d(50, 25, 0), AcGeVector3d::kZAxis, 5);
  circle->setColorIndex(1);
  add(*db, circle);
  // The text holds Korean letters and <, > and &, so the SVG must both keep the Unicode and escape
  // the markup characters.
  auto* text = new AcDbText(AcGePoint3d(20, 10, 0), u"철근 <D13> & L", AcDbObjectId(), 2.5, 0);
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setAlignmentPoint(AcGePoint3d(20, 10, 0));
  add(*db, text);
  // The polyline is closed, so it becomes a polygon. For example, vertex (10,5) maps to page
  // (10+6, 56-5) = (16,51).
  auto* pl = new AcDb2dPolyline;
  for (auto [x, y] : {std::pair{10.0, 5.0}, {0.0, 5.0}, {0.0, 0.0}, {10.0, 0.0}})
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(x, y, 0)));
  pl->makeClosed();
  pl->setColorIndex(2);
  add(*db, pl);
  std::string svg = plot::svgOfModelSpace(*db);
  // Width 100 plus a 6 margin on each side gives 112; height 50 plus 12 gives 62.
  EXPECT_TRUE(has(svg, "viewBox=\"0 0 112 62\"")) << svg;
  EXPECT_TRUE(has(svg, "<line x1=\"6\" y1=\"56\" x2=\"106\" y2=\"6\" stroke=\"#00FF00\"/>"))
      << svg;  // BYLAYER: layer colour 3
  EXPECT_TRUE(has(svg, "<circle cx=\"56\" cy=\"31\" r=\"5\" fill=\"none\" stroke=\"#FF0000\"/>"))
      << svg;
  // The glyphs of a font 100 units tall, mapped so that capitals are 2.5 tall (NanumGothic's
  // capitals are 0.72 of its em): 2.5 / 0.72 / 100 = 0.03472222.
  EXPECT_TRUE(has(svg,
                  "<text transform=\"matrix(0.03472222 0 0 0.03472222 26 46)\" font-size=\"100\" "
                  "text-anchor=\"middle\" fill=\"#000000\">철근 &lt;D13&gt; &amp; L</text>"))
      << svg;
  EXPECT_TRUE(
      has(svg, "<polygon points=\"16,51 6,51 6,56 16,56\" fill=\"none\" stroke=\"#FFFF00\"/>"))
      << svg;
  EXPECT_TRUE(has(svg, "font-family=\"NanumGothic")) << svg;

  std::string path = std::string(KORVANE_BINARY_DIR) + "/tests/host/plot/plot_test." +
                     std::to_string(getpid()) + ".svg",
              error;
  // An empty message means writeSvg succeeded and the file exists for the parser.
  ASSERT_EQ("", plot::writeSvg(*db, path).message());
  // Python's XML parser reads the written file and prints how many text elements in the SVG
  // namespace it found. The command fails if the file is not well-formed XML.
  std::string check =
      "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; r = "
      "E.parse(sys.argv[1]).getroot(); "
      "print(len(r.findall('.//{http://www.w3.org/2000/svg}text')))\" " +
      path;
  FILE* p = popen(check.c_str(), "r");
  char buf[64] = {0};
  ASSERT_NE(nullptr, p);
  ASSERT_NE(nullptr, fgets(buf, sizeof buf, p));
  pclose(p);
  // print adds a newline, so exactly one text element reads back as "1\n".
  EXPECT_EQ(std::string("1\n"), buf);
  std::remove(path.c_str());
}

TEST_F(PlotTest, BlockReferencesWithAttributesAndByBlock) {
  AcDbBlockTable* table = nullptr;
  db->getSymbolTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(u"MARK");
  AcDbObjectId blockId;
  table->add(blockId, block);
  auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  // Colour 0 is BYBLOCK, so the circle takes the reference's colour 5 (blue).
  c->setColorIndex(0);  // BYBLOCK
  block->appendAcDbEntity(c);
  c->close();
  block->close();
  table->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), blockId);
  // Scale 2 turns the block's radius 1 into the r="2" checked below.
  ref->setScaleFactors(AcGeScale3d(2));
  ref->setColorIndex(5);
  auto* attr = new AcDbAttribute(AcGePoint3d(12, 10, 0), u"A3", u"RB_NO");
  attr->setHeight(1);
  ref->appendAttribute(attr);
  auto* hidden = new AcDbAttribute(AcGePoint3d(12, 12, 0), u"SECRET", u"RB_TYP");
  // An invisible attribute must not reach the SVG at all.
  hidden->setInvisible(true);
  ref->appendAttribute(hidden);
  add(*db, ref);
  std::string svg = plot::svgOfModelSpace(*db);
  EXPECT_TRUE(has(svg, "r=\"2\" fill=\"none\" stroke=\"#0000FF\"/>"))
      << svg;  // scaled, colour of the reference
  EXPECT_TRUE(has(svg, ">A3</text>")) << svg;
  EXPECT_FALSE(has(svg, "SECRET")) << svg;
}

TEST(PlotPaletteTest, StandardColourIndex) {
  struct Case {
    int index;
    const char* rgb;
  } cases[] = {{1, "#FF0000"},  {2, "#FFFF00"},  {3, "#00FF00"},   {4, "#00FFFF"},
               {5, "#0000FF"},  {6, "#FF00FF"},  {7, "#000000"},   {8, "#808080"},
               {9, "#C0C0C0"},  {10, "#FF0000"}, {11, "#FF7F7F"},  {12, "#CC0000"},
               {18, "#4C0000"}, {30, "#FF7F00"}, {250, "#333333"}, {255, "#FFFFFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // aciColor maps a colour index to an uppercase "#RRGGBB" string. Indices 7 and 255 are
    // included to check the ends of the range.
    EXPECT_EQ(c.rgb, plot::aciColor(c.index));
  }
}
