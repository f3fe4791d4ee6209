// AcDbDictionary: lookup, storing and removing named entries.
#include "db_util.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbstub.h"

// Scans the entries in order and returns the index of the first whose name arxdb::sameName
// matches, or -1; an entry whose object is erased is still found here, so callers that must ignore
// it check isErased themselves.
long AcDbDictionary::find(const ACHAR* key) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (arxdb::sameName(m_entries[i].first, arxdb::view(key))) return static_cast<long>(i);
  return -1;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  id = AcDbObjectId();
  long i = find(key);
  // An entry whose object is erased reads as missing, and id stays null on any failure.
  if (i < 0 || m_entries[i].second.isErased()) return Acad::eKeyNotFound;
  id = m_entries[i].second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& pObj,
                                        AcDb::OpenMode mode) const {
  pObj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(pObj, id, mode);
}

bool AcDbDictionary::has(const ACHAR* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* pNewValue,
                                        AcDbObjectId& retObjId) {
  retObjId = AcDbObjectId();
  if (!key || !*key) return Acad::eInvalidKey;
  if (!pNewValue) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNoDatabase;
  // An object already in a database is accepted only from this dictionary's own database; one in
  // no database is added below with this dictionary as its owner.
  if (pNewValue->stub() && pNewValue->database() != database()) return Acad::eWrongDatabase;
  ARXDB_WRITE_GUARD();
  if (!pNewValue->stub()) {
    pNewValue->setOwnerId(objectId());
    Acad::ErrorStatus es = database()->addAcDbObject(retObjId, pNewValue);
    if (es != Acad::eOk) return es;
  } else {
    retObjId = pNewValue->objectId();
    // The owner is changed only when the caller holds the object open for write.
    if (pNewValue->isWriteEnabled()) pNewValue->setOwnerId(objectId());
  }
  long i = find(key);
  // A replaced key keeps its place in the list and a new key is appended, so entries stay in the
  // order their keys were first set.
  if (i >= 0) {
    AcDbStub* old = m_entries[i].second.stub();
    // The replaced object goes, unless another entry or someone's open still holds it.
    if (old && old != retObjId.stub() && old->object && !old->writer && !old->readers) {
      AcDbObject* prev = nullptr;
      if (acdbOpenObject(prev, m_entries[i].second, AcDb::kForWrite) == Acad::eOk) {
        prev->erase();
        prev->close();
      }
    }
    m_entries[i].second = retObjId;
  } else {
    m_entries.emplace_back(key, retObjId);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

// Only the entry goes: its object is neither erased nor deleted, and its id is handed back. The
// key is looked up before the write check, so a missing key gives eKeyNotFound even when the
// dictionary is not open for write.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId) {
  returnId = AcDbObjectId();
  long i = find(key);
  if (i < 0) return Acad::eKeyNotFound;
  ARXDB_WRITE_GUARD();
  returnId = m_entries[i].second;
  m_entries.erase(m_entries.begin() + i);
  return Acad::eOk;
}

// Counts only entries whose object is not erased, so it can be less than the number of stored
// entries.
Adesk::UInt32 AcDbDictionary::numEntries() const {
  Adesk::UInt32 n = 0;
  for (const auto& e : m_entries)
    if (!e.second.isErased()) ++n;
  return n;
}
