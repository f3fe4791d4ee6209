// Hostile and unusual files: each is read whole or refused with the file and the line, without
// taking more than the file's size in memory or time.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "dxf_fixture.h"

using namespace dxftest;

namespace {

// Group codes and values, one a line.
std::string lines(std::initializer_list<const char*> parts) {
  // Each part becomes one line. A part's line number in the file is its position counted from one;
  // for example, lines({"0", "EOF"}) fills two lines.
  std::string out;
  for (const char* p : parts) out += std::string(p) + "\n";
  return out;
}

std::string header(const char* version = "AC1015", const char* extra = "") {
  return lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", version}) + extra +
         lines({"0", "ENDSEC"});
}

// Four lines come before the body and two after it. Refusal tests use this count to find the line
// numbers they expect.
std::string section(const char* name, const std::string& body) {
  return lines({"0", "SECTION", "2", name}) + body + lines({"0", "ENDSEC"});
}

std::string eof() { return lines({"0", "EOF"}); }

// Fourteen lines, with the handle on the fourth and the end point (1,1) on the last four.
std::string line(const char* handle, const char* layer = "0") {
  return lines({"0", "LINE", "5", handle, "8", layer, "10", "0", "20", "0", "11", "1", "21", "1"});
}

// Fourteen lines before the entities and four after. The name is given in both group 2 and group
// 3.
std::string block(const char* name, const std::string& entities) {
  return lines({"0", "BLOCK", "8", "0", "2", name, "70", "0", "10", "0", "20", "0", "3", name}) +
         entities + lines({"0", "ENDBLK", "8", "0"});
}

// Ten lines and no handle. `x` places copies of the same insert at different points.
std::string insert(const char* name, const char* x = "0") {
  return lines({"0", "INSERT", "8", "0", "2", name, "10", x, "20", "0"});
}

struct Refusal {
  const char* what;
  std::string text;
  std::string message;  // the whole message after "bad.dxf:"
};

// Each case is read as "bad.dxf", and the whole error text is compared: file name, line and
// wording must all match.
void expectRefused(const std::vector<Refusal>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(readDrawingText(c.text, "bad.dxf", error));
    EXPECT_EQ("bad.dxf:" + c.message, error);
  }
}

}  // namespace

TEST(DxfHostileInputTest, CommentsAreDroppedWhereverTheyStand) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"first line, as LibreCAD writes",
       lines({"999", "dxfrw 0.6.3"}) + header() + section("ENTITIES", line("20")) + eof()},
      {"between sections",
       header() + lines({"999", "between"}) + section("ENTITIES", line("20")) + eof()},
      {"in the header",
       header("AC1015", lines({"999", "in the header", "9", "$CLAYER", "8", "0"}).c_str()) +
           section("ENTITIES", line("20")) + eof()},
      {"inside an entity",
       header() +
           section("ENTITIES", lines({"0", "LINE", "5", "20", "999", "inside", "8", "0", "10", "0",
                                      "20", "0", "11", "1", "21", "1"})) +
           eof()},
      {"before EOF, with CRLF line ends",
       header() + section("ENTITIES", line("20")) + "999\r\nlast words\r\n" + eof()},
  };
  // The comment must vanish wherever it stands. The single line keeps its end point (1,1), and
  // nothing written contains "999", because the line's handle is 20.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto db = readDrawingText(c.text, "commented.dxf", error);
    ASSERT_TRUE(db) << error;
    auto found = entitiesOf<AcDbLine>(*db);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(AcGePoint3d(1, 1, 0), found[0]->endPoint());
    std::string out = textOf(*db);
    EXPECT_EQ(std::string::npos, out.find("999")) << out;
  }
}

TEST(DxfHostileInputTest, LinesAfterACommentAreNamedAsInTheFile) {
  std::string text = lines({"999", "one", "999", "two"}) + header() +
                     section("ENTITIES", lines({"0", "LINE", "8", "0", "10", "x"})) + eof();
  std::string error;
  EXPECT_FALSE(readDrawingText(text, "bad.dxf", error));
  EXPECT_EQ("bad.dxf:24: group 10: not a number: \"x\"", error);
}

// A 999 in a value line, such as a handle, is data. Only 999 in a group-code line, even padded
// with spaces or ending in CRLF, starts a comment.
TEST(DxfHostileInputTest, AValueOf999IsNoComment) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // after "bad.dxf:"
  } cases[] = {
      {"a comment after a handle 999",
       header() +
           section("ENTITIES",
                   line("999") + lines({"999", "late", "0", "LINE", "8", "0", "10", "x"})) +
           eof(),
       "36: group 10: not a number: \"x\""},
      {"a comment in spaces, with CRLF, after a handle 999",
       header() +
           section("ENTITIES", line("999") + "  999  \r\nlate\r\n" +
                                   lines({"0", "LINE", "8", "0", "10", "x"})) +
           eof(),
       "36: group 10: not a number: \"x\""},
      {"no comment at all",
       header() + section("ENTITIES", line("999") + lines({"0", "LINE", "8", "0", "10", "x"})) +
           eof(),
       "34: group 10: not a number: \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(readDrawingText(c.text, "bad.dxf", error));
    EXPECT_EQ("bad.dxf:" + c.message, error);
  }
  // A drawing that reads: the comment text "late" is dropped, while the handle 999 is written back
  // as a value of its own.
  std::string text = header() + section("ENTITIES", line("999") + lines({"999", "late"})) + eof();
  std::string error;
  auto db = readDrawingText(text, "commented.dxf", error);
  ASSERT_TRUE(db) << error;
  std::string out = textOf(*db);
  EXPECT_EQ(std::string::npos, out.find("late")) << out;
  EXPECT_NE(std::string::npos, out.find("\n999\n")) << out;
}

TEST(DxfHostileInputTest, WhatIsNoDrawingFileIsRefusedBeforeReading) {
  std::string dir = scratchDir();
  std::string fifo = dir + "/pipe.dxf";
  // A FIFO would block a reader that opened it, so the refusal has to come from the file's type
  // alone.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // A sparse file: its size costs no disk, and the reader must not allocate it.
  std::string huge = dir + "/huge.dxf";
  { std::ofstream(huge) << "  0\n"; }
  // The new size is 2^32 + 16 = 4,294,967,312 bytes, just past 4 GB (2^32). The refusal has to
  // come from the size, not from reading.
  ASSERT_EQ(0, truncate(huge.c_str(), (off_t{1} << 32) + 16));
  struct Case {
    const char* what;
    std::string path;
    std::string message;
  } cases[] = {
      {"a directory", dir, dir + ": is a directory"},
      {"a FIFO", fifo, fifo + ": is not a regular file"},
      {"over 4 GB", huge, huge + ": the file is larger than 4 GB"},
  };
  // These refusals come before any line is read, so each message has the path but no line number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(readDrawing(c.path, error));
    EXPECT_EQ(c.message, error);
  }
}

TEST(DxfHostileInputTest, AnOverlongLineIsRefusedWithItsNumber) {
  std::vector<Refusal> cases = {
      {"last line, no line end", header() + "  0\n" + std::string(5 << 20, 'x'),
       "12: line longer than 65536 characters"},
      {"a value", header() + lines({"  0", "SECTION", "2"}) + std::string(70000, 'E') + "\n",
       "14: line longer than 65536 characters"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, AHandleGivenTwiceIsRefused) {
  std::string ltype = lines({"0", "TABLE", "2", "LTYPE", "5", "5",  "0", "LTYPE", "5", "14",
                             "2", "A",     "0", "LTYPE", "5", "14", "2", "B",     "0", "ENDTAB"});
  std::string dimstyle = lines({"0", "TABLE", "2", "DIMSTYLE", "5", "A", "0", "DIMSTYLE", "105",
                                "20", "2", "S", "0", "ENDTAB"});
  std::string polyline =
      lines({"0", "POLYLINE", "5",  "30", "8",  "0", "70", "8",      "0", "VERTEX", "5", "20",
             "8", "0",        "10", "0",  "20", "0", "0",  "SEQEND", "5", "32",     "8", "0"});
  std::vector<Refusal> cases = {
      {"two line types", header() + section("TABLES", ltype) + eof(),
       "29: handle 14 is used twice"},
      {"a dimension style and a line",
       header() + section("TABLES", dimstyle) + section("ENTITIES", line("20")) + eof(),
       "37: handle 20 is used twice"},
      {"a vertex of a 3D polyline and a line",
       header() + section("ENTITIES", polyline + line("20")) + eof(),
       "41: handle 20 is used twice"},
      {"a block and a line",
       header() +
           section("BLOCKS", lines({"0", "BLOCK", "5", "1F", "8", "0", "2", "B", "70", "0", "10",
                                    "0", "20", "0", "0", "ENDBLK", "8", "0"})) +
           section("ENTITIES", line("1F")) + eof(),
       "41: handle 1F is used twice"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, AHandleGivenTwiceOutOfOrderIsRefusedWhereItComesAgain) {
  // Line types are not kept as objects: only the check of every handle at the end sees these.
  auto lineTypes = [](std::initializer_list<const char*> handles) {
    std::string body = lines({"0", "TABLE", "2", "LTYPE", "5", "A"});
    for (const char* h : handles) body += lines({"0", "LTYPE", "5", h, "2", "N"});
    return header() + section("TABLES", body + lines({"0", "ENDTAB"})) + eof();
  };
  std::vector<Refusal> cases = {
      {"handles close together", lineTypes({"3", "2", "2", "3"}), "35: handle 2 is used twice"},
      {"handles far apart", lineTypes({"FFFFF", "1", "1", "FFFFF"}), "35: handle 1 is used twice"},
      {"the larger handle first", lineTypes({"3", "1", "3", "1"}), "35: handle 3 is used twice"},
      {"far apart, the larger first", lineTypes({"FFFFF", "1", "FFFFF", "1"}),
       "35: handle FFFFF is used twice"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, TheHandseedIsNoHandle) {
  // $HANDSEED is set to 20, the same value as the line's handle, and the file still reads. A
  // header value takes no part in the duplicate check.
  std::string text = header("AC1015", lines({"9", "$HANDSEED", "5", "20"}).c_str()) +
                     section("ENTITIES", line("20")) + eof();
  std::string error;
  EXPECT_TRUE(readDrawingText(text, "ok.dxf", error)) << error;
}

TEST(DxfHostileInputTest, ABlockThatInsertsItselfIsRefusedByName) {
  std::vector<Refusal> cases = {
      {"directly",
       header() + section("BLOCKS", block("A", insert("A"))) + section("ENTITIES", insert("A")) +
           eof(),
       "15: the block \"A\" inserts itself"},
      {"through another block, unused",
       header() + section("BLOCKS", block("A", insert("B")) + block("B", insert("A"))) + eof(),
       "15: the block \"A\" inserts itself"},
      {"among others, four times",
       header() +
           section("BLOCKS",
                   block("OK", line("40")) +
                       block("LOOP", insert("OK") + insert("LOOP", "1") + insert("LOOP", "2") +
                                         insert("LOOP", "3") + insert("LOOP", "4"))) +
           section("ENTITIES", insert("LOOP")) + eof(),
       "47: the block \"LOOP\" inserts itself"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, BlocksSharedWithoutACycleRead) {
  // A inserts B and C, both insert D: a diamond, not a cycle.
  std::string text =
      header() +
      section("BLOCKS", block("D", line("40")) + block("B", insert("D")) + block("C", insert("D")) +
                            block("A", insert("B") + insert("C", "5"))) +
      section("ENTITIES", insert("A") + insert("D", "9")) + eof();
  std::string error;
  auto db = readDrawingText(text, "diamond.dxf", error);
  ASSERT_TRUE(db) << error;
  // D is reached twice, through B and through C. The model space holds only the inserts of A and
  // D.
  EXPECT_EQ(2u, entitiesOf<AcDbBlockReference>(*db).size());
}

TEST(DxfHostileInputTest, ASectionTableOrBlockWithoutItsEndIsRefused) {
  std::string layers =
      lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "L", "70", "0", "62", "7"});
  std::vector<Refusal> cases = {
      {"ENTITIES, then OBJECTS",
       header() + lines({"0", "SECTION", "2", "ENTITIES"}) + line("20") +
           section("OBJECTS", lines({"0", "DICTIONARY", "5", "C"})) + eof(),
       "29: the ENTITIES section has no ENDSEC (SECTION follows)"},
      {"OBJECTS at the end",
       header() + lines({"0", "SECTION", "2", "OBJECTS", "0", "DICTIONARY", "5", "C"}) + eof(),
       "19: the OBJECTS section has no ENDSEC (EOF follows)"},
      {"HEADER", lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015"}) + eof(),
       "9: the HEADER section has no ENDSEC (EOF follows)"},
      {"a table", header() + lines({"0", "SECTION", "2", "TABLES"}) + layers + eof(),
       "27: the table \"LAYER\" has no ENDTAB (EOF follows)"},
      {"a table, then the end of TABLES", header() + section("TABLES", layers) + eof(),
       "27: the table \"LAYER\" has no ENDTAB (ENDSEC follows)"},
      {"TABLES", header() + lines({"0", "SECTION", "2", "TABLES"}) + eof(),
       "15: the TABLES section has no ENDSEC (EOF follows)"},
      {"a block",
       header() + section("BLOCKS", lines({"0", "BLOCK", "8", "0", "2", "B"}) + line("20")) + eof(),
       "35: the block \"B\" has no ENDBLK (ENDSEC follows)"},
      {"a block, then another",
       header() + section("BLOCKS", lines({"0", "BLOCK", "8", "0", "2", "B"}) + block("C", "")) +
           eof(),
       "21: the block \"B\" has no ENDBLK (BLOCK follows)"},
      {"BLOCKS", header() + lines({"0", "SECTION", "2", "BLOCKS"}) + eof(),
       "15: the BLOCKS section has no ENDSEC (EOF follows)"},
      {"a section the reader skips",
       header() + lines({"0", "SECTION", "2", "CLASSES", "0", "CLASS", "1", "X"}) +
           section("ENTITIES", line("20")) + eof(),
       "19: the section \"CLASSES\" has no ENDSEC (SECTION follows)"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, CodePagesThatCannotHoldADrawingAreRefused) {
  std::vector<Refusal> cases = {
      {"UTF-16", header("AC1015", lines({"9", "$DWGCODEPAGE", "3", "UTF-16"}).c_str()) + eof(),
       "12: $DWGCODEPAGE \"UTF-16\" is not a byte-oriented code page"},
      {"UCS-4", header("AC1015", lines({"9", "$DWGCODEPAGE", "3", "UCS-4"}).c_str()) + eof(),
       "12: $DWGCODEPAGE \"UCS-4\" is not a byte-oriented code page"},
  };
  expectRefused(cases);
}

TEST(DxfHostileInputTest, AnUnknownCodePageIsReportedOnceAndReadAsLatin) {
  std::string text =
      header("AC1015", lines({"9", "$DWGCODEPAGE", "3", "NO_SUCH_PAGE"}).c_str()) +
      section("ENTITIES",
              lines({"0", "TEXT", "8", "0", "10", "0", "20", "0", "40", "1", "1", "\xE9"})) +
      eof();
  std::string error;
  // An unknown page is a warning on standard error, not a refusal. It is written once, with the
  // line of its value, and the text is still read.
  testing::internal::CaptureStderr();
  auto db = readDrawingText(text, "page.dxf", error);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(u"é", std::u16string(entitiesOf<AcDbText>(*db)[0]->textString()));
  EXPECT_EQ("page.dxf:12: unknown $DWGCODEPAGE \"NO_SUCH_PAGE\"; its texts are read as ANSI_1252\n",
            err);
}

TEST(DxfHostileInputTest, InvalidUtf8IsReportedOnceAndWrittenBackUnchanged) {
  std::string bad =
      "A\xFF\xC0\xAF"
      "B";
  std::string body =
      lines({"0", "TEXT", "5", "20", "8", "0", "10", "0", "20", "0", "40", "1", "1"}) + bad + "\n" +
      lines({"0", "TEXT", "5", "21", "8", "0", "10", "0", "20", "0", "40", "1", "1"}) + bad + "\n";
  std::string text = header("AC1032") + section("ENTITIES", body) + eof();
  std::string error;
  testing::internal::CaptureStderr();
  auto db = readDrawingText(text, "utf.dxf", error);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(
      "utf.dxf:28: invalid UTF-8; the bytes are kept as they are and written back unchanged\n",
      err);
  // A text the database writes anew keeps the bytes as well.
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbText* t = nullptr;
  ASSERT_EQ(Acad::eOk,
            acdbOpenObject(t, entitiesOf<AcDbText>(*db)[0]->objectId(), AcDb::kForWrite));
  t->setPosition(AcGePoint3d(5, 5, 0));
  t->close();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  std::string out = textOf(*db);
  ASSERT_FALSE(out.empty()) << error;
  // "5.0" is the moved position as written. This confirms the text really was written anew.
  EXPECT_NE(std::string::npos, out.find("\n5.0\n"));
  size_t first = out.find("\n" + bad + "\n");
  ASSERT_NE(std::string::npos, first) << out;
  // The bad bytes must appear twice: once from the rewritten text and once from the untouched one.
  EXPECT_NE(std::string::npos, out.find("\n" + bad + "\n", first + 1)) << out;
}

TEST(DxfHostileInputTest, Utf8IsCheckedOnlyWhereTheDrawingIsRead) {
  auto textEntity = [](const char* handle) {
    return lines({"0", "TEXT", "5", handle, "8", "0", "10", "0", "20", "0", "40", "1", "1"}) +
           "\xEC\xB2\xA0\xEA\xB7\xBC an ASCII stretch longer than eight bytes\n";
  };
  std::string text = textEntity("20");
  struct Case {
    const char* what;
    std::string text;
    std::string warning;
  } cases[] = {
      {"well-formed", header("AC1032") + section("ENTITIES", text) + eof(), ""},
      {"bad bytes after EOF", header("AC1032") + section("ENTITIES", text) + eof() + "\xFF\n", ""},
      {"bad bytes long after the header",
       header("AC1032") +
           section("ENTITIES", text + lines({"999", "no \xFF comment"}) + textEntity("22")) + eof(),
       ""},
      {"a bad byte past eight good ones",
       header("AC1032") +
           section("ENTITIES", text + lines({"0", "TEXT", "5", "21", "8", "abcdefgh\xC0\xAF"})) +
           eof(),
       "utf.dxf:34: invalid UTF-8; the bytes are kept as they are and written back unchanged\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    testing::internal::CaptureStderr();
    auto db = readDrawingText(c.text, "utf.dxf", error);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db) << error;
    EXPECT_EQ(c.warning, err);
  }
}

TEST(DxfHostileInputTest, IntegersOutsideTheirRangeAreRefused) {
  auto layer = [](const char* colour) {
    return section("TABLES", lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "L", "70", "0",
                                    "62", colour, "0", "ENDTAB"}));
  };
  auto coloured = [](const char* colour) {
    return section("ENTITIES", lines({"0", "LINE", "8", "0", "62", colour, "10", "0"}));
  };
  std::vector<Refusal> cases = {
      {"the least 64-bit number as a layer colour",
       header() + layer("-9223372036854775808") + eof(),
       "26: group 62: -9223372036854775808 is out of range for a 16-bit integer"},
      {"a layer colour past 256", header() + layer("300"),
       "26: group 62: layer colour 300 is out of range (-256 to 256)"},
      {"an entity colour past 257", header() + coloured("258") + eof(),
       "20: group 62: colour 258 is out of range (-256 to 257)"},
      {"a 16-bit flag past its width",
       header() + section("ENTITIES", lines({"0", "TEXT", "8", "0", "72", "70000"})) + eof(),
       "20: group 72: 70000 is out of range for a 16-bit integer"},
      {"a 32-bit count past its width",
       header() +
           section("OBJECTS",
                   lines({"0", "XRECORD", "5", "C", "100", "AcDbXrecord", "90", "4294967296"})) +
           eof(),
       "22: group 90: 4294967296 is out of range for a 32-bit integer"},
  };
  // Case two gets its EOF only here, so all five cases end the same way.
  cases[1].text += eof();
  expectRefused(cases);
}

TEST(DxfHostileInputTest, QuotedInputIsEscapedAndCut) {
  std::vector<Refusal> cases = {
      {"control characters", "\x1b[2J\t0\nSECTION\n",
       "1: group code is not a number: \"\\x1b[2J\\t0\""},
      {"a long value", std::string(100, 'Z') + "\n",
       "1: group code is not a number: \"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ\"..."},
      {"an entity type at the end of the file",
       header() + lines({"0", "SECTION", "2", "ENTITIES", "0", "LI\x1bNE", "8", "0"}),
       "19: the file ends inside \"LI\\x1bNE\" (no EOF)"},
      {"a section name", lines({"0", "SECTION", "2", "X\x07Y"}) + lines({"0", "EOF"}),
       "5: the section \"X\\x07Y\" has no ENDSEC (EOF follows)"},
  };
  expectRefused(cases);
}

TEST(DxfLayerStateTest, FrozenAndOffLayersAreReadAsSuch) {
  // Flag 1 freezes layer F, and the negative colour -3 turns O off. S, with flag 64 and a positive
  // colour, is neither frozen nor off.
  std::string text = header() +
                     section("TABLES", lines({"0",  "TABLE", "2",  "LAYER", "0", "LAYER", "2", "F",
                                              "70", "1",     "62", "7",     "0", "LAYER", "2", "O",
                                              "70", "0",     "62", "-3",    "0", "LAYER", "2", "S",
                                              "70", "64",    "62", "5",     "0", "ENDTAB"})) +
                     eof();
  std::string error;
  auto db = readDrawingText(text, "layers.dxf", error);
  ASSERT_TRUE(db) << error;
  auto* table = AcDbLayerTable::cast(AcDbDatabase::peek(db->layerTableId()));
  struct Case {
    const char16_t* name;
    bool frozen, off;
  } cases[] = {{u"F", true, false}, {u"O", false, true}, {u"S", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, table->getAt(c.name, id));
    auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(id));
    EXPECT_EQ(c.frozen, rec->isFrozen());
    EXPECT_EQ(c.off, rec->isOff());
  }
}

TEST(DxfHandleSpaceTest, HandlesNearTheTopRunOutWithoutWrapping) {
  // The reader gives the spaces, tables and dictionary the file lacks handles above the line's.
  std::string text = header("AC1015", lines({"9", "$HANDSEED", "5", "FFFFFFFFFFFFFFF0"}).c_str()) +
                     section("ENTITIES", line("FFFFFFFFFFFFFFF0")) + eof();
  std::string error;
  auto db = readDrawingText(text, "top.dxf", error);
  ASSERT_TRUE(db) << error;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite));
  int appended = 0;
  Acad::ErrorStatus es = Acad::eOk;
  // Appends until one fails, with twenty as a cap. A line that model space refuses stays with the
  // test and is deleted here.
  while (es == Acad::eOk && appended < 20) {
    auto* added = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
    es = ms->appendAcDbEntity(added);
    if (es == Acad::eOk) {
      added->close();
      ++appended;
    } else {
      delete added;
    }
  }
  ms->close();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Running out must be reported as eHandleInUse, after at least one success, and never wrap to
  // small handles.
  EXPECT_EQ(Acad::eHandleInUse, es);
  EXPECT_GT(appended, 0);
  for (const auto& id : db->allIds()) EXPECT_GE(id.handle().value(), 0xFFFFFFFFFFFFFFF0u);
  // What is saved names no handle below the file's own.
  auto written = dxf::writeString(*db);
  ASSERT_TRUE(written) << written.message();
  std::istringstream in(written.value());
  std::string code, value;
  int handles = 0;
  // Reads the text as code/value pairs and checks every group 5, with or without padding. Each
  // value must be at least the file's own handle, and there must be one for the file's line plus
  // one per appended line.
  while (std::getline(in, code) && std::getline(in, value)) {
    if (code != "  5" && code != "5") continue;
    ++handles;
    EXPECT_GE(std::stoull(value, nullptr, 16), 0xFFFFFFFFFFFFFFF0u) << value;
  }
  EXPECT_GE(handles, appended + 1);
}

// The model space the second line goes into has no handle in the file, and none is left for it.
TEST(DxfHandleSpaceTest, AnObjectWithoutAHandleIsRefusedWhenNoneIsLeft) {
  std::string text = header() +
                     section("ENTITIES", line("FFFFFFFFFFFFFFFF") +
                                             lines({"0", "LINE", "8", "0", "10", "0", "20", "0"})) +
                     eof();
  std::string error;
  EXPECT_FALSE(readDrawingText(text, "top.dxf", error));
  EXPECT_EQ("top.dxf:31: no handle is left for an object that has none", error);
}
