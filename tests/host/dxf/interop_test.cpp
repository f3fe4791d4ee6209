// Drawings of an independent writer (ezdxf) read here, and drawings written here read there.
#include "dxf_fixture.h"

using namespace dxftest;

namespace {
// Non-ASCII characters become '?', so tags and values compare as plain std::string.
std::string narrow(const ACHAR* s) {
  std::string out;
  for (; *s; ++s) out.push_back(*s < 0x80 ? static_cast<char>(*s) : '?');
  return out;
}

struct Drawing {
  const char* file;
  const char* acadver;
  int texts;
};
// Expected $ACADVER and number of texts per file. Only the Korean R2000 drawing has three texts.
const Drawing kDrawings[] = {
    {"r12.dxf", "AC1009", 2}, {"r2000_korean.dxf", "AC1015", 3}, {"r2018.dxf", "AC1032", 2}};
}  // namespace

TEST(DxfInteropTest, ReadsWhatEzdxfWrites) {
  for (const auto& d : kDrawings) {
    SCOPED_TRACE(d.file);
    std::string error;
    auto db = dxftest::readDrawing(ezdxfDrawings() + "/" + d.file, error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(d.acadver, dxf::versionOf(*db));
    auto lines = entitiesOf<AcDbLine>(*db);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(AcGePoint3d(10, 5, 0), lines[0]->endPoint());
    EXPECT_EQ(std::u16string(u"CS-TBL1"), lines[0]->layer());
    EXPECT_EQ(1, lines[1]->colorIndex());
    auto circles = entitiesOf<AcDbCircle>(*db);
    ASSERT_EQ(1u, circles.size());
    EXPECT_EQ(2.5, circles[0]->radius());
    auto texts = entitiesOf<AcDbText>(*db);
    ASSERT_EQ(static_cast<size_t>(d.texts), texts.size());
    EXPECT_EQ(std::u16string(u"A1:D13,L=1200(2EA)"), texts[0]->textString());
    EXPECT_EQ(AcDb::kTextCenter, texts[1]->horizontalMode());  // ezdxf's MIDDLE_CENTER
    EXPECT_EQ(AcDb::kTextVertMid, texts[1]->verticalMode());
    EXPECT_EQ(AcGePoint3d(30, 10, 0), texts[1]->alignmentPoint());
    EXPECT_NEAR(M_PI / 6, texts[1]->rotation(), 1e-12);
    // Hangul is expected in the Korean R2000 file and in R2018. The R12 drawing's second text is
    // just "D13".
    bool korean = std::string(d.file).find("korean") != std::string::npos ||
                  std::string(d.acadver) == "AC1032";
    EXPECT_EQ(std::u16string(korean ? u"철근 D13" : u"D13"), texts[1]->textString());
    auto polylines = entitiesOf<AcDb2dPolyline>(*db);
    ASSERT_EQ(1u, polylines.size());
    EXPECT_TRUE(polylines[0]->isClosed());
    EXPECT_EQ(4u, polylines[0]->vertexPositions().size());
    auto refs = entitiesOf<AcDbBlockReference>(*db);
    ASSERT_EQ(1u, refs.size());
    std::vector<std::string> attrs;
    // The caller owns the iterator, and it is deleted once the attributes are read.
    AcDbObjectIterator* it = refs[0]->attributeIterator();
    for (; !it->done(); it->step()) {
      auto* a = AcDbAttribute::cast(AcDbDatabase::peek(it->objectId()));
      attrs.push_back(narrow(a->tag()) + "=" + narrow(a->textString()));
    }
    delete it;
    EXPECT_EQ((std::vector<std::string>{"RB_NO=A3", "RB_DIA=D16"}), attrs);
    auto* block = AcDbBlockTableRecord::cast(AcDbDatabase::peek(refs[0]->blockTableRecord()));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(std::u16string(u"MARK"), block->getName());
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Acad::eOk, db->getLayerTable(layers, AcDb::kForRead));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(Acad::eOk, layers->getAt(u"CS-TBL1", layer, AcDb::kForRead));
    EXPECT_EQ(3, layer->colorIndex());
    layer->close();
    layers->close();
  }
}

TEST(DxfInteropTest, OpenAndSaveUnchangedGivesTheSameFile) {
  for (const auto& d : kDrawings) {
    SCOPED_TRACE(d.file);
    std::string path = ezdxfDrawings() + "/" + d.file, error;
    auto db = dxftest::readDrawing(path, error);
    ASSERT_TRUE(db) << error;
    std::string written = textOf(*db);
    // Byte-exact comparison with the file ezdxf wrote. Because EXPECT_TRUE is used, a mismatch
    // prints no file text.
    EXPECT_TRUE(written == readText(path));
  }
}

TEST(DxfInteropTest, TheDictionaryEntryReadsAsAnEntityDataList) {
  std::string error;
  auto db = dxftest::readDrawing(ezdxfDrawings() + "/r2018.dxf", error);
  ASSERT_TRUE(db) << error;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  ads_name nod;
  ASSERT_EQ(RTNORM, acdbNamedObjDict(nod));
  resbuf* list = acdbDictSearch(nod, u"XRECLIST", 0);
  ASSERT_NE(nullptr, list);
  const resbuf* rb = list;
  // Skipping twelve links reaches the thirteenth entry. Nine entries come first, then the
  // xrecord's data (1, 40, 70, 40…), so that thirteenth entry is (40, 250.0). The tenth entry,
  // reached by nine rbnext steps below, is the string.
  for (int i = 0; i < 12 && rb; ++i) rb = rb->rbnext;
  ASSERT_NE(nullptr, rb);
  EXPECT_EQ(40, rb->restype);
  EXPECT_EQ(250.0, rb->resval.rreal);
  EXPECT_EQ(
      std::u16string(u"스케일"),
      list->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rstring);
  acutRelRb(list);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// What the plug-in does to a drawing: new lines, texts (Korean among them), closed rectangles,
// a circle; an erased entity; then ezdxf must read the result cleanly and see the same.
TEST(DxfInteropTest, DrawingsWeWriteReadBackInEzdxf) {
  for (const auto& d : kDrawings) {
    SCOPED_TRACE(d.file);
    std::string error;
    auto db = dxftest::readDrawing(ezdxfDrawings() + "/" + d.file, error);
    ASSERT_TRUE(db) << error;
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // New objects get handles from the file's seed upward, so the new line's handle must not fall
    // below it.
    uint64_t seed = db->handseed().value();
    auto* line = new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(200, 150, 0));
    ASSERT_EQ(Acad::eOk, line->setLayer(u"CS-TBL1"));
    AcDbObjectId lineId = addToModelSpace(*db, line);
    EXPECT_GE(lineId.handle().value(), seed);
    auto* text = new AcDbText(AcGePoint3d(120, 90, 0), u"철근 재료표", AcDbObjectId(), 2.5, 0);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setAlignmentPoint(AcGePoint3d(120, 90, 0));
    text->setColorIndex(3);
    addToModelSpace(*db, text);
    auto* rect = new AcDb2dPolyline;
    for (auto [x, y] : {std::pair{10.0, 5.0}, {0.0, 5.0}, {0.0, 0.0}, {10.0, 0.0}})
      rect->appendVertex(new AcDb2dVertex(AcGePoint3d(x + 300, y, 0)));
    rect->makeClosed();
    rect->setColorIndex(2);
    addToModelSpace(*db, rect);
    addToModelSpace(*db, new AcDbCircle(AcGePoint3d(400, 0, 0), AcGeVector3d::kZAxis, 7));
    AcDbLine* victim = nullptr;
    // The second line read from the file, the one with colour 1, is erased. The dump must not show
    // it.
    ASSERT_EQ(Acad::eOk,
              acdbOpenObject(victim, entitiesOf<AcDbLine>(*db)[1]->objectId(), AcDb::kForWrite));
    victim->erase();
    victim->close();

    std::string out = scratchDir() + "/" + d.file;
    // An empty message means the file was written.
    ASSERT_EQ("", dxf::writeFile(*db, out).message());
    std::string dump = ezdxfDump(out);
    EXPECT_NE(std::string::npos, dump.find("AUDIT 0\n")) << dump;
    EXPECT_NE(std::string::npos, dump.find("LINE CS-TBL1 256 100,100 200,150\n")) << dump;
    // A code page without Hangul (R12 here is ANSI_1252) carries it as \U+ escapes, which this
    // ezdxf shows as they stand; we read them back (below).
    bool escaped = std::string(d.acadver) == "AC1009";
    EXPECT_NE(
        std::string::npos,
        dump.find(escaped
                      ? "TEXT 0 3 120,90 120,90 1 2.5 0 \\U+CCA0\\U+ADFC \\U+C7AC\\U+B8CC\\U+D45C\n"
                      : "TEXT 0 3 120,90 120,90 1 2.5 0 철근 재료표\n"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("POLYLINE 0 2 closed=1 310,5 300,5 300,0 310,0\n"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("CIRCLE 0 256 400,0 7\n")) << dump;
    EXPECT_EQ(std::string::npos, dump.find("LINE 0 1 1,1 2,2")) << dump;  // erased
    EXPECT_NE(std::string::npos, dump.find("INSERT 0 256 MARK 50,50 RB_NO=A3 RB_DIA=D16\n"))
        << dump;
    // Only the R2018 drawing has a hatch, a dimension and the XRECLIST entry. Each must come
    // through unchanged.
    if (std::string(d.acadver) == "AC1032") {
      EXPECT_NE(std::string::npos, dump.find("HATCH 0 2\n")) << dump;
      EXPECT_NE(std::string::npos, dump.find("DIMENSION 0 256\n")) << dump;
      EXPECT_NE(std::string::npos,
                dump.find("XRECLIST [(1, '스케일'), (40, 1.0), (70, 3), (40, 250.0), (90, 7)]"))
          << dump;
    }
    // And we read our own file back with the new entities in it.
    auto again = dxftest::readDrawing(out, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(std::u16string(u"철근 재료표"), entitiesOf<AcDbText>(*again).back()->textString());
    // The seed written into the file must lie past every handle given out, including the new
    // line's.
    EXPECT_GT(again->handseed().value(), lineId.handle().value());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

TEST(DxfInteropTest, NewDrawingIsCleanR2018) {
  auto db = dxf::newDrawing();
  EXPECT_EQ("AC1032", dxf::versionOf(*db));
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbLine probe;
  // With the new drawing as the working database, layer "0" can be set on a line that is in no
  // database.
  EXPECT_EQ(Acad::eOk, probe.setLayer(u"0"));
  addToModelSpace(*db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
  auto* ref = new AcDbText(AcGePoint3d(1, 1, 0), u"한글", AcDbObjectId(), 1, 0);
  addToModelSpace(*db, ref);
  std::string out = scratchDir() + "/new.dxf", error;
  ASSERT_EQ("", dxf::writeFile(*db, out).message());
  std::string dump = ezdxfDump(out);
  EXPECT_NE(std::string::npos, dump.find("AUDIT 0\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find("VERSION AC1032")) << dump;
  EXPECT_NE(std::string::npos, dump.find("LINE 0 256 0,0 3,4\n")) << dump;
  // In the dump line, 0,0 is the alignment point of the plain left-aligned text. Hangul is written
  // as it is, not as escapes.
  EXPECT_NE(std::string::npos, dump.find("TEXT 0 256 1,1 0,0 0 1 0 한글\n")) << dump;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// An extension dictionary with an xrecord on an entity that was read: the entity is written
// from the database merged with what it was read with.
TEST(DxfInteropTest, ExtensionDictionariesOfReadEntitiesAreWritten) {
  std::string error;
  auto db = dxftest::readDrawing(ezdxfDrawings() + "/r2018.dxf", error);
  ASSERT_TRUE(db) << error;
  AcDbObjectId lineId = entitiesOf<AcDbLine>(*db)[0]->objectId();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(obj, lineId, AcDb::kForWrite));
  ASSERT_EQ(Acad::eOk, obj->createExtensionDictionary());
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, obj->extensionDictionary(), AcDb::kForWrite));
  auto* xrec = new AcDbXrecord;
  // A chain of two reals and one 32-bit integer, ended by 0. It becomes the xrecord's data.
  resbuf* chain = acutBuildList(40, 0.5, 40, 0.0, 90, 12, 0);
  xrec->setFromRbChain(*chain);
  acutRelRb(chain);
  AcDbObjectId xId;
  ASSERT_EQ(Acad::eOk, dict->setAt(u"PELVIK", xrec, xId));
  xrec->close();
  dict->close();
  obj->close();
  std::string out = scratchDir() + "/xdict.dxf";
  ASSERT_EQ("", dxf::writeFile(*db, out).message());
  // The script picks the LINE on layer CS-TBL1. That is the one given the extension dictionary,
  // since entitiesOf lists it first. The script prints the audit count and the xrecord's tags.
  std::string script =
      "import ezdxf\n"
      "doc = ezdxf.readfile('" +
      out +
      "')\n"
      "print('AUDIT', len(doc.audit().errors))\n"
      "line = [e for e in doc.modelspace() if e.dxftype() == 'LINE' and e.dxf.layer == "
      "'CS-TBL1'][0]\n"
      "print([(t.code, t.value) for t in line.get_extension_dict()['PELVIK'].tags])\n";
  writeText(out + ".py", script);
  std::string seen = run("/usr/bin/python3 " + out + ".py 2>&1");
  EXPECT_EQ("AUDIT 0\n[(40, 0.5), (40, 0.0), (90, 12)]\n", seen);
  auto again = dxftest::readDrawing(out, error);
  ASSERT_TRUE(again) << error;
  auto* line = entitiesOf<AcDbLine>(*again)[0];
  auto* xdict = AcDbDictionary::cast(AcDbDatabase::peek(line->extensionDictionary()));
  ASSERT_NE(nullptr, xdict);
  AcDbObjectId got;
  ASSERT_EQ(Acad::eOk, xdict->getAt(u"PELVIK", got));
  auto* back = AcDbXrecord::cast(AcDbDatabase::peek(got));
  ASSERT_NE(nullptr, back);
  // The xrecord read back from the written file must hold the same items as the one created in the
  // first database, found through xId.
  EXPECT_TRUE(back->items() == static_cast<const AcDbXrecord*>(AcDbDatabase::peek(xId))->items());
}
