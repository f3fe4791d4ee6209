// GetEnvironmentVariableW over the C library's environment.
#include "processenv.h"

#include <cstdlib>
#include <string>

#include "korvane_text.h"

// The name and the value cross between UTF-16 and UTF-8. Example "abc": size 3 returns 4, the
// units needed with the null; size 4 copies it and returns 3, without the null.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (name == nullptr) return 0;
  const char* value = std::getenv(korvane::text::Utf16ToUtf8(name).c_str());
  if (value == nullptr) return 0;
  const std::u16string text = korvane::text::Utf8ToUtf16(value);
  if (buffer == nullptr || text.size() + 1 > size) return DWORD(text.size() + 1);
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return DWORD(text.size());
}
