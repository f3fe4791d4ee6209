// What a picture of model space shows: segments, strokes, circles and texts in drawing
// coordinates, in drawing order, with their colours resolved through layers and block
// references (BYLAYER from the layer, BYBLOCK from the reference, 7 black on the white page).
// The SVG plot writes it; cadhost's window draws it.
//
//   plot::Scene scene = plot::sceneOfModelSpace(*db);
//   for (const plot::Item& item : scene.items) std::visit(painter, item);
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

class AcDbDatabase;

namespace plot {

using Point2 = std::array<double, 2>;

// Colours are "#RRGGBB" (aciColor).
struct Segment {
  Point2 from{}, to{};
  std::string color;
};

struct Stroke {
  std::vector<Point2> points;  // arcs already as chords
  bool closed = false;
  std::string color;
};

struct Circle {
  Point2 center{};
  double radius = 0;
  std::string color;
};

struct Label {
  enum Anchor { kStart, kMiddle, kEnd };
  enum Baseline { kAlphabetic, kCentral, kHanging };
  Point2 at{};          // the reference point
  double height = 0;    // em height in drawing units
  double rotation = 0;  // radians, anticlockwise
  double widthFactor = 1;
  Anchor anchor = kStart;
  Baseline baseline = kAlphabetic;
  std::u16string text;
  std::string color;
};

using Item = std::variant<Segment, Stroke, Circle, Label>;

struct Scene {
  std::vector<Item> items;
  // Extents of model space's entities; empty when it has none.
  bool empty = true;
  Point2 min{}, max{};
};

Scene sceneOfModelSpace(const AcDbDatabase& db);

}  // namespace plot
