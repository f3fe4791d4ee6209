// AcDbDatabase: objects by handle, the default drawing, tables, reactors, the working database.
#include <algorithm>

#include "arx_db.h"
#include "db_spatial.h"
#include "db_util.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbstub.h"
#include "dbsymtb.h"

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices s_services;
  return &s_services;
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) {
  if (buildDefaultDrawing) buildDefault();
}

AcDbDatabase::~AcDbDatabase() {
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (auto* r : reactors) r->goodbye(this);
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  for (auto& s : m_stubs) {
    if (s.object) {
      s.object->m_stub = nullptr;
      delete s.object;
    }
    s.edit.reset();
  }
}

namespace {
// Handles an object takes when it is added: its own, and those of the vertices or attributes it
// holds and of the SEQEND that ends them.
uint64_t handlesFor(const AcDbObject& obj) {
  if (auto* ref = AcDbBlockReference::cast(&obj))
    return ref->pendingAttributes().empty() ? 1 : ref->pendingAttributes().size() + 2;
  if (auto* pl = AcDb2dPolyline::cast(&obj)) return pl->pendingVertexCount() + 2;
  return 1;
}
}  // namespace

AcDbStub* AcDbDatabase::newStub(Adesk::UInt64 handle) {
  AcDbStub* s = &m_stubs.emplace_back();
  s->database = this;
  s->handle = handle;
  indexStub(s);
  if (handle >= m_nextHandle) m_nextHandle = handle == UINT64_MAX ? handle : handle + 1;
  return s;
}

void AcDbDatabase::indexStub(AcDbStub* s) {
  if (m_sorted.empty() || s->handle > m_sorted.back()->handle) {
    m_sorted.push_back(s);
    return;
  }
  m_unsorted.emplace(s->handle, s);
  if (m_unsorted.size() > 4096 + m_sorted.size() / 8) foldUnsorted();
}

void AcDbDatabase::foldUnsorted() const {
  // Only the newcomers need sorting; merged into the sorted ones they cost the vector's length
  // once, where sorting it whole again cost that many times its logarithm.
  auto byHandle = [](AcDbStub* a, AcDbStub* b) { return a->handle < b->handle; };
  const auto middle = static_cast<std::ptrdiff_t>(m_sorted.size());
  for (const auto& [h, stub] : m_unsorted) m_sorted.push_back(stub);
  m_unsorted.clear();
  std::sort(m_sorted.begin() + middle, m_sorted.end(), byHandle);
  std::inplace_merge(m_sorted.begin(), m_sorted.begin() + middle, m_sorted.end(), byHandle);
}

AcDbStub* AcDbDatabase::findStub(Adesk::UInt64 handle) const {
  // Every handle held is at most the last sorted one (the others came in below it), so a
  // handle above it, as each new one is while a drawing is read in ascending order, is new.
  if (m_sorted.empty() || handle > m_sorted.back()->handle) return nullptr;
  auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), handle,
                             [](AcDbStub* s, Adesk::UInt64 h) { return s->handle < h; });
  if (it != m_sorted.end() && (*it)->handle == handle) return *it;
  auto found = m_unsorted.find(handle);
  return found == m_unsorted.end() ? nullptr : found->second;
}

Acad::ErrorStatus AcDbDatabase::attach(AcDbObject* pObj, AcDbStub* s) {
  s->object = pObj;
  pObj->m_stub = s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj) {
  AcDbObjectId id;
  return addAcDbObject(id, pObj);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj) {
  if (!pObj) return Acad::eNullObjectPointer;
  if (pObj->m_stub) return Acad::eAlreadyInDb;
  // A nan or infinite coordinate would reach the drawing file, which no reader takes back; the
  // entity stays the caller's, as with any refused append.
  if (auto* e = AcDbEntity::cast(pObj); e && !arxhost::hasFiniteNumbers(*e))
    return Acad::eInvalidInput;
  // Handles are given in rising order and never wrap to the tables' handles; the seed is above
  // every handle in use, so the handles from it up are free. The last one is never given: a
  // handle reserved at the seed right after an append (a SEQEND's) must be a new one. When the
  // object and what it brings cannot all have one, the append fails before anything is added,
  // and the object stays its maker's.
  while (m_nextHandle != UINT64_MAX && findStub(m_nextHandle)) ++m_nextHandle;
  if (UINT64_MAX - m_nextHandle < handlesFor(*pObj)) return Acad::eHandleInUse;
  AcDbStub* s = newStub(m_nextHandle);
  attach(pObj, s);
  s->writer = true;
  s->modified = true;
  objId = AcDbObjectId(s);
  Acad::ErrorStatus es = pObj->subAddedToDatabase();
  notifyAppended(pObj);
  return es;
}

Acad::ErrorStatus AcDbDatabase::addObjectWithHandle(AcDbObject* pObj, AcDbHandle handle,
                                                    AcDbObjectId& id) {
  if (!pObj) return Acad::eNullObjectPointer;
  if (pObj->m_stub) return Acad::eAlreadyInDb;
  if (handle.isNull()) return Acad::eNullHandle;
  AcDbStub* s;
  if (AcDbStub* found = findStub(handle)) {
    if (found->object) return Acad::eHandleInUse;
    s = found;
  } else {
    s = newStub(handle);
  }
  attach(pObj, s);
  id = AcDbObjectId(s);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                                const AcDbHandle& objHandle, Adesk::UInt32) {
  retId = AcDbObjectId();
  if (objHandle.isNull()) return Acad::eNullHandle;
  if (AcDbStub* found = findStub(objHandle)) {
    retId = AcDbObjectId(found);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  retId = AcDbObjectId(newStub(objHandle));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle) {
  if (handle.value() > m_nextHandle) m_nextHandle = handle.value();
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbDatabase::allIds() const {
  std::vector<AcDbObjectId> ids;
  // The index by handle holds every stub: sorted, but for the few that came out of order.
  foldUnsorted();
  ids.reserve(m_sorted.size());
  for (AcDbStub* s : m_sorted) ids.emplace_back(s);
  return ids;
}

const AcDbObject* AcDbDatabase::peek(AcDbObjectId id) {
  return id.stub() ? id.stub()->object : nullptr;
}

void AcDbDatabase::setTableIds(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId nod) {
  m_blockTable = blockTable;
  m_layerTable = layerTable;
  m_nod = nod;
  if (m_index) m_index->invalidateAll();
}

namespace {
template <class T>
Acad::ErrorStatus openAs(AcDbObjectId id, T*& p, AcDb::OpenMode mode) {
  p = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(p, id, mode);
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode) {
  return openAs(m_blockTable, pTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) {
  return openAs(m_layerTable, pTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& pDict,
                                                          AcDb::OpenMode mode) {
  return openAs(m_nod, pDict, mode);
}

AcDbObjectId AcDbDatabase::modelSpaceId() const {
  auto* table = AcDbBlockTable::cast(peek(m_blockTable));
  if (!table) return AcDbObjectId();
  AcDbObjectId id;
  table->getAt(ACDB_MODEL_SPACE, id);
  return id;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  if (!AcDbLayerTableRecord::cast(peek(layerId)) || layerId.database() != this)
    return Acad::eInvalidInput;
  m_clayer = layerId;
  return Acad::eOk;
}

void AcDbDatabase::addReactor(AcDbDatabaseReactor* pReactor) const {
  if (pReactor && std::find(m_reactors.begin(), m_reactors.end(), pReactor) == m_reactors.end())
    m_reactors.push_back(pReactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* pReactor) const {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), pReactor), m_reactors.end());
}

arxdb::SpatialIndex& AcDbDatabase::spatialIndex() const {
  if (!m_index) m_index = std::make_unique<arxdb::SpatialIndex>(*this);
  return *m_index;
}

// Reactors are called on a copy of the list, so one may remove itself while it is called.
void AcDbDatabase::notifyModified(AcDbObject* pObj) {
  spatialIndex().markChanged(pObj->stub());
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (auto* r : reactors) r->objectModified(this, pObj);
}

void AcDbDatabase::notifyErased(AcDbObject* pObj, bool erased) {
  spatialIndex().markChanged(pObj->stub());
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (auto* r : reactors) r->objectErased(this, pObj, erased);
}

void AcDbDatabase::notifyAppended(AcDbObject* pObj) {
  spatialIndex().markChanged(pObj->stub());
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (auto* r : reactors) r->objectAppended(this, pObj);
}

void AcDbDatabase::notifyOpenedForModify(AcDbObject* pObj) {
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (auto* r : reactors) r->objectOpenedForModify(this, pObj);
}

namespace {
AcDbObjectId addClosed(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner) {
  obj->setOwnerId(owner);
  AcDbObjectId id;
  db->addAcDbObject(id, obj);
  obj->close();
  return id;
}
}  // namespace

// The drawing a new database starts with: the tables, layer "0" as the current layer, the two
// spaces and the named-object dictionary. Made with the failure-proof allocation: a database
// must be whole.
void AcDbDatabase::buildDefault() {
  m_blockTable = addClosed(this, new (AcDbNoFail{}) AcDbBlockTable, AcDbObjectId());
  m_layerTable = addClosed(this, new (AcDbNoFail{}) AcDbLayerTable, AcDbObjectId());
  auto* nod = new (AcDbNoFail{}) AcDbDictionary;
  nod->setHardOwner(true);
  m_nod = addClosed(this, nod, AcDbObjectId());
  auto* layer0 = new (AcDbNoFail{}) AcDbLayerTableRecord;
  layer0->setName(u"0");
  m_clayer = addClosed(this, layer0, m_layerTable);
  static_cast<AcDbSymbolTable*>(m_layerTable.stub()->object)->addRecordId(m_clayer);
  for (const ACHAR* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    auto* btr = new (AcDbNoFail{}) AcDbBlockTableRecord;
    btr->setName(name);
    static_cast<AcDbSymbolTable*>(m_blockTable.stub()->object)
        ->addRecordId(addClosed(this, btr, m_blockTable));
  }
  for (auto& s : m_stubs) s.modified = false;
}
