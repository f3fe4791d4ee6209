// The standard colour index: nine named colours, 240 hue/shade colours and six greys.
#include <cmath>
#include <cstdio>

#include "plot.h"

namespace plot {

namespace {
void hsv(double h, double s, double v, int rgb[3]) {
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  // The small epsilon keeps a product such as 204/255*255 that lands just under 204 from flooring
  // to 203.
  rgb[0] = static_cast<int>(std::floor((r + m) * 255 + 1e-9));
  rgb[1] = static_cast<int>(std::floor((g + m) * 255 + 1e-9));
  rgb[2] = static_cast<int>(std::floor((b + m) * 255 + 1e-9));
}
}  // namespace

// 10..249: 24 hues 15 degrees apart, each in five shades (255, 204, 153, 127, 76), full and
// half saturated in turn; 250..255 greys.
std::string aciColor(int index, bool darkBackground) {
  static const int named[10][3] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                   {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                                   {128, 128, 128}, {192, 192, 192}};
  static const int greys[6] = {51, 80, 105, 130, 190, 255};
  static const int shades[5] = {255, 204, 153, 127, 76};
  int rgb[3] = {0, 0, 0};
  // Index 7 becomes white only on a dark background; otherwise named[7] is black. Index 0 and
  // anything outside 1..255 fall through as black.
  if (index == 7 && darkBackground) {
    rgb[0] = rgb[1] = rgb[2] = 255;
  } else if (index >= 1 && index <= 9) {
    for (int k = 0; k < 3; ++k) rgb[k] = named[index][k];
  } else if (index >= 10 && index <= 249) {
    // Index 23: hue 1 (15 degrees), shade 3/2 = 1 (value 204), and odd, so half saturation; hsv
    // gives 204, 127, 102, printed #CC7F66.
    int hue = (index - 10) / 10, shade = (index % 10) / 2;
    hsv(hue * 15.0, index % 2 ? 0.5 : 1.0, shades[shade] / 255.0, rgb);
  } else if (index >= 250 && index <= 255) {
    rgb[0] = rgb[1] = rgb[2] = greys[index - 250];
  }
  // Eight bytes hold # with six hex digits and the terminator, since every channel is within
  // 0..255.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  return buf;
}

}  // namespace plot
