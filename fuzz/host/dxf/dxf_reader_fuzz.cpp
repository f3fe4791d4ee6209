// Fuzzes the DXF reader: any bytes either read or are refused with the name and a line; what
// reads writes back to a text that reads again and writes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <dxf.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto db = dxf::readString(std::string(reinterpret_cast<const char*>(data), size), "fuzz.dxf");
  if (!db) {
    if (db.message().rfind("fuzz.dxf:", 0) != 0) std::abort();
    return 0;
  }
  cadhost::Result<std::string> text = dxf::writeString(*db.value());
  if (!text) std::abort();  // nothing was added, so everything has its place
  auto again = dxf::readString(text.value(), "again.dxf");
  if (!again) std::abort();
  cadhost::Result<std::string> second = dxf::writeString(*again.value());
  if (!second || second.value() != text.value()) std::abort();
  return 0;
}
