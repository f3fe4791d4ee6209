// Turning the group codes of one DXF entity or object into a database object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <dbmain.h>

#include "tags.h"

namespace dxf {

class TextCodec;

// What the reader offers the object makers.
struct ReadContext {
  const TextCodec* codec = nullptr;
  bool subclassMarkers = true;  // R13 and later
  // The id of a handle, made as a bare reference when nothing holds it yet.
  std::function<AcDbObjectId(uint64_t)> idOf;
  // Block references whose block is looked up by name when everything is read.
  std::vector<std::pair<AcDbObject*, std::u16string>>* blockNames = nullptr;
};

// The parts every object has: handle, owner, extension dictionary, and for entities layer,
// colour and the paper-space flag.
struct Common {
  uint64_t handle = 0;
  uint64_t owner = 0;
  uint64_t xdict = 0;
  bool hasLayer = false;
  std::string_view layer;
  int color = 256;
  bool paperSpace = false;
};

double number(const Tag& t);
// An integer within the width its group code has (16, 32 or 64 bits).
int64_t integer(const Tag& t);
// The same, refused outside [lowest, highest]; `what` names the value in the message.
int64_t integerIn(const Tag& t, int64_t lowest, int64_t highest, const char* what);
uint64_t handleValue(const Tag& t);

// Reads the common parts; returns the index of the first tag after them.
size_t readCommon(const std::vector<Tag>& tags, Common& c, bool entity);

// A new object of the modeled class for the type, filled from tags[body...]; null for a type that
// is not modeled. Throws FormatError for values that do not parse.
AcDbObject* makeObject(std::string_view type, const std::vector<Tag>& tags, size_t body,
                       ReadContext& ctx);

}  // namespace dxf
