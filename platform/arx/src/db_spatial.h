// The spatial index of a database's model space: a packed R-tree over the entities' boxes,
// rebuilt lazily; entities changed since the last build are tested one by one until there are
// enough of them to make a rebuild worth it.
#pragma once

#include <vector>

#include "dbdatabase.h"
#include "dbexpansion.h"
#include "dbstub.h"

namespace arxdb {

struct Box {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  bool empty() const { return minX > maxX; }
  void add(double x, double y) {
    if (x < minX) minX = x;
    if (y < minY) minY = y;
    if (x > maxX) maxX = x;
    if (y > maxY) maxY = y;
  }
  void add(const Box& b) {
    if (b.empty()) return;
    add(b.minX, b.minY);
    add(b.maxX, b.maxY);
  }
  bool overlaps(const Box& b) const {
    return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY;
  }
  bool inside(const Box& b) const {
    return minX >= b.minX && maxX <= b.maxX && minY >= b.minY && maxY <= b.maxY;
  }
};

class SpatialIndex {
 public:
  explicit SpatialIndex(const AcDbDatabase& db) : m_db(db) {}
  // An entity was added, changed, erased or restored.
  void markChanged(AcDbStub* s);
  // Something every box may depend on changed (a block definition).
  void invalidateAll() { m_valid = false; }
  // Entities whose outline lies in the window (or meets it, crossing), in drawing order. Empty
  // with the budget spent when nested blocks expand past it.
  std::vector<AcDbObjectId> query(const Box& window, bool crossing, ExpansionBudget& budget);

 private:
  struct Node {
    Box box;
    int first;  // first child node, or first entry for a leaf
    int count;
    bool leaf;
  };
  struct Entry {
    Box box;
    AcDbStub* stub;
  };
  void rebuild(ExpansionBudget& budget);
  void test(AcDbStub* s, const Box& box, const Box& window, bool crossing,
            std::vector<AcDbStub*>& out, ExpansionBudget& budget) const;

  const AcDbDatabase& m_db;
  bool m_valid = false;
  std::vector<Entry> m_entries;
  std::vector<Node> m_nodes;
  int m_root = -1;
  std::vector<AcDbStub*> m_changed;  // in the index with a stale box, or not in it yet
};

}  // namespace arxdb
