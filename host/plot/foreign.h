// The pictures of entities the database keeps only as the text they were read with (arcs,
// ellipses, splines, hatches, solids, points, dimensions, leaders), as shapes in the entity's
// own coordinates (those of its block).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tags.h>

#include "scene.h"

namespace plot {

struct Shapes {
  std::vector<std::pair<std::vector<Point2>, bool>> strokes;  // points, closed
  std::vector<std::vector<std::vector<Point2>>> fills;        // loops of each filled area
  std::vector<std::array<Point2, 2>> patternLines;            // hatch patterns, always continuous
  std::vector<Point2> dots;
  std::string block;  // a dimension's picture: the block of this name, as it stands
};

// Most segments one hatch's pattern may make; past it the hatch shows its boundary alone.
inline constexpr size_t kMaxPatternLines = 200'000;

// The shapes of an entity of this DXF type from its tags; false for a type without a picture.
// `r2010` tells the file's version: its hatch spline edges carry fit data.
bool foreignShapes(std::string_view type, const std::vector<dxf::Tag>& tags, bool r2010,
                   Shapes& out);

}  // namespace plot
