// One line of text drawn through Pango on a cairo context, laid out as the plot's SVG renderer
// lays it out (hinting off, a font of plot::kFontSize pixels), so that the window and the plot
// agree on every text's box. wx's own text drawing hints its metrics and drops an uneven scale.
// Pango and cairo are the toolkit's own libraries, looked up in the process (wx has loaded
// them) rather than compiled against.
#pragma once

#include <string>

namespace cadhost::gui {

// Draws `utf8` with its baseline at the origin of `matrix` (x' = m0 x + m2 y + m4,
// y' = m1 x + m3 y + m5, in glyph units of the font), starting, centred or ending there
// (anchor 0, 1, 2), in the colour r, g, b (0..1). False, with nothing drawn, when Pango is not
// at hand.
bool DrawTextLine(void* cairo, const double matrix[6], const std::string& utf8, int anchor,
                  double r, double g, double b);

}  // namespace cadhost::gui
