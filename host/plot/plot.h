// PLOT: model space of a drawing as an SVG picture.
//
//   if (cadhost::Status s = plot::writeSvg(*db, "plan.svg"); !s) report(s.message());
//
// Drawn: the scene of model space (scene.h): every entity with a picture, in its colour and
// linetype, layers that are off or frozen left out. Colours come from the standard colour index
// (7 is black on the white page). The y axis points up as in the drawing. Texts name NanumGothic
// first, so Korean reads wherever fonts-nanum is.
#pragma once

#include <string>

#include <dbdatabase.h>

#include "../status.h"
#include "scene.h"

namespace plot {

std::string svgOfModelSpace(const AcDbDatabase& db);
// The SVG of a scene: the page is its extents and a margin of 5% of their larger side plus one.
std::string svgOfScene(const Scene& scene);
// The picture, refused (nothing made) when it could not be made whole, or when a number in it
// would not be finite; the message names the entity's handle where one entity holds such a
// number.
cadhost::Result<std::string> svgOf(const AcDbDatabase& db,
                                   uint64_t expansionLimit = arxdb::expansionLimit());
// Writes the picture through the system's one file writer (korvane_files.h): a refused or
// failed plot leaves an existing file as it was; the error names the file.
cadhost::Status writeSvg(const AcDbDatabase& db, const std::string& path,
                         uint64_t expansionLimit = arxdb::expansionLimit());

// "#RRGGBB" of a colour index 1..255 of the standard palette: 7 is black, or white on a dark
// background.
std::string aciColor(int index, bool darkBackground = false);

}  // namespace plot
