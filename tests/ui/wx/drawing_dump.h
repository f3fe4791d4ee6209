// A drawing as one line per model-space entity, in drawing order, for comparing two saved
// drawings entity by entity: kind, layer, colour, geometry (rounded) and text.
#pragma once

#include <string>
#include <vector>

namespace guitest {

// Empty, with the reason in `error`, when the file cannot be read.
std::vector<std::string> DumpDrawing(const std::string& path, std::string& error);

}  // namespace guitest
