// The registry file of HKEY_CURRENT_USER: which file, reading it, changing it one step at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "registry_hive.h"

namespace korvane::registry {

// The hive as the file holds it now; null when the file cannot be read or parsed (the reason
// goes to stderr once). The file is parsed once and the hive kept until the file changes (its
// identity, size or times) or Update writes it, so a read of a value costs a stat, not a parse.
std::shared_ptr<const Hive> Load();

// Re-reads the file under the lock, lets `change` edit the hive, and writes it back when
// `change` returned ERROR_SUCCESS and set `changed`. An unparseable file is never written:
// the result is then ERROR_BADDB. A failed write gives ERROR_WRITE_FAULT.
LONG Update(const std::function<LONG(Hive& hive, bool& changed)>& change);

}  // namespace korvane::registry
