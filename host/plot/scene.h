// What a picture of model space shows: segments, strokes, circles, fills, dots and texts in
// drawing coordinates, in drawing order, each with its pen (colour index and linetype pattern)
// resolved through layers and block references. Entities on layers that are off or frozen are
// left out. The SVG plot writes it; cadhost's window draws it, so both show one picture.
//
//   plot::Scene scene = plot::sceneOfModelSpace(*db);
//   for (const plot::Item& item : scene.items) std::visit(painter, item);
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include <dbexpansion.h>

class AcDbDatabase;

namespace plot {

using Point2 = std::array<double, 2>;

// The colour is an index of the standard palette (1..255); 7 is the foreground, black on the
// white page and white on the dark view. The pattern is the linetype's, in drawing units,
// already scaled: a dash > 0, a gap < 0, a dot 0; empty for a continuous line.
struct Pen {
  int color = 7;
  std::vector<double> dashes;
};

struct Segment {
  Point2 from{}, to{};
  Pen pen;
};

struct Stroke {
  std::vector<Point2> points;  // arcs already as chords
  bool closed = false;
  Pen pen;
};

struct Circle {
  Point2 center{};
  double radius = 0;
  Pen pen;
};

// Filled loops, holes by the even-odd rule (solid hatches, solids).
struct Fill {
  std::vector<std::vector<Point2>> loops;
  Pen pen;
};

// A point entity: one dot as wide as a line.
struct Dot {
  Point2 at{};
  Pen pen;
};

// A line of text. Its glyphs stand on the baseline through `at`: `xAxis` is one text height
// along the baseline (width factor included) and `yAxis` one text height up (slant included),
// both in drawing units, so a rotated, mirrored or unevenly scaled block maps texts exactly.
// The font's capitals are one text height tall (em = kEmPerHeight heights); the anchor says
// which point of the baseline `at` is.
struct Label {
  enum Anchor { kStart, kMiddle, kEnd };
  Point2 at{};
  Point2 xAxis{1, 0}, yAxis{0, 1};
  Anchor anchor = kStart;
  std::u16string text;  // what is shown: codes already turned into characters
  Pen pen;
  double height() const;  // the length of yAxis
};

// NanumGothic's capital letters are 0.72 em tall.
inline constexpr double kEmPerHeight = 1 / 0.72;
inline constexpr const char* kFontFamily = "NanumGothic";
// Renderers lay glyphs out at this font size and scale them to the text: hinting at tiny or
// huge sizes would make the window and the plot measure a text differently.
inline constexpr double kFontSize = 100;

using Item = std::variant<Segment, Stroke, Circle, Fill, Dot, Label>;

struct Box {
  Point2 min{1, 1}, max{-1, -1};
  bool empty() const { return min[0] > max[0]; }
  void add(const Point2& p);
  void merge(const Box& b);
};

// The drawing-space box an item covers; a text's box counts one height per character, wide
// enough for any font we draw with.
Box boxOf(const Item& item);

struct Scene {
  std::vector<Item> items;
  // Extents of what is drawn; empty when nothing is.
  bool empty = true;
  Point2 min{}, max{};
  // Why the picture is incomplete (nested blocks expanding past the limit); empty when whole.
  std::string error;
};

// The scene spends one expansion budget (dbexpansion.h) on the entities it reaches inside blocks
// and on the marks it makes; once `limit` is spent it stops with the budget's message.
Scene sceneOfModelSpace(const AcDbDatabase& db, uint64_t limit = arxdb::expansionLimit());

}  // namespace plot
