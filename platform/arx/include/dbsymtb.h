// Symbol tables: the block table (with "*Model_Space" and the block definitions) and the layer
// table, their records and iterators. Names are compared without regard to letter case, as the
// host does.
#pragma once

#include <string>
#include <vector>

#include "dbmain.h"

class AcDbBlockTableRecord;
class AcDbBlockTableRecordIterator;
class AcDbSymbolTableIterator;

#define ACDB_MODEL_SPACE ACRX_T("*Model_Space")
#define ACDB_PAPER_SPACE ACRX_T("*Paper_Space")

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbSymbolTableRecord)
  AcDbSymbolTableRecord() = default;
  // The name, owned by the record.
  Acad::ErrorStatus getName(const ACHAR*& pName) const;
  const ACHAR* getName() const { return m_name.c_str(); }
  Acad::ErrorStatus setName(const ACHAR* pName);

 private:
  std::u16string m_name;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbSymbolTable)
  AcDbSymbolTable() = default;

  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
  Acad::ErrorStatus getIdAt(const ACHAR* name, AcDbObjectId& id,
                            bool getErasedRecord = false) const {
    return getAt(name, id, getErasedRecord);
  }
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode mode,
                          bool openErasedRec = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (the table open for write); eDuplicateRecord-like eDuplicateKey when the
  // name is taken, eInvalidSymbolTableName for an empty name.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* pRec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* pRec);
  // Iterates the records in table order; the caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIter, bool atBeginning = true,
                                bool skipDeleted = true) const;
  const std::vector<AcDbObjectId>& recordIds() const { return m_records; }
  // Appends a record already in the database (the DXF reader).
  void addRecordId(AcDbObjectId id) { m_records.push_back(id); }

 private:
  std::vector<AcDbObjectId> m_records;
};

namespace arxdb {
// A walk over a copy of a list of ids, passing over erased ones when asked.
class IdCursor {
 public:
  IdCursor(std::vector<AcDbObjectId> ids, bool skipDeleted)
      : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {
    skip();
  }
  void start(bool atBeginning = true, bool skipDeleted = true) {
    m_pos = 0;
    m_skipDeleted = skipDeleted;
    skip();
  }
  bool done() const { return m_pos >= m_ids.size(); }
  void step(bool forward = true, bool skipDeleted = true) {
    if (done()) return;
    ++m_pos;
    m_skipDeleted = skipDeleted;
    skip();
  }

 protected:
  // eInvalidIndex when the walk is done.
  Acad::ErrorStatus current(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = m_ids[m_pos];
    return Acad::eOk;
  }

 private:
  void skip() {
    while (m_skipDeleted && !done() && m_ids[m_pos].isErased()) ++m_pos;
  }
  std::vector<AcDbObjectId> m_ids;
  size_t m_pos = 0;
  bool m_skipDeleted = true;
};
}  // namespace arxdb

class AcDbSymbolTableIterator : public arxdb::IdCursor {
 public:
  using IdCursor::IdCursor;
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const { return current(id); }
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRec, AcDb::OpenMode mode,
                              bool openErased = false) const;
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  static AcDbBlockTableRecord* cast(const AcRxObject* p) {
    return p && p->isKindOf(desc()) ? static_cast<AcDbBlockTableRecord*>(const_cast<AcRxObject*>(p))
                                    : nullptr;
  }
  AcDbBlockTableRecord() = default;

  // Adds the entity to the database and to this block (the block open for write). The entity
  // stays open for write; the caller closes it.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* pEntity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIter, bool atBeginning = true,
                                bool skipDeleted = true) const;
  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);
  bool isLayout() const;

  // Entities in the order they were added (erased ones included).
  const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }
  // Appends an entity already in the database (the DXF reader).
  void addEntityId(AcDbObjectId id) { m_entities.push_back(id); }

 protected:
  // The entity list only ever grows while open, so cancel() needs its length, not a copy.
  AcDbObject* cloneForUndo() const override;
  void restoreFromUndo(const AcDbObject& o) override;

 private:
  std::vector<AcDbObjectId> m_entities;
  size_t m_undoCount = 0;
  AcGePoint3d m_origin;
};

class AcDbBlockTableRecordIterator : public arxdb::IdCursor {
 public:
  using IdCursor::IdCursor;
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const { return current(id); }
  Acad::ErrorStatus getEntity(AcDbEntity*& pEnt, AcDb::OpenMode mode,
                              bool openErased = false) const;
};

class AcDbBlockTable : public AcDbSymbolTable {
 public:
  ACDB_DECLARE_MEMBERS(AcDbBlockTable)
  AcDbBlockTable() = default;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& pRec, AcDb::OpenMode mode,
                          bool openErased = false) const;
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLayerTableRecord)
  AcDbLayerTableRecord() = default;
  // The layer's colour index (1..255). A layer that is off keeps its colour here.
  Adesk::UInt16 colorIndex() const { return m_color; }
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color);
  bool isOff() const { return m_off; }
  Acad::ErrorStatus setIsOff(bool off);
  // A frozen layer's entities are hidden and, unlike those of a layer that is off, not selected
  // even by ALL.
  bool isFrozen() const { return m_frozen; }
  Acad::ErrorStatus setIsFrozen(bool frozen);

 private:
  Adesk::UInt16 m_color = 7;
  bool m_off = false;
  bool m_frozen = false;
};

class AcDbLayerTable : public AcDbSymbolTable {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLayerTable)
  AcDbLayerTable() = default;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& pRec, AcDb::OpenMode mode,
                          bool openErased = false) const;
};
