// Fuzzes the registry file reader: any bytes either parse or are refused with a line, and what
// parses writes back to a text that parses to the same text again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry_hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane::registry;
  auto parsed = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    if (error->line == 0 || error->reason.empty()) std::abort();
    return 0;
  }
  std::string text = Write(std::get<Hive>(parsed));
  auto again = Parse(text);
  if (!std::holds_alternative<Hive>(again)) std::abort();
  if (Write(std::get<Hive>(again)) != text) std::abort();
  return 0;
}
