// PLOT: model space of a drawing as an SVG picture.
//
//   std::string error;
//   if (!plot::writeSvg(*db, "plan.svg", error)) ...
//
// Drawn: lines, circles, 2D and light-weight polylines, single-line texts (alignment, height,
// width factor, rotation), multi-line texts line by line, block references with their block's
// entities and their attributes. Colours come from the standard colour index (BYLAYER from the
// layer, BYBLOCK from the block reference; 7 is black on the white page). The y axis points up
// as in the drawing. Texts name NanumGothic first, so Korean reads wherever fonts-nanum is.
// Other entities (hatches, dimensions ...) are not drawn.
#pragma once

#include <string>

#include <dbdatabase.h>

namespace plot {

std::string svgOfModelSpace(const AcDbDatabase& db);
// Writes through a temporary file beside `path`; false with an error naming the file.
bool writeSvg(const AcDbDatabase& db, const std::string& path, std::string& error);

// "#RRGGBB" of a colour index 1..255 of the standard palette (7 as black).
std::string aciColor(int index);

}  // namespace plot
