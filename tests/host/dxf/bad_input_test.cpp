// Bad input is refused with the file and the line, and nothing is loaded.
#include "dxf_fixture.h"

namespace {
// A small valid R2000 drawing to break in various ways.
std::string good() {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  "
         "0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n"
         "  0\nLINE\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n "
         "20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
         "  0\nENDSEC\n  0\nEOF\n";
}

std::string replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  // Aborts if the pattern is missing, so no case can silently test the untouched text.
  if (at == std::string::npos) std::abort();
  return s.replace(at, from.size(), to);
}
}  // namespace

TEST(DxfBadInputTest, GoodBaseReads) {
  std::string error;
  auto db = dxftest::readDrawingText(good(), "good.dxf", error);
  ASSERT_TRUE(db) << error;
  // Proves the base loads, so each refusal below comes from its own edit.
  EXPECT_EQ(1u, dxftest::entitiesOf<AcDbLine>(*db).size());
}

TEST(DxfBadInputTest, RefusedWithFileAndLine) {
  // An empty message means the text must load; otherwise the error must contain the message.
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // the start of the error
  } cases[] = {
      {"empty file", "", "bad.dxf:1: the file has no EOF"},
      {"truncated in an entity", good().substr(0, good().find(" 11\n")),
       "the file ends inside \"LINE\""},
      {"missing EOF", replace(good(), "  0\nEOF\n", ""), "the file has no EOF"},
      {"group code not a number", replace(good(), " 10\n0.0", " 1x\n0.0"),
       "bad.dxf:31: group code is not a number"},
      {"value that does not parse", replace(good(), " 10\n0.0", " 10\nzero"),
       "bad.dxf:32: group 10: not a number"},
      {"infinite value", replace(good(), " 10\n0.0", " 10\ninf"),
       "bad.dxf:32: group 10: not a number"},
      {"handle that does not parse", replace(good(), "  5\n20\n", "  5\nXYZ\n"),
       "bad.dxf:22: group 5: not a handle"},
      {"duplicate handle",
       replace(good(), "  0\nENDSEC\n  0\nEOF",
               "  0\nLINE\n  5\n20\n  8\n0\n  0\nENDSEC\n  0\nEOF"),
       "bad.dxf:43: handle 20 is used twice"},
      {"garbage", "hello world\nthis is no drawing\n", "bad.dxf:1: group code is not a number"},
      {"value line missing at the end", "  0\nSECTION\n  2",
       "bad.dxf:3: group code 2 has no value"},
      {"section without a name", "  0\nSECTION\n  9\nX\n  0\nEOF\n",
       "bad.dxf:3: the SECTION has no name"},
      {"no SECTION", "  0\nLINE\n  0\nEOF\n", "bad.dxf:1: SECTION or EOF expected"},
      {"very long line", replace(good(), "AcDbLine", std::string(70000, 'x')),
       "bad.dxf:30: line longer than"},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22),
       "bad.dxf:1: binary DXF is not supported"},
      {"DWG", std::string("AC1032\0\0\0\0", 10), "bad.dxf:1: this is a DWG file"},
      {"unknown version", replace(good(), "AC1015", "ACAD14"), "bad.dxf:8: unknown $ACADVER"},
      {"newer than R2018", replace(good(), "AC1015", "AC1040"),
       "bad.dxf:8: DXF version AC1040 is newer than R2018"},
      {"polyline without SEQEND",
       replace(
           good(), "  0\nENDSEC\n  0\nEOF",
           "  0\nPOLYLINE\n 70\n0\n  0\nVERTEX\n 10\n0\n 20\n0\n  0\nLINE\n  0\nENDSEC\n  0\nEOF"),
       "bad.dxf:53: \"LINE\" where a VERTEX or the SEQEND of the entity at line 43 was due"},
      {"absurd count",
       replace(good(), "  0\nENDSEC\n  0\nEOF",
               "  0\nLWPOLYLINE\n 90\n999999999999\n 70\n0\n  0\nENDSEC\n  0\nEOF"),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto db = dxftest::readDrawingText(c.text, "bad.dxf", error);
    if (c.message.empty()) {
      EXPECT_TRUE(db) << error;  // a count is never trusted for an allocation: this reads
      continue;
    }
    EXPECT_FALSE(db);
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    // rfind from position 0 checks that the error begins with the file name.
    EXPECT_EQ(0u, error.rfind("bad.dxf:", 0)) << error;
  }
}

TEST(DxfBadInputTest, MissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(dxftest::readDrawing("/nonexistent/plan.dxf", error));
  // A file that cannot be opened gets no line number, only this exact message.
  EXPECT_EQ("/nonexistent/plan.dxf: cannot open the file", error);
}

// However a group code is written, it reads as the number it says or is refused: the common
// right-aligned digits and every other form the number parse takes.
TEST(DxfBadInputTest, GroupCodesReadInEveryFormTheyMayTake) {
  // Each form must read as group code 10, so the start point's x becomes 5.0.
  for (const char* code : {" 10", "10", "+10", "\t10", " 10 ", "010", "0000010", "  +10\t"}) {
    SCOPED_TRACE(std::string("\"") + code + "\"");
    std::string error;
    auto db = dxftest::readDrawingText(replace(good(), " 10\n0.0", std::string(code) + "\n5.0"),
                                       "good.dxf", error);
    ASSERT_TRUE(db) << error;
    const auto lines = dxftest::entitiesOf<AcDbLine>(*db);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->startPoint().x, 5.0);
  }
  for (const char* code : {" 1 0", "10x", "1000000", "- 10", "", "   "}) {
    SCOPED_TRACE(std::string("\"") + code + "\"");
    std::string error;
    EXPECT_FALSE(dxftest::readDrawingText(replace(good(), " 10\n0.0", std::string(code) + "\n5.0"),
                                          "bad.dxf", error));
    EXPECT_NE(error.find("bad.dxf:31: group code"), std::string::npos) << error;
  }
}
