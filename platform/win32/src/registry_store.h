// The registry file of HKEY_CURRENT_USER: which file, reading it, changing it one step at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "registry_hive.h"

namespace korvane::registry {

// The hive as the file holds it now; nullopt when the file cannot be read or parsed (the
// reason goes to stderr once).
std::optional<Hive> Load();

// Re-reads the file under the lock, lets `change` edit the hive, and writes it back when
// `change` returned ERROR_SUCCESS and set `changed`. An unparseable file is never written:
// the result is then ERROR_BADDB. A failed write gives ERROR_WRITE_FAULT.
LONG Update(const std::function<LONG(Hive& hive, bool& changed)>& change);

}  // namespace korvane::registry
