// A drawing of rebar bubbles among stray circles and attribute blocks.
#include "stray_drawing.h"

#include <string>
#include <vector>

namespace {

const char16_t* const kDiameters[] = {u"D10", u"D13", u"D16", u"D19", u"D22",
                                      u"D25", u"D29", u"D32", u"H13", u"H16"};
constexpr double kCell = 100;

}  // namespace

void BuildDrawingWithStrayCircles(DrawingBuilder& d, int entities) {
  // The remainder is dropped, so 20,019 entities build 1,000 cells like 20,000 do.
  const int cells = entities / 20;
  const int columns = 200;
  for (int i = 0; i < cells; ++i) {
    // Rows fill 200 cells wide, so 5,000 cells make 25 rows.
    double cx = (i % columns) * kCell, cy = (i / columns) * kCell;
    int n = i % 5000;
    std::u16string mark = u"B" + std::u16string(1, u'0' + n % 10) +
                          std::u16string(1, u'0' + n / 10 % 10) + u"-" +
                          std::u16string(1, u'0' + n / 100 % 10);
    d.Bubble(cx, cy, {mark},
             std::vector<std::u16string>{kDiameters[n / 1000 % 10], u"L=2,500", u"N=6"});
    d.Circle(cx + 75, cy - 30, 5);
    d.Circle(cx + 75, cy + 30, 5);
    d.Insert(cx - 30, cy + 30, {{u"TITLE", u"BEAM G1"}, {u"SCALE", u"1/50"}});
    // Even k (six) are lines and odd k (five) are texts.
    for (int k = 0; k < 11; ++k) {
      double x = cx - 45 + 8 * k, y = cy - 20 - (k % 5) * 5;
      if (k % 2 == 0)
        d.Line(x, y, x + 3, y - 2);
      else
        d.Text(u"note", x, y);
    }
  }
}
