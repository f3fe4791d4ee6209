// Symbol tables and their records: lookup by name, adding records, iteration, block contents.
#include "db_spatial.h"
#include "db_util.h"
#include "dbdatabase.h"
#include "dbstub.h"
#include "dbsymtb.h"

// The pointer aims into m_name and stays valid only until the name is changed by setName or the
// record is destroyed.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& pName) const {
  pName = m_name.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* pName) {
  // Null and empty names are refused before the write guard, so this check applies even to a
  // record that is not open for write.
  if (!pName || !*pName) return Acad::eInvalidSymbolTableName;
  ARXDB_WRITE_GUARD();
  m_name = pName;
  return Acad::eOk;
}

// Scans m_records in insertion order and stops at the first match. Names compare without regard to
// ASCII case, so "layer1" finds "LAYER1". Records whose object cannot be peeked or cast are
// skipped, and so are erased ones unless getErasedRecord is set. id is cleared first, so a miss
// leaves it null with eKeyNotFound.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id,
                                         bool getErasedRecord) const {
  id = AcDbObjectId();
  for (const auto& rid : m_records) {
    auto* rec = AcDbSymbolTableRecord::cast(AcDbDatabase::peek(rid));
    if (!rec || (rid.isErased() && !getErasedRecord)) continue;
    if (arxdb::sameName(rec->getName(), arxdb::view(name))) {
      id = rid;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& pRec,
                                         AcDb::OpenMode mode, bool openErased) const {
  pRec = nullptr;
  AcDbObjectId id;
  // The same flag that allows opening an erased record also lets the lookup find one. On a failed
  // lookup pRec stays null.
  Acad::ErrorStatus es = getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(pRec, id, mode, openErased);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  AcDbObjectId id;
  // The erased flag is left at getAt's default here.
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  // The id must be listed in this table and also not erased.
  for (const auto& rid : m_records)
    if (rid == id && !id.isErased()) return true;
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRec) {
  AcDbObjectId id;
  return add(id, pRec);
}

// The record joins the table's database and stays open for write; the caller closes it.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* pRec) {
  // The checks run in this order: null pointer, no database, record already in a database (it has
  // a stub), empty name, then a name already present. The write guard comes only after all of
  // them.
  id = AcDbObjectId();
  if (!pRec) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNoDatabase;
  if (pRec->stub()) return Acad::eAlreadyInDb;
  if (!*pRec->getName()) return Acad::eInvalidSymbolTableName;
  // Uses the same case-insensitive match as getAt, so "Layer1" counts as a duplicate of "LAYER1".
  if (has(pRec->getName())) return Acad::eDuplicateKey;
  ARXDB_WRITE_GUARD();
  // The owner is set before the database receives the record. The id joins m_records only after
  // addAcDbObject succeeds, so a failure leaves the table's list unchanged.
  pRec->setOwnerId(objectId());
  Acad::ErrorStatus es = database()->addAcDbObject(id, pRec);
  if (es != Acad::eOk) return es;
  m_records.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIter, bool atBeginning,
                                               bool skipDeleted) const {
  // The caller owns the new iterator and must delete it.
  pIter = new AcDbSymbolTableIterator(m_records, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRec,
                                                     AcDb::OpenMode mode, bool openErased) const {
  pRec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = current(id);
  return es == Acad::eOk ? acdbOpenObject(pRec, id, mode, openErased) : es;
}

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& pRec,
                                        AcDb::OpenMode mode, bool openErased) const {
  pRec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(pRec, id, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* name, AcDbLayerTableRecord*& pRec,
                                        AcDb::OpenMode mode, bool openErased) const {
  pRec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(pRec, id, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(Adesk::UInt16 color) {
  // Only indexes 1 through 255 are accepted. For example, 0 or 256 returns eInvalidInput without
  // touching m_color.
  if (color < 1 || color > 255) return Acad::eInvalidInput;
  ARXDB_WRITE_GUARD();
  m_color = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off) {
  ARXDB_WRITE_GUARD();
  m_off = off;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  ARXDB_WRITE_GUARD();
  m_frozen = frozen;
  return Acad::eOk;
}

// The snapshot keeps only the entity count, not the ids. restoreFromUndo relies on m_entities
// growing only by appends after the snapshot. With 3 entities at open, m_undoCount is 3.
AcDbObject* AcDbBlockTableRecord::cloneForUndo() const {
  auto* copy = new (AcDbNoFail{}) AcDbBlockTableRecord;
  static_cast<AcDbSymbolTableRecord&>(*copy) = *this;
  copy->m_origin = m_origin;
  copy->m_undoCount = m_entities.size();
  return copy;
}

void AcDbBlockTableRecord::restoreFromUndo(const AcDbObject& o) {
  // The cast assumes o was produced by cloneForUndo.
  const auto& copy = static_cast<const AcDbBlockTableRecord&>(o);
  static_cast<AcDbSymbolTableRecord&>(*this) = copy;
  m_origin = copy.m_origin;
  // Entities appended since the open go with the cancel: they leave the drawing erased.
  for (size_t i = copy.m_undoCount; i < m_entities.size(); ++i)
    if (AcDbStub* s = m_entities[i].stub()) {
      s->erased = true;
      s->indexStale = true;
    }
  m_entities.resize(copy.m_undoCount);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* pEntity) {
  id = AcDbObjectId();
  if (!pEntity) return Acad::eNullEntityPointer;
  if (!database()) return Acad::eNoDatabase;
  if (pEntity->stub()) return Acad::eAlreadyInDb;
  // Validation mirrors AcDbSymbolTable::add: null, no database, already in a database, and only
  // then the write guard.
  ARXDB_WRITE_GUARD();
  pEntity->setOwnerId(objectId());
  Acad::ErrorStatus es = database()->addAcDbObject(id, pEntity);
  if (es != Acad::eOk) return es;
  m_entities.push_back(id);
  // An entity added to any other block can change the boxes of inserts of that block, so the whole
  // spatial index is invalidated. The name test is case-insensitive.
  if (!arxdb::sameName(getName(), ACDB_MODEL_SPACE)) database()->spatialIndex().invalidateAll();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIter, bool,
                                                    bool skipDeleted) const {
  pIter = new AcDbBlockTableRecordIterator(m_entities, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt) {
  ARXDB_WRITE_GUARD();
  m_origin = pt;
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  std::u16string_view n = arxdb::view(getName());
  // A name counts as a layout if it is model space, or if it is at least 12 units long and its
  // first 12 units match ACDB_PAPER_SPACE case-insensitively. A suffix after those 12 units is
  // allowed.
  return arxdb::sameName(n, ACDB_MODEL_SPACE) ||
         (n.size() >= 12 && arxdb::sameName(n.substr(0, 12), ACDB_PAPER_SPACE));
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEnt, AcDb::OpenMode mode,
                                                          bool openErased) const {
  pEnt = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = current(id);
  return es == Acad::eOk ? acdbOpenObject(pEnt, id, mode, openErased) : es;
}
