// Writing a whole file so that a failure never damages what was there: temp file, then rename.
#pragma once

#include <string>
#include <string_view>

namespace dxf {

// Writes bytes to path through a temporary file beside it, renamed over path once complete and
// synced. A new file gets the usual mode (0666 less the umask). On failure path is untouched,
// the temporary file is removed and error names the file and the reason.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace dxf
