// Fuzzes what a drawing meets once it is read: window and crossing selections and a plot. Nested
// blocks are walked within a small limit so that each input takes a moment. A selection either
// stops (its budget spent, nothing selected) or names entities of model space in handle order,
// never one on a frozen layer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <arx_db.h>
#include <dbexpansion.h>
#include <dbquery.h>
#include <dxf.h>
#include <plot.h>

namespace {

constexpr uint64_t kLimit = 20000;

bool frozen(const AcDbDatabase& db, const AcDbEntity& e) {
  auto* table = AcDbLayerTable::cast(AcDbDatabase::peek(db.layerTableId()));
  AcDbObjectId id;
  if (!table || table->getAt(e.layer(), id) != Acad::eOk) return false;
  auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(id));
  return rec && rec->isFrozen();
}

void check(const AcDbDatabase& db, const std::vector<AcDbObjectId>& ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* e = AcDbEntity::cast(AcDbDatabase::peek(ids[i]));
    if (!e || ids[i].isErased() || e->ownerId() != db.modelSpaceId() || frozen(db, *e))
      std::abort();
    if (i > 0 && !(ids[i - 1].handle().value() < ids[i].handle().value())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  arxdb::setExpansionLimit(kLimit);
  auto read = dxf::readString(std::string(reinterpret_cast<const char*>(data), size), "fuzz.dxf");
  if (!read) return 0;
  const AcDbDatabase& db = *read.value();
  const double windows[][4] = {{-10, -10, 10, 10}, {0, 0, 1000, 1000}, {-1e9, -1e9, 1e9, 1e9}};
  for (const auto& w : windows) {
    for (bool crossing : {false, true}) {
      arxdb::ExpansionBudget budget;
      std::vector<AcDbObjectId> ids = arxdb::selectInRectangle(
          db, AcGePoint3d(w[0], w[1], 0), AcGePoint3d(w[2], w[3], 0), crossing, &budget);
      if (budget.exhausted() && !ids.empty()) std::abort();
      check(db, ids);
    }
  }
  check(db, arxdb::selectAll(db));
  auto svg = plot::svgOf(db, kLimit);
  if (svg && svg.value().empty()) std::abort();
  return 0;
}
