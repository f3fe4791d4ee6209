// Entities that were read and then changed are written from the database, merged into what
// they were read with: the change shows, everything else of theirs stays.
#include "dxf_fixture.h"

#include <dbforeign.h>

using namespace dxftest;

namespace {
// Reopens an entity that entitiesOf handed out, this time for write, through its object id. A
// failed open counts as a test failure, and the caller gets back whatever pointer acdbOpenObject
// left, which starts out null.
template <class T>
T* openForWrite(const T* e) {
  T* p = nullptr;
  EXPECT_EQ(Acad::eOk, acdbOpenObject(p, e->objectId(), AcDb::kForWrite));
  return p;
}
}  // namespace

// Each pass edits one or more entities of each kind in a drawing, writes the drawing and reads the
// ezdxf dump. Every expected dump line joins an edited field with fields that were only read: the
// layer TEXT, the vertices 4,0 to 0,3 and the block MARK all come from the fixture files.
TEST(DxfRoundTripTest, ChangedEntitiesKeepWhatTheDatabaseDoesNotModel) {
  for (const char* file : {"r12.dxf", "r2000_korean.dxf", "r2018.dxf"}) {
    SCOPED_TRACE(file);
    std::string error;
    auto db = dxftest::readDrawing(ezdxfDrawings() + "/" + file, error);
    ASSERT_TRUE(db) << error;
    // The working database is set for this pass's edits and cleared at the end of the pass, before
    // db is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    auto* text = openForWrite(entitiesOf<AcDbText>(*db)[0]);
    text->setTextString(u"A1:D16,L=1500(3EA)");
    text->close();
    auto* line = openForWrite(entitiesOf<AcDbLine>(*db)[0]);
    line->setColorIndex(5);
    line->setLayer(u"TEXT");
    line->close();
    auto* pl = openForWrite(entitiesOf<AcDb2dPolyline>(*db)[0]);
    // The caller owns the vertex iterator, so it is deleted once the first vertex has been moved
    // and closed.
    AcDbObjectIterator* it = pl->vertexIterator();
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(v, it->objectId(), AcDb::kForWrite));
    v->setPosition(AcGePoint3d(-1, -1, 0));
    v->close();
    delete it;
    // The polyline is opened and its first vertex moved, so the dump must show closed=0 and -1,-1
    // in front of the vertices that were read.
    pl->makeOpen();
    pl->close();
    // Foreign entities are records the database keeps without modelling them. The r2018 checks
    // below expect the new layer with each entity's own colour still in place (2 for the hatch,
    // 256 for the dimension).
    for (auto* e : entitiesOf<AcDbForeignEntity>(*db)) {
      auto* f = openForWrite(e);
      f->setLayer(u"CS-TBL1");
      f->close();
    }
    for (auto* e : entitiesOf<AcDbMText>(*db)) {
      auto* m = openForWrite(e);
      m->setLayer(u"CS-TBL1");
      m->setContents(u"바뀐\\P텍스트");
      m->close();
    }
    for (auto* e : entitiesOf<AcDbPolyline>(*db)) {
      auto* f = openForWrite(e);
      f->setColorIndex(6);
      f->close();
    }
    std::string out = scratchDir() + "/" + file;
    ASSERT_EQ("", dxf::writeFile(*db, out).message());
    std::string dump = ezdxfDump(out);
    // The ezdxf audit of the written file has to report no findings.
    EXPECT_NE(std::string::npos, dump.find("AUDIT 0\n")) << dump;
    EXPECT_NE(std::string::npos, dump.find("TEXT TEXT 256 20,0 0,0 0 2.5 0 A1:D16,L=1500(3EA)\n"))
        << dump;
    EXPECT_NE(std::string::npos, dump.find("LINE TEXT 5 0,0 10,5\n")) << dump;
    EXPECT_NE(std::string::npos, dump.find("POLYLINE 0 256 closed=0 -1,-1 4,0 4,3 0,3\n")) << dump;
    // Only r2018.dxf holds a hatch, a dimension, an mtext and a lightweight polyline, so only that
    // file is checked for them.
    if (std::string(file) == "r2018.dxf") {
      EXPECT_NE(std::string::npos, dump.find("HATCH CS-TBL1 2\n")) << dump;
      EXPECT_NE(std::string::npos, dump.find("DIMENSION CS-TBL1 256\n")) << dump;
      EXPECT_NE(std::string::npos, dump.find("MTEXT CS-TBL1 256\n")) << dump;
      EXPECT_NE(std::string::npos, dump.find("LWPOLYLINE 0 6\n")) << dump;
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

TEST(DxfRoundTripTest, NewLayersAndBlockReferencesWithAttributes) {
  std::string error;
  auto db = dxftest::readDrawing(ezdxfDrawings() + "/r2018.dxf", error);
  ASSERT_TRUE(db) << error;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(Acad::eOk, db->getLayerTable(layers, AcDb::kForWrite));
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(u"CS-TBTC");
  layer->setColorIndex(4);
  ASSERT_EQ(Acad::eOk, layers->add(layer));
  // The new layer record is closed before its table.
  layer->close();
  layers->close();
  // The new reference reuses the block of the first reference read, so the file needs no new block
  // definition. The dump then names that block MARK.
  AcDbObjectId markId = entitiesOf<AcDbBlockReference>(*db)[0]->blockTableRecord();
  auto* ref = new AcDbBlockReference(AcGePoint3d(70, 70, 0), markId);
  ref->setLayer(u"CS-TBTC");
  auto* attr = new AcDbAttribute(AcGePoint3d(69, 70.5, 0), u"B7", u"RB_NO");
  attr->setHeight(0.5);
  // The attribute is appended before the reference goes into model space. The dump shows it as
  // tag=value, RB_NO=B7.
  ref->appendAttribute(attr);
  addToModelSpace(*db, ref);
  std::string out = scratchDir() + "/ref.dxf";
  ASSERT_EQ("", dxf::writeFile(*db, out).message());
  std::string dump = ezdxfDump(out);
  EXPECT_NE(std::string::npos, dump.find("AUDIT 0\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find("INSERT CS-TBTC 256 MARK 70,70 RB_NO=B7\n")) << dump;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// A drawing without an ENTITIES section still keeps what is added to it.
TEST(DxfRoundTripTest, NewEntitiesOfADrawingWithoutEntitiesSection) {
  // The header holds only $ACADVER AC1009; text and error share one declaration.
  std::string text =
                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nEOF\n",
              error;
  auto db = dxftest::readDrawingText(text, "bare.dxf", error);
  ASSERT_TRUE(db) << error;
  addToModelSpace(*db, new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
  std::string out = textOf(*db);
  // The writer has to make an ENTITIES section to hold the new line.
  EXPECT_NE(std::string::npos, out.find("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n")) << out;
  // Reading the written text back shows that the section it made parses and keeps the line's end
  // point.
  auto again = dxftest::readDrawingText(out, "again.dxf", error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(1u, entitiesOf<AcDbLine>(*again).size());
  EXPECT_EQ(AcGePoint3d(3, 4, 0), entitiesOf<AcDbLine>(*again)[0]->endPoint());
}

// A block reference whose attributes are all erased loses its SEQEND with them.
TEST(DxfRoundTripTest, ErasingEveryAttributeDropsTheSequenceEnd) {
  std::string error;
  auto db = dxftest::readDrawing(ezdxfDrawings() + "/r2018.dxf", error);
  ASSERT_TRUE(db) << error;
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ref, entitiesOf<AcDbBlockReference>(*db)[0]->objectId(),
                                      AcDb::kForWrite));
  AcDbObjectIterator* it = ref->attributeIterator();
  // Each attribute is opened by its id and erased. The reference stays open for write the whole
  // time.
  for (; !it->done(); it->step()) {
    AcDbObject* a = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, it->objectId(), AcDb::kForWrite));
    a->erase();
    a->close();
  }
  delete it;
  // The reference is also moved, so the dump expects 51,50 with an empty attribute list after it.
  ref->setPosition(AcGePoint3d(51, 50, 0));
  ref->close();
  std::string out = scratchDir() + "/noattr.dxf";
  ASSERT_EQ("", dxf::writeFile(*db, out).message());
  std::string dump = ezdxfDump(out);
  EXPECT_NE(std::string::npos, dump.find("AUDIT 0\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find("INSERT 0 256 MARK 51,50 \n")) << dump;
  auto again = dxftest::readDrawing(out, error);
  ASSERT_TRUE(again) << error;
  // The drawing read back has the same number of foreign entities as before, so no leftover record
  // comes back as an extra one.
  EXPECT_TRUE(entitiesOf<AcDbForeignEntity>(*again).size() ==
              entitiesOf<AcDbForeignEntity>(*db).size());
}

// $CLAYER names the current layer: new entities take it, and a changed one is written back.
TEST(DxfRoundTripTest, TheCurrentLayerComesAndGoesWithTheFile) {
  std::string error;
  auto db = dxftest::readDrawing(std::string(KORVANE_TEST_DIR) + "/r12_no_handles.dxf", error);
  ASSERT_TRUE(db) << error;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbLine fresh;
  // The current layer of this file is TBL, so a line made without a layer takes it.
  EXPECT_EQ(std::u16string(u"TBL"), fresh.layer());
  // The record of the current layer is peeked at without being opened. It is TBL's record, despite
  // the variable's name.
  auto* layer0 = AcDbLayerTableRecord::cast(AcDbDatabase::peek(db->clayer()));
  ASSERT_NE(nullptr, layer0);
  EXPECT_TRUE(layer0->isOff());  // colour -3: off, colour 3
  EXPECT_EQ(3, layer0->colorIndex());
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(Acad::eOk, db->getLayerTable(layers, AcDb::kForRead));
  AcDbObjectId zero;
  ASSERT_EQ(Acad::eOk, layers->getAt(u"0", zero));
  layers->close();
  // Making layer 0 current must change $CLAYER (group 8) in the written header, and TBL must no
  // longer appear there.
  ASSERT_EQ(Acad::eOk, db->setClayer(zero));
  std::string out = textOf(*db);
  EXPECT_NE(std::string::npos, out.find("  9\n$CLAYER\n  8\n0\n")) << out.substr(0, 300);
  EXPECT_EQ(std::string::npos, out.find("$CLAYER\n  8\nTBL\n"));
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
