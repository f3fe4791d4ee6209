// What the host's view draws of model space: strokes, circles and texts in drawing
// coordinates with their colours, resolved through layers and block references by the rules
// of the SVG plot (BYLAYER from the layer, BYBLOCK from the reference, 7 black on white).
//
//   cadhost::gui::Scene scene = cadhost::gui::sceneOfModelSpace(*db);
//   for (const auto& s : scene.strokes) ...
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost::gui {

using Point2 = std::array<double, 2>;

struct Stroke {
  std::vector<Point2> points;  // arcs already as chords
  bool closed = false;
  uint32_t rgb = 0;
};

struct Circle {
  Point2 center{};
  double radius = 0;
  uint32_t rgb = 0;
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
  uint32_t rgb = 0;
};

struct Scene {
  std::vector<Stroke> strokes;
  std::vector<Circle> circles;
  std::vector<Label> labels;
  // Extents of model space's entities; empty when it has none.
  bool empty = true;
  Point2 min{}, max{};
};

Scene sceneOfModelSpace(const AcDbDatabase& db);

// 0xRRGGBB of a colour index 1..255 of the standard palette, 7 as black (the page is white).
uint32_t colorOfIndex(int index);

}  // namespace cadhost::gui
