// Which items of a scene a rectangle holds: a packed R-tree over the items' boxes, built once per
// scene. Each node also knows the size of the largest item below it, so that a view zoomed far
// out passes over whole groups of marks smaller than a pixel without visiting them.
//
//   plot::SceneIndex index(scene);
//   for (size_t i : index.query(visible, onePixel)) draw(scene.items[i]);
#pragma once

#include <cstdint>
#include <vector>

#include "scene.h"

namespace plot {

class SceneIndex {
 public:
  explicit SceneIndex(const Scene& scene);
  // Items whose box meets `window` and whose larger side is at least `minSize` (dots always
  // count), in drawing order (the order of scene.items).
  std::vector<size_t> query(const Box& window, double minSize) const;

 private:
  struct Node {
    Box box;
    double largest = 0;             // the larger side of the largest item below
    uint32_t first = 0, count = 0;  // children: nodes, or entries for a leaf
    bool leaf = true;
  };
  struct Entry {
    Box box;
    double size = 0;
    uint32_t item = 0;
  };
  void visit(const Node& node, const Box& window, double minSize, std::vector<size_t>& out) const;

  std::vector<Entry> m_entries;
  std::vector<Node> m_nodes;
  int m_root = -1;
};

}  // namespace plot
