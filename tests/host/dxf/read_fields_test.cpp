// Fields of entities as the reader takes them from small drawings written in the test: colour
// numbers, text alignment without its point, and the handle seed against every handle read.
#include <cstdio>
#include <string>

#include "dxf_fixture.h"

using namespace dxftest;

namespace {

// An R2000 drawing with the given header variables and entities, nothing else.
std::string Drawing(const std::string& header, const std::string& entities) {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + header +
         "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

std::string Line(const std::string& handle, const std::string& extra) {
  return "  0\nLINE\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n" + extra +
         "100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
}

TEST(DxfReadFields, ColourNumbersOfEntities) {
  struct Case {
    const char* name;
    std::string tag;  // the colour's group, or nothing
    int color;
  } cases[] = {
      {"by block", " 62\n0\n", 0},
      {"red", " 62\n1\n", 1},
      {"white", " 62\n7\n", 7},
      {"last of the palette", " 62\n255\n", 255},
      {"by layer", " 62\n256\n", 256},
      {"none given: by layer", "", 256},
      {"out of range: by layer", " 62\n257\n", 256},
      {"negative: by layer", " 62\n-5\n", 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto db = dxf::readString(Drawing("", Line("20", c.tag)), "colour.dxf", error);
    ASSERT_TRUE(db) << error;
    const auto lines = entitiesOf<AcDbLine>(*db);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->colorIndex(), c.color);
  }
}

// A text aligned otherwise than left on its baseline stands at its alignment point; without
// one in the file, that point is the insertion point, never the origin.
TEST(DxfReadFields, AlignedTextWithoutItsAlignmentPoint) {
  struct Case {
    const char* name;
    std::string justification;
    AcDb::TextHorzMode horz;
    AcDb::TextVertMode vert;
  } cases[] = {
      {"centred", " 72\n1\n", AcDb::kTextCenter, AcDb::kTextBase},
      {"right", " 72\n2\n", AcDb::kTextRight, AcDb::kTextBase},
      {"top", "100\nAcDbText\n 73\n3\n", AcDb::kTextLeft, AcDb::kTextTop},
      {"middle centre", " 72\n1\n100\nAcDbText\n 73\n2\n", AcDb::kTextCenter, AcDb::kTextVertMid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        "  0\nTEXT\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n12.5\n 20\n-7.0\n"
        " 30\n0.0\n 40\n2.0\n  1\nA1\n" +
        c.justification;
    std::string error;
    auto db = dxf::readString(Drawing("", text), "aligned.dxf", error);
    ASSERT_TRUE(db) << error;
    const auto texts = entitiesOf<AcDbText>(*db);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->horizontalMode(), c.horz);
    EXPECT_EQ(texts[0]->verticalMode(), c.vert);
    EXPECT_EQ(texts[0]->position(), AcGePoint3d(12.5, -7, 0));
    EXPECT_EQ(texts[0]->alignmentPoint(), AcGePoint3d(12.5, -7, 0));
  }
}

// A seed below a handle of a record the database does not model: new objects still get
// handles above every handle of the file, whether the record is kept as an entity of its own
// (a hatch) or only as text (a text style), and whether or not the reader had to make objects
// the file lacks.
TEST(DxfReadFields, NewHandlesAboveAnUnmodelledRecordsHandle) {
  const std::string hatch =
      "  0\nHATCH\n  5\n500\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n  2\nSOLID\n";
  const std::string style =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n  5\n3\n 70\n1\n"
      "  0\nSTYLE\n  5\n600\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n"
      "  2\nSTANDARD\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n2.5\n  3\ntxt\n"
      "  0\nENDTAB\n  0\nENDSEC\n";
  std::string error;
  // A whole drawing (seed 30) whose second text style has the handle 700.
  std::string whole = textOf(*dxf::newDrawing());
  ASSERT_FALSE(whole.empty()) << error;
  const size_t styleAt = whole.find("STYLE\n  5\n14\n");
  ASSERT_NE(styleAt, std::string::npos);
  whole.replace(styleAt, 13, "STYLE\n  5\n700\n");
  ASSERT_NE(whole.find("$HANDSEED\n  5\n30\n"), std::string::npos);

  struct Case {
    const char* name;
    std::string text;
    uint64_t highest;
  } cases[] = {
      {"an entity kept as it was", Drawing("  9\n$HANDSEED\n  5\n21\n", Line("20", "") + hatch),
       0x500},
      {"a table record kept as text", Drawing("  9\n$HANDSEED\n  5\n21\n", Line("20", "")), 0x600},
      {"a whole drawing", whole, 0x700},
  };
  cases[1].text.insert(cases[1].text.find("  0\nSECTION\n  2\nENTITIES"), style);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = dxf::readString(c.text, "seed.dxf", error);
    ASSERT_TRUE(db) << error;
    EXPECT_GT(db->handseed().value(), c.highest);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const AcDbObjectId id =
        addToModelSpace(*db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0)));
    EXPECT_GT(id.handle().value(), c.highest);
    const std::string written = textOf(*db);
    EXPECT_FALSE(written.empty()) << error;
    // The unmodelled record is written back as it was read.
    char handle[16];
    std::snprintf(handle, sizeof handle, "\n%llX\n", static_cast<unsigned long long>(c.highest));
    EXPECT_NE(written.find(handle), std::string::npos);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

// New objects start above the header's seed too, so a drawing saved again keeps its new handles.
TEST(DxfReadFields, NewHandlesAboveTheHeadersSeed) {
  std::string error;
  auto db =
      dxf::readString(Drawing("  9\n$HANDSEED\n  5\n900\n", Line("20", "")), "seed.dxf", error);
  ASSERT_TRUE(db) << error;
  EXPECT_GT(db->handseed().value(), 0x900u);
}

}  // namespace
