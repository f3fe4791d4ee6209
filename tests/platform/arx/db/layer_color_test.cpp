// Layers and colours of entities: new entities take the current layer and BYLAYER; a missing
// layer is refused with a status and leaves the entity as it was.
#include "db_fixture.h"

using LayerColorTest = DbTest;

// This line is made before any layer change, so it shows the defaults: layer 0 and colour 256,
// which the file calls BYLAYER. The text made after setClayer takes CS-TBL1 both by name and by
// id.
TEST_F(LayerColorTest, NewEntitiesTakeTheCurrentLayerAndByLayer) {
  AcDbObjectId tbl = addLayer(u"CS-TBL1", 3);
  AcDbLine line;
  EXPECT_EQ(std::u16string(u"0"), line.layer());
  EXPECT_EQ(256, line.colorIndex());
  ASSERT_EQ(Acad::eOk, db.setClayer(tbl));
  AcDbText text;
  EXPECT_EQ(std::u16string(u"CS-TBL1"), text.layer());
  EXPECT_EQ(tbl, text.layerId());
}

// Each case starts from a fresh line on layer 0. A refused name, the empty one included, gives
// eKeyNotFound and leaves the line on layer 0.
TEST_F(LayerColorTest, SettingALayerChecksTheTable) {
  addLayer(u"CS-TBL1", 3);
  struct Case {
    const char16_t* name;
    Acad::ErrorStatus status;
    const char16_t* layerAfter;
  } cases[] = {
      {u"CS-TBL1", Acad::eOk, u"CS-TBL1"},
      {u"cs-tbl1", Acad::eOk,
       u"CS-TBL1"},  // names match without regard to case; the table's spelling wins
      {u"CS-TBL2", Acad::eKeyNotFound, u"0"},
      {u"", Acad::eKeyNotFound, u"0"},
  };
  for (const auto& c : cases) {
    // The name is narrowed one character at a time for the trace label, which keeps ASCII names
    // like these readable.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    AcDbLine line;
    EXPECT_EQ(c.status, line.setLayer(c.name));
    EXPECT_EQ(std::u16string(c.layerAfter), line.layer());
  }
}

// With no working database there is no layer table to look in, so even layer 0 is refused.
TEST_F(LayerColorTest, WithoutAWorkingDatabaseThereIsNoLayerToSet) {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcDbLine line;
  EXPECT_EQ(Acad::eNoDatabase, line.setLayer(u"0"));
}

TEST_F(LayerColorTest, LayerAndColourReachSubEntities) {
  addLayer(u"CS-TBL2", 4);
  auto* pl = new AcDb2dPolyline;
  pl->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
  pl->appendVertex(new AcDb2dVertex(AcGePoint3d(1, 0, 0)));
  // Layer and colour are set on the polyline after both vertices are appended but before add, and
  // each vertex read back carries both.
  ASSERT_EQ(Acad::eOk, pl->setLayer(u"CS-TBL2"));
  ASSERT_EQ(Acad::eOk, pl->setColorIndex(2));
  AcDbObjectId id = add(pl);
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, id, AcDb::kForRead));
  AcDbObjectIterator* it = p->vertexIterator();
  for (; !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(v, it->objectId(), AcDb::kForRead));
    EXPECT_EQ(std::u16string(u"CS-TBL2"), v->layer());
    EXPECT_EQ(2, v->colorIndex());
    v->close();
  }
  delete it;
  p->close();
}

TEST_F(LayerColorTest, ColourIndicesStopAtByLayer) {
  AcDbLine line;
  // 0 and 256 are accepted as the two ends of the range. 257 is refused and leaves the colour at
  // 256 from the call before.
  EXPECT_EQ(Acad::eOk, line.setColorIndex(0));
  EXPECT_EQ(Acad::eOk, line.setColorIndex(256));
  EXPECT_EQ(Acad::eInvalidInput, line.setColorIndex(257));
  EXPECT_EQ(256, line.colorIndex());
}
