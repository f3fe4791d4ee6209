// Sort-tile-recursive packing: entries sorted into vertical slices by x, each slice by y, cut in
// runs of kFanout; the same again for the nodes of each level until one remains.
#include "scene_index.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

constexpr size_t kFanout = 16;

// Closed intervals on both axes: boxes that only touch at an edge or a corner still meet.
bool meets(const Box& a, const Box& b) {
  return a.min[0] <= b.max[0] && b.min[0] <= a.max[0] && a.min[1] <= b.max[1] &&
         b.min[1] <= a.max[1];
}

// The centre of the box along axis 0 (x) or 1 (y); both sorts in tile order by it.
double middle(const Box& b, int axis) { return (b.min[axis] + b.max[axis]) / 2; }

// Orders [first, last) into tiles of kFanout by the boxes `boxOf` gives.
template <class T, class BoxOf>
void tile(std::vector<T>& v, BoxOf boxOf) {
  // Example: 1000 boxes give 63 leaves, 8 slices and slices of 128 boxes. Each slice is a multiple
  // of kFanout long, so the later cuts into runs of kFanout never straddle two slices. perSlice
  // falls back to n only when n is 0.
  const size_t n = v.size(), leaves = (n + kFanout - 1) / kFanout;
  const size_t slices = size_t(std::ceil(std::sqrt(double(leaves))));
  const size_t perSlice = slices ? slices * kFanout : n;
  std::sort(v.begin(), v.end(),
            [&](const T& a, const T& b) { return middle(boxOf(a), 0) < middle(boxOf(b), 0); });
  for (size_t s = 0; s < n; s += perSlice)
    std::sort(v.begin() + long(s), v.begin() + long(std::min(n, s + perSlice)),
              [&](const T& a, const T& b) { return middle(boxOf(a), 1) < middle(boxOf(b), 1); });
}

}  // namespace

SceneIndex::SceneIndex(const Scene& scene) {
  for (size_t i = 0; i < scene.items.size(); ++i) {
    const Box b = boxOf(scene.items[i]);
    // Empty boxes are never indexed, so no query returns their items.
    if (b.empty()) continue;
    // A point is a dot of a fixed size on screen, however far out the view is.
    const double size = std::holds_alternative<Dot>(scene.items[i])
                            ? INFINITY
                            : std::max(b.max[0] - b.min[0], b.max[1] - b.min[1]);
    m_entries.push_back({b, size, uint32_t(i)});
  }
  if (m_entries.empty()) return;
  // Entries are tiled once and never moved again, so the first and count of the leaf nodes stay
  // valid.
  tile(m_entries, [](const Entry& e) -> const Box& { return e.box; });
  std::vector<Node> level;
  // Leaves take runs of kFanout consecutive entries, the last run possibly shorter: 40 entries
  // give leaves of 16, 16 and 8.
  for (size_t i = 0; i < m_entries.size(); i += kFanout) {
    Node node;
    node.first = uint32_t(i);
    node.count = uint32_t(std::min(kFanout, m_entries.size() - i));
    for (size_t j = i; j < i + node.count; ++j) {
      node.box.merge(m_entries[j].box);
      node.largest = std::max(node.largest, m_entries[j].size);
    }
    level.push_back(node);
  }
  while (true) {
    // A level of one node is the root, stored last; with 16 entries or fewer the single leaf
    // becomes root 0.
    if (level.size() == 1) {
      m_nodes.push_back(level[0]);
      m_root = int(m_nodes.size() - 1);
      return;
    }
    tile(level, [](const Node& n) -> const Box& { return n.box; });
    // The level is stored from base on, and each parent's first points into that span; the level
    // is tiled before it is stored, so the span is in tile order.
    const uint32_t base = uint32_t(m_nodes.size());
    m_nodes.insert(m_nodes.end(), level.begin(), level.end());
    std::vector<Node> up;
    for (size_t i = 0; i < level.size(); i += kFanout) {
      Node node;
      node.leaf = false;
      node.first = base + uint32_t(i);
      node.count = uint32_t(std::min(kFanout, level.size() - i));
      for (size_t j = i; j < i + node.count; ++j) {
        node.box.merge(level[j].box);
        node.largest = std::max(node.largest, level[j].largest);
      }
      up.push_back(node);
    }
    level = std::move(up);
  }
}

void SceneIndex::visit(const Node& node, const Box& window, double minSize,
                       std::vector<size_t>& out) const {
  // largest is the maximum size below, so when it is under minSize no entry below could pass; a
  // dot below makes it infinite, and then this test never prunes.
  if (node.largest < minSize || !meets(node.box, window)) return;
  for (uint32_t i = node.first; i < node.first + node.count; ++i) {
    if (node.leaf) {
      const Entry& e = m_entries[i];
      if (e.size >= minSize && meets(e.box, window)) out.push_back(e.item);
    } else {
      visit(m_nodes[i], window, minSize, out);
    }
  }
}

std::vector<size_t> SceneIndex::query(const Box& window, double minSize) const {
  std::vector<size_t> out;
  if (m_root >= 0 && !window.empty()) visit(m_nodes[size_t(m_root)], window, minSize, out);
  // The tree yields items in spatial order; sorting by item index restores the scene's order. Each
  // entry sits in one leaf, so no index repeats.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace plot
