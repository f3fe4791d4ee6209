// Reading and printing the numbers of recognised texts through the platform's C run time.
#include "recognition/NumberText.h"

#include <wcrt.h>

#include <vector>

namespace recognition {

namespace {

// Room for the longest 64-bit whole number, its sign and the terminator.
constexpr size_t kIntegerTextSize = 32;

// _wtof needs a terminator; most texts are short, so the copy stays on the stack.
template <typename Read>
auto WithTerminator(std::u16string_view text, Read read) {
  constexpr size_t kLocal = 64;
  if (text.size() < kLocal) {
    WCHAR local[kLocal];
    text.copy(local, text.size());
    local[text.size()] = 0;
    return read(local);
  }
  std::u16string copy(text);
  return read(copy.c_str());
}

}  // namespace

double ReadLeadingNumber(std::u16string_view text) {
  return WithTerminator(text, [](const WCHAR* s) { return _wtof(s); });
}

std::u16string FormatNumber(const WCHAR* format, double value) {
  int length = _scwprintf(format, value);
  if (length < 0) return std::u16string();
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
  swprintf_s(buffer.data(), buffer.size(), format, value);
  return std::u16string(buffer.data());
}

std::u16string FormatInteger(long long value) {
  WCHAR buffer[kIntegerTextSize];
  swprintf_s(buffer, u"%lld", value);
  return std::u16string(buffer);
}

size_t TextLength(const WCHAR* text) { return text == nullptr ? 0 : wcslen(text); }

}  // namespace recognition
