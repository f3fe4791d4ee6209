// Reading a settings file, and replacing it atomically under an advisory lock, for the
// registry file and the private profile files.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace korvane::files {

enum class ReadStatus { kRead, kMissing, kFailed };

// The whole file; kMissing when it does not exist; kFailed (error set) when it cannot be read.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string* error);

// Holds an exclusive flock on `path + ".lock"` while `change` looks at the current bytes
// (nullopt: no file yet). When `change` returns new bytes, they replace the file through
// ReplaceFile (korvane_files.h), so readers see the old file or the new one, never a part.
// False (error set) when the lock, the read or the write failed; the file is then as it was.
// A lock held elsewhere for more than a second is announced on stderr, naming the file.
bool LockedRewrite(
    const std::string& path,
    const std::function<std::optional<std::string>(const std::optional<std::string>& current)>&
        change,
    std::string* error);

// Prints "<message>" on stderr once per distinct text for the life of the process.
void ReportOnce(const std::string& message);

}  // namespace korvane::files
