// The spatial index (a packed R-tree, rebuilt lazily) and the editor's queries on it.
#include <algorithm>
#include <unordered_map>

#include "db_shape.h"
#include "db_spatial.h"
#include "db_util.h"
#include "dbquery.h"
#include "dbsymtb.h"

namespace arxdb {

namespace {
constexpr int kFanout = 16;

const AcDbEntity* modelSpaceEntity(AcDbStub* s, AcDbObjectId ms) {
  if (!s || !s->object || s->erased) return nullptr;
  auto* e = AcDbEntity::cast(s->object);
  return e && e->ownerId() == ms ? e : nullptr;
}

// Whether an entity's layer hides it from a selection: frozen layers always, layers that are off
// for window and crossing selections. Entities hold their layer's name as one shared spelling, so
// each name is looked up once.
class LayerFilter {
 public:
  LayerFilter(const AcDbDatabase& db, bool offHides) : m_db(db), m_offHides(offHides) {}
  bool hides(const AcDbEntity& e) {
    const ACHAR* name = e.layer();
    auto found = m_hidden.find(name);
    if (found != m_hidden.end()) return found->second;
    bool hidden = false;
    if (auto* table = AcDbLayerTable::cast(AcDbDatabase::peek(m_db.layerTableId()))) {
      for (const auto& id : table->recordIds()) {
        auto* rec = AcDbLayerTableRecord::cast(AcDbDatabase::peek(id));
        if (rec && !id.isErased() && sameName(rec->getName(), view(name))) {
          hidden = rec->isFrozen() || (m_offHides && rec->isOff());
          break;
        }
      }
    }
    m_hidden.emplace(name, hidden);
    return hidden;
  }

 private:
  const AcDbDatabase& m_db;
  bool m_offHides;
  std::unordered_map<const ACHAR*, bool> m_hidden;
};
}  // namespace

void SpatialIndex::markChanged(AcDbStub* s) {
  if (!s || !s->object || !m_valid) return;
  s->indexStale = true;
  AcDbObjectId owner = s->object->ownerId();
  AcDbObjectId ms = m_db.modelSpaceId();
  if (owner == ms) {
    m_changed.push_back(s);
    return;
  }
  // A vertex or attribute changes its owner's outline; an entity of a block definition may
  // change any reference's.
  AcDbStub* o = owner.stub();
  if (o && o->object && (AcDbBlockReference::cast(o->object) || AcDb2dPolyline::cast(o->object)) &&
      o->object->ownerId() == ms) {
    o->indexStale = true;
    m_changed.push_back(o);
  } else if (AcDbEntity::cast(s->object)) {
    m_valid = false;
  }
}

void SpatialIndex::rebuild(ExpansionBudget& budget) {
  m_entries.clear();
  m_nodes.clear();
  m_changed.clear();
  m_root = -1;
  AcDbObjectId ms = m_db.modelSpaceId();
  auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ms));
  m_valid = true;
  if (!btr) return;
  m_entries.reserve(btr->entityIds().size());
  for (const auto& id : btr->entityIds()) {
    AcDbStub* s = id.stub();
    if (s) s->indexStale = false;
    const AcDbEntity* e = modelSpaceEntity(s, ms);
    if (!e) continue;
    Shape shape(Shape::kBoundsOnly, &budget);
    buildShape(*e, shape);
    if (budget.exhausted()) {
      // An index of incomplete boxes would answer wrongly; the next query tries again.
      m_entries.clear();
      m_valid = false;
      return;
    }
    Box box = shape.bounds();
    if (!box.empty()) m_entries.push_back({box, s});
  }
  if (m_entries.empty()) return;
  // Sort-tile-recursive packing: slices by x centre, then runs by y centre within each slice.
  auto cx = [](const Entry& e) { return e.box.minX + e.box.maxX; };
  auto cy = [](const Entry& e) { return e.box.minY + e.box.maxY; };
  size_t n = m_entries.size();
  size_t leaves = (n + kFanout - 1) / kFanout;
  size_t slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
  size_t perSlice = slices * kFanout;
  // The slices need only their members, not an order within them: splitting at slice
  // boundaries costs the logarithm of the number of slices where a sort cost that of the entries.
  auto slice = [&](auto& self, auto first, auto last) -> void {
    const auto count = static_cast<size_t>(last - first);
    if (count <= perSlice) return;
    const auto middle =
        first + static_cast<std::ptrdiff_t>((count + perSlice - 1) / perSlice / 2 * perSlice);
    std::nth_element(first, middle, last,
                     [&](const Entry& a, const Entry& b) { return cx(a) < cx(b); });
    self(self, first, middle);
    self(self, middle, last);
  };
  slice(slice, m_entries.begin(), m_entries.end());
  for (size_t i = 0; i < n; i += perSlice) {
    auto end = m_entries.begin() + std::min(n, i + perSlice);
    std::sort(m_entries.begin() + i, end,
              [&](const Entry& a, const Entry& b) { return cy(a) < cy(b); });
  }
  std::vector<int> level;
  for (size_t i = 0; i < n; i += kFanout) {
    Node node{Box(), static_cast<int>(i), static_cast<int>(std::min<size_t>(kFanout, n - i)), true};
    for (int k = 0; k < node.count; ++k) node.box.add(m_entries[i + k].box);
    level.push_back(static_cast<int>(m_nodes.size()));
    m_nodes.push_back(node);
  }
  while (level.size() > 1) {
    std::vector<int> up;
    for (size_t i = 0; i < level.size(); i += kFanout) {
      Node node{Box(), level[i], static_cast<int>(std::min<size_t>(kFanout, level.size() - i)),
                false};
      for (int k = 0; k < node.count; ++k) node.box.add(m_nodes[level[i] + k].box);
      up.push_back(static_cast<int>(m_nodes.size()));
      m_nodes.push_back(node);
    }
    level.swap(up);
  }
  m_root = level[0];
}

void SpatialIndex::test(AcDbStub* s, const Box& box, const Box& window, bool crossing,
                        std::vector<AcDbStub*>& out, ExpansionBudget& budget) const {
  if (box.inside(window)) {
    out.push_back(s);
    return;
  }
  if (!crossing) return;
  Shape shape(Shape::kCrossesOnly, &budget, window);
  buildShape(*static_cast<const AcDbEntity*>(s->object), shape);
  if (shape.hit()) out.push_back(s);
}

std::vector<AcDbObjectId> SpatialIndex::query(const Box& window, bool crossing,
                                              ExpansionBudget& budget) {
  if (!m_valid || m_changed.size() > std::max<size_t>(1024, m_entries.size() / 8)) rebuild(budget);
  if (budget.exhausted()) return {};
  std::vector<AcDbStub*> found;
  AcDbObjectId ms = m_db.modelSpaceId();
  if (m_root >= 0) {
    std::vector<int> stack{m_root};
    while (!stack.empty()) {
      const Node& node = m_nodes[stack.back()];
      stack.pop_back();
      if (!node.box.overlaps(window)) continue;
      for (int k = 0; k < node.count; ++k) {
        if (!node.leaf) {
          stack.push_back(node.first + k);
          continue;
        }
        const Entry& e = m_entries[node.first + k];
        // The box first: it lies in the entry, where the stub is a miss of the cache.
        if (!e.box.overlaps(window) || e.stub->indexStale || !modelSpaceEntity(e.stub, ms))
          continue;
        test(e.stub, e.box, window, crossing, found, budget);
      }
    }
  }
  std::sort(m_changed.begin(), m_changed.end());
  m_changed.erase(std::unique(m_changed.begin(), m_changed.end()), m_changed.end());
  for (AcDbStub* s : m_changed) {
    const AcDbEntity* e = modelSpaceEntity(s, ms);
    if (!e) continue;
    Shape shape(Shape::kBoundsOnly, &budget);
    buildShape(*e, shape);
    Box box = shape.bounds();
    if (!box.empty() && box.overlaps(window)) test(s, box, window, crossing, found, budget);
  }
  if (budget.exhausted()) return {};
  std::sort(found.begin(), found.end(),
            [](AcDbStub* a, AcDbStub* b) { return a->handle < b->handle; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<AcDbObjectId> ids;
  ids.reserve(found.size());
  for (AcDbStub* s : found) ids.emplace_back(s);
  return ids;
}

std::vector<AcDbObjectId> selectInRectangle(const AcDbDatabase& db, const AcGePoint3d& a,
                                            const AcGePoint3d& b, bool crossing,
                                            ExpansionBudget* budget) {
  Box window;
  window.add(a.x, a.y);
  window.add(b.x, b.y);
  ExpansionBudget own;
  std::vector<AcDbObjectId> ids = db.spatialIndex().query(window, crossing, budget ? *budget : own);
  LayerFilter layers(db, true);
  ids.erase(std::remove_if(ids.begin(), ids.end(),
                           [&](const AcDbObjectId& id) {
                             return layers.hides(*AcDbEntity::cast(AcDbDatabase::peek(id)));
                           }),
            ids.end());
  return ids;
}

std::vector<AcDbObjectId> selectAll(const AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  AcDbObjectId ms = db.modelSpaceId();
  auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(ms));
  if (!btr) return ids;
  LayerFilter layers(db, false);
  for (const auto& id : btr->entityIds())
    if (const AcDbEntity* e = modelSpaceEntity(id.stub(), ms); e && !layers.hides(*e))
      ids.push_back(id);
  // Model space holds its entities in the order they were added, which is mostly by handle.
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace arxdb
