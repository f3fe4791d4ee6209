// PLOT: model space of a drawing as an SVG picture.
//
//   std::string error;
//   if (!plot::writeSvg(*db, "plan.svg", error)) ...
//
// Drawn: the scene of model space (scene.h): every entity with a picture, in its colour and
// linetype, layers that are off or frozen left out. Colours come from the standard colour index
// (7 is black on the white page). The y axis points up as in the drawing. Texts name NanumGothic
// first, so Korean reads wherever fonts-nanum is.
#pragma once

#include <string>

#include <dbdatabase.h>

#include "scene.h"

namespace plot {

std::string svgOfModelSpace(const AcDbDatabase& db);
// The SVG of a scene: the page is its extents and a margin of 5% of their larger side plus one.
std::string svgOfScene(const Scene& scene);
// Writes through a temporary file beside `path`; false with an error naming the file, or saying
// why the picture could not be made whole (nothing is written then).
bool writeSvg(const AcDbDatabase& db, const std::string& path, std::string& error,
              uint64_t expansionLimit = arxdb::expansionLimit());

// "#RRGGBB" of a colour index 1..255 of the standard palette: 7 is black, or white on a dark
// background.
std::string aciColor(int index, bool darkBackground = false);

}  // namespace plot
