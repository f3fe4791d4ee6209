// PLOT: model space of a drawing as an SVG picture.
//
//   if (cadhost::Status s = plot::writeSvg(*db, "plan.svg"); !s) report(s.message());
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

#include "../status.h"

namespace plot {

std::string svgOfModelSpace(const AcDbDatabase& db);
// The picture, refused when a number in it would not be finite (the message names the entity's
// handle where one entity holds such a number).
cadhost::Result<std::string> svgOf(const AcDbDatabase& db);
// Writes through the system's one file writer (korvane_files.h): a refused or failed plot leaves
// an existing file as it was; the error names the file.
cadhost::Status writeSvg(const AcDbDatabase& db, const std::string& path);

// "#RRGGBB" of a colour index 1..255 of the standard palette (7 as black).
std::string aciColor(int index);

}  // namespace plot
