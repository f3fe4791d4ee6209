// The C++ source our resource compiler writes: the script's dialog templates, init data and
// strings as constant tables (user_templates.h), registered for the module that links them.
#pragma once

#include <string>

#include "rc_model.h"

namespace rcc {

std::string Emit(const Script& script, const std::string& sourceName);

}  // namespace rcc
