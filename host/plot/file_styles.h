// What a drawing's file says that the database does not model, read from the text the database
// keeps of it: an object's own tags (the geometry of arcs, hatches, splines ...), a layer's
// frozen flag and linetype, an entity's linetype and its scale, the linetype table and $LTSCALE.
// Nothing here changes what is read or written; a drawing made in memory simply has none of it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dbid.h>
#include <tags.h>

class AcDbDatabase;

namespace plot {

// The tags an object was read with, its type first; empty for an object made in memory.
std::vector<dxf::Tag> tagsOf(const AcDbDatabase& db, AcDbObjectId id);

// The first value of a group code among tags[from...]; `fallback` when there is none or it does
// not parse.
double realOf(const std::vector<dxf::Tag>& tags, int code, double fallback, size_t from = 0);
int intOf(const std::vector<dxf::Tag>& tags, int code, int fallback, size_t from = 0);
std::string_view textOf(const std::vector<dxf::Tag>& tags, int code, size_t from = 0);

// ASCII upper case: table names are compared without regard to case.
std::string upper(std::string_view s);

struct FileStyles {
  // Linetype patterns by upper-case name, in the table's own units (not yet scaled).
  std::unordered_map<std::string, std::vector<double>> patterns;
  double ltscale = 1;  // $LTSCALE
};

// Reads the header and the tables of the drawing's file (empty styles for none).
FileStyles fileStylesOf(const AcDbDatabase& db);

}  // namespace plot
