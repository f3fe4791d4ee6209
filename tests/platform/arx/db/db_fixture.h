// A database that is the working database for the length of a test, with helpers to add
// entities to model space and layers to the layer table.
#pragma once

#include <gtest/gtest.h>

#include <arx_db.h>

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(&db); }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    acHeapFailNext(0);
  }

  // Appends the entity to model space and closes it; returns its id.
  AcDbObjectId add(AcDbEntity* pEnt) {
    AcDbBlockTable* pTable = nullptr;
    EXPECT_EQ(Acad::eOk, db.getSymbolTable(pTable, AcDb::kForRead));
    AcDbBlockTableRecord* pMs = nullptr;
    EXPECT_EQ(Acad::eOk, pTable->getAt(ACDB_MODEL_SPACE, pMs, AcDb::kForWrite));
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, pMs->appendAcDbEntity(id, pEnt));
    pEnt->close();
    pMs->close();
    pTable->close();
    return id;
  }

  AcDbObjectId addLayer(const ACHAR* name, Adesk::UInt16 color) {
    AcDbLayerTable* pTable = nullptr;
    EXPECT_EQ(Acad::eOk, db.getSymbolTable(pTable, AcDb::kForWrite));
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    rec->setColorIndex(color);
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, pTable->add(id, rec));
    rec->close();
    pTable->close();
    return id;
  }

  AcDbDatabase db;
};
