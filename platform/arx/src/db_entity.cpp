// AcDbEntity: the layer (by name, checked against the layer table) and the colour index.
#include <set>

#include "db_shape.h"
#include "db_util.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbstub.h"
#include "dbsymtb.h"

namespace arxdb {
// Keeps one string per distinct name for the life of the program; set nodes never move and none is
// removed, so the returned pointer stays valid, and std::less<> lets a view be looked up without
// first building a string.
const std::u16string* internName(std::u16string_view name) {
  static std::set<std::u16string, std::less<>> s_pool;
  auto it = s_pool.find(name);
  if (it == s_pool.end()) it = s_pool.emplace(name).first;
  return &*it;
}
}  // namespace arxdb

namespace {
// The working database's current layer, or "0" when there is no working database or its clayer is
// not a layer record.
const std::u16string* currentLayerName() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db)
    if (auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(db->clayer())))
      return arxdb::internName(rec->getName());
  return arxdb::internName(u"0");
}

// The layer record of that name in the database, or null.
const AcDbLayerTableRecord* findLayer(const AcDbDatabase* db, std::u16string_view name,
                                      AcDbObjectId* idOut = nullptr) {
  auto* table = AcDbLayerTable::cast(AcDbDatabase::peek(db->layerTableId()));
  if (!table) return nullptr;
  for (const auto& id : table->recordIds()) {
    auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(id));
    if (rec && !id.isErased() && arxdb::sameName(rec->getName(), name)) {
      if (idOut) *idOut = id;
      return rec;
    }
  }
  return nullptr;
}
}  // namespace

// The layer comes from the working database when the entity is made, not when it is appended.
AcDbEntity::AcDbEntity() : m_layer(currentLayerName()), m_color(AcDb::kColorByLayer) {}

const ACHAR* AcDbEntity::layer() const { return m_layer->c_str(); }

// Uses the entity's own database, or the working one before it is appended; the id stays null when
// no unerased record has the name.
AcDbObjectId AcDbEntity::layerId() const {
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  if (db) findLayer(db, *m_layer, &id);
  return id;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, bool doSubents, bool) {
  if (!newVal) return Acad::eNullObjectPointer;
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  const AcDbLayerTableRecord* rec = findLayer(db, newVal);
  if (!rec) return Acad::eKeyNotFound;
  ARXDB_WRITE_GUARD();
  // The record's own name is stored rather than newVal; the name was checked before the write
  // check, so an unknown layer gives eKeyNotFound even when not open for write.
  m_layer = arxdb::internName(rec->getName());
  if (doSubents) subentSetLayer(m_layer->c_str());
  return Acad::eOk;
}

// The id is used only to get a name, which is then looked up again in the entity's own or the
// working database.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool doSubents, bool allowHidden) {
  auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(newVal));
  if (!rec) return Acad::eKeyNotFound;
  return setLayer(rec->getName(), doSubents, allowHidden);
}

// No layer-table check, write check or undo copy.
void AcDbEntity::setLayerNameUnchecked(const ACHAR* name) {
  m_layer = arxdb::internName(arxdb::view(name));
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  if (color > 256) return Acad::eInvalidInput;
  ARXDB_WRITE_GUARD();
  m_color = color;
  if (doSubents) subentSetColor(color);
  return Acad::eOk;
}

// eInvalidExtents also for a block reference whose nested blocks expand past the host's limit:
// its extents are not known.
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
  arxdb::ExpansionBudget budget;
  arxdb::Shape shape(arxdb::Shape::kBoundsOnly, &budget);
  arxdb::buildShape(*this, shape);
  arxdb::Box box = shape.bounds();
  // An empty bounding box and a used-up expansion budget both give eInvalidExtents; both corners
  // get z 0.
  if (box.empty() || budget.exhausted()) return Acad::eInvalidExtents;
  extents = AcDbExtents(AcGePoint3d(box.minX, box.minY, 0), AcGePoint3d(box.maxX, box.maxY, 0));
  return Acad::eOk;
}
