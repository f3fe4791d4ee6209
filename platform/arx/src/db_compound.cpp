// Entities that own others: 2D polylines with their vertices, block references with their
// attributes. Owned entities wait in their owner until it is added to a database.
#include "db_util.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbstub.h"

namespace {
// Gives a sub-entity waiting in its owner to the owner's database, closed.
Acad::ErrorStatus addOwned(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId& id) {
  // The owner id is set before the add so the sub-entity is owned from the start; clearing writer
  // leaves it closed afterwards.
  sub->setOwnerId(owner->objectId());
  Acad::ErrorStatus es = owner->database()->addAcDbObject(id, sub);
  if (es == Acad::eOk) sub->stub()->writer = false;
  return es;
}

// Reserves a handle for the SEQEND a drawing file needs after the sub-entities.
AcDbObjectId reserveSeqend(AcDbDatabase* db) {
  // The database's handseed is taken as the next handle and its id created, so the SEQEND keeps a
  // handle before it exists as an object.
  AcDbObjectId id;
  db->getAcDbObjectId(id, true, db->handseed());
  return id;
}

// A sub-entity in the database changes with its owner, which is open for write.
AcDbEntity* writableSub(AcDbObjectId id) {
  // The owner is open for write, so the sub-entity is changed in place without being opened;
  // marking the stub modified records the change. Missing stubs or objects give null.
  AcDbStub* s = id.stub();
  if (!s || !s->object) return nullptr;
  s->modified = true;
  return static_cast<AcDbEntity*>(s->object);
}
}  // namespace

// Only vertices never added are deleted here; vertices in a database are reached through ids and
// not owned by this object.
AcDb2dPolyline::~AcDb2dPolyline() {
  for (auto* v : m_pending) delete v;
}

// Pending vertices are not copied, so the copy starts with none and never deletes the original's.
AcDb2dPolyline::AcDb2dPolyline(const AcDb2dPolyline& o)
    : AcDbEntity(o),
      m_type(o.m_type),
      m_closed(o.m_closed),
      m_elevation(o.m_elevation),
      m_vertices(o.m_vertices),
      m_seqend(o.m_seqend) {}

AcDb2dPolyline& AcDb2dPolyline::operator=(const AcDb2dPolyline& o) {
  AcDbEntity::operator=(o);
  m_type = o.m_type;
  m_closed = o.m_closed;
  m_elevation = o.m_elevation;
  m_vertices = o.m_vertices;
  m_seqend = o.m_seqend;
  return *this;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

// The vertex takes the polyline's layer and color. Before the polyline has a stub the vertex waits
// in m_pending with a null id; afterwards it goes straight into the database.
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* pVertex) {
  id = AcDbObjectId();
  if (!pVertex) return Acad::eNullObjectPointer;
  // A vertex already in a database is refused before the write guard.
  if (pVertex->stub()) return Acad::eAlreadyInDb;
  ARXDB_WRITE_GUARD();
  pVertex->setLayerNameUnchecked(layer());
  pVertex->setColorIndex(colorIndex(), false);
  if (!stub()) {
    m_pending.push_back(pVertex);
    return Acad::eOk;
  }
  pVertex->setOwnerId(objectId());
  Acad::ErrorStatus es = database()->addAcDbObject(id, pVertex);
  if (es == Acad::eOk) m_vertices.push_back(id);
  return es;
}

// Swapping empties m_pending first, so the destructor cannot delete vertices that are now in the
// database. Vertices are added in append order, and a SEQEND handle is reserved even when there
// are none.
Acad::ErrorStatus AcDb2dPolyline::subAddedToDatabase() {
  std::vector<AcDb2dVertex*> pending;
  pending.swap(m_pending);
  for (auto* v : pending) {
    AcDbObjectId id;
    Acad::ErrorStatus es = addOwned(this, v, id);
    if (es != Acad::eOk) {
      // The vertex that failed to add is deleted before the error returns.
      delete v;
      return es;
    }
    m_vertices.push_back(id);
  }
  if (m_seqend.isNull()) m_seqend = reserveSeqend(database());
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  ARXDB_WRITE_GUARD();
  m_closed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  ARXDB_WRITE_GUARD();
  m_closed = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double e) {
  ARXDB_WRITE_GUARD();
  m_elevation = e;
  return Acad::eOk;
}

// Pending vertices have no ids yet and appear as null ids at the end: three in the database and
// two pending give five ids, the last two null.
AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  std::vector<AcDbObjectId> ids = m_vertices;
  ids.resize(ids.size() + m_pending.size());
  return new AcDbObjectIterator(std::move(ids));
}

// Each z is replaced by the elevation; erased vertices are skipped, and pending vertices follow
// the database ones.
std::vector<AcGePoint3d> AcDb2dPolyline::vertexPositions(std::vector<double>* bulges) const {
  std::vector<AcGePoint3d> points;
  auto take = [&](const AcDb2dVertex* v) {
    if (!v) return;
    AcGePoint3d p = v->position();
    p.z = m_elevation;
    points.push_back(p);
    if (bulges) bulges->push_back(v->bulge());
  };
  for (const auto& id : m_vertices)
    if (!id.isErased()) take(AcDb2dVertex::cast(AcDbDatabase::peek(id)));
  for (const auto* v : m_pending) take(v);
  return points;
}

// Only database vertices are listed; pending ones have no ids.
void AcDb2dPolyline::ownedSubobjects(std::vector<AcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_vertices.begin(), m_vertices.end());
}

// Pending vertices are set directly; database vertices go through writableSub, since they are not
// open themselves.
void AcDb2dPolyline::subentSetLayer(const ACHAR* name) {
  for (auto* v : m_pending) v->setLayerNameUnchecked(name);
  for (const auto& id : m_vertices)
    if (auto* v = writableSub(id)) v->setLayerNameUnchecked(name);
}

void AcDb2dPolyline::subentSetColor(Adesk::UInt16 color) {
  for (auto* v : m_pending) v->setColorIndex(color, false);
  for (const auto& id : m_vertices)
    if (auto* v = writableSub(id)) v->setColorIndexUnchecked(color);
}

// As for the polyline, only attributes still pending are deleted.
AcDbBlockReference::~AcDbBlockReference() {
  for (auto* a : m_pending) delete a;
}

// Pending attributes are not copied, so only the original deletes them.
AcDbBlockReference::AcDbBlockReference(const AcDbBlockReference& o)
    : AcDbEntity(o),
      m_position(o.m_position),
      m_block(o.m_block),
      m_scale(o.m_scale),
      m_rotation(o.m_rotation),
      m_attributes(o.m_attributes),
      m_seqend(o.m_seqend) {}

AcDbBlockReference& AcDbBlockReference::operator=(const AcDbBlockReference& o) {
  AcDbEntity::operator=(o);
  m_position = o.m_position;
  m_block = o.m_block;
  m_scale = o.m_scale;
  m_rotation = o.m_rotation;
  m_attributes = o.m_attributes;
  m_seqend = o.m_seqend;
  return *this;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& pt) {
  ARXDB_WRITE_GUARD();
  m_position = pt;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
  ARXDB_WRITE_GUARD();
  m_block = id;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  // A zero factor on any axis is refused before the write guard.
  if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Acad::eInvalidInput;
  ARXDB_WRITE_GUARD();
  m_scale = s;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setRotation(double r) {
  ARXDB_WRITE_GUARD();
  m_rotation = r;
  return Acad::eOk;
}

// Only database attributes are listed; unlike vertexIterator, pending attributes are left out.
AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
  return new AcDbObjectIterator(m_attributes);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* pAttr) {
  AcDbObjectId id;
  return appendAttribute(id, pAttr);
}

// Unlike appendVertex, the attribute keeps its own layer and color; the first attribute added in
// the database reserves the SEQEND handle.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr) {
  id = AcDbObjectId();
  if (!pAttr) return Acad::eNullObjectPointer;
  if (pAttr->stub()) return Acad::eAlreadyInDb;
  ARXDB_WRITE_GUARD();
  if (!stub()) {
    m_pending.push_back(pAttr);
    return Acad::eOk;
  }
  pAttr->setOwnerId(objectId());
  Acad::ErrorStatus es = database()->addAcDbObject(id, pAttr);
  if (es != Acad::eOk) return es;
  m_attributes.push_back(id);
  if (m_seqend.isNull()) m_seqend = reserveSeqend(database());
  return Acad::eOk;
}

// As for the polyline, the swap leaves m_pending empty, and an attribute that fails to add is
// deleted.
Acad::ErrorStatus AcDbBlockReference::subAddedToDatabase() {
  std::vector<AcDbAttribute*> pending;
  pending.swap(m_pending);
  for (auto* a : pending) {
    AcDbObjectId id;
    Acad::ErrorStatus es = addOwned(this, a, id);
    if (es != Acad::eOk) {
      delete a;
      return es;
    }
    m_attributes.push_back(id);
  }
  // Unlike the polyline, the SEQEND handle is reserved only when attributes exist.
  if (!m_attributes.empty() && m_seqend.isNull()) m_seqend = reserveSeqend(database());
  return Acad::eOk;
}

void AcDbBlockReference::ownedSubobjects(std::vector<AcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_attributes.begin(), m_attributes.end());
}

void AcDbBlockReference::subentSetLayer(const ACHAR* name) {
  for (auto* a : m_pending) a->setLayerNameUnchecked(name);
  for (const auto& id : m_attributes)
    if (auto* a = writableSub(id)) a->setLayerNameUnchecked(name);
}

void AcDbBlockReference::subentSetColor(Adesk::UInt16 color) {
  for (auto* a : m_pending) a->setColorIndex(color, false);
  for (const auto& id : m_attributes)
    if (auto* a = writableSub(id)) a->setColorIndexUnchecked(color);
}
