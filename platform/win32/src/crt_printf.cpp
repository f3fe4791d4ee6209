// The platform's swprintf family, each a thin rule about buffers over the shared engine.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "korvane_text.h"
#include "wcrt.h"

namespace {

// Formats into a string; -1 for a format the engine refuses.
long long Format(std::u16string& out, const WCHAR* format, va_list args) {
  // AppendFormatV appends only when the whole format succeeds, so on success out holds the
  // complete text. The size comes back as long long so that callers can check it against INT_MAX
  // before narrowing it to int.
  if (!korvane::text::AppendFormatV(out, format, args)) return -1;
  return static_cast<long long>(out.size());
}

// The caller must leave room for units + 1 code units whenever terminate is true, because the null
// goes at buffer[units].
void Put(WCHAR* buffer, const std::u16string& text, size_t units, bool terminate) {
  std::memcpy(buffer, text.data(), units * sizeof(WCHAR));
  if (terminate) buffer[units] = 0;
}

}  // namespace

// count is the buffer's capacity in code units, and a null is written only when it fits. For "abc"
// with count 3, all three units are copied, no null is added, and 3 is returned. With count 2,
// "ab" is copied and the result is -1.
int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args) {
  std::u16string text;
  long long len = Format(text, format, args);
  if (len < 0 || len > INT_MAX) {
    if (buffer != nullptr && count > 0) buffer[0] = 0;
    return -1;
  }
  // A null buffer with a count of 0 asks for the length: the result is the text's size without its
  // null.
  if (buffer == nullptr) return count == 0 ? static_cast<int>(len) : -1;
  if (static_cast<size_t>(len) > count) {
    Put(buffer, text, count, false);
    return -1;
  }
  Put(buffer, text, static_cast<size_t>(len), static_cast<size_t>(len) < count);
  return static_cast<int>(len);
}

// Unlike _vsnwprintf, this always ends the text with a null and cuts it to size - 1 units. For
// "abc" with size 3, it writes "ab" and a null, then returns -1 because the text was cut.
int vswprintf(WCHAR* buffer, size_t size, const WCHAR* format, va_list args) {
  std::u16string text;
  long long len = Format(text, format, args);
  if (buffer == nullptr || size == 0) return -1;
  if (len < 0 || len > INT_MAX) {
    buffer[0] = 0;
    return -1;
  }
  size_t units = std::min(static_cast<size_t>(len), size - 1);
  Put(buffer, text, units, true);
  return static_cast<size_t>(len) < size ? static_cast<int>(len) : -1;
}

int vswprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, va_list args) {
  if (buffer == nullptr || size == 0 || format == nullptr) {
    errno = EINVAL;
    return -1;
  }
  std::u16string text;
  long long len = Format(text, format, args);
  // There is no truncation here: a text that cannot fit together with its null empties the buffer
  // and sets ERANGE. A format the engine refuses sets EINVAL instead.
  if (len < 0 || static_cast<size_t>(len) >= size || len > INT_MAX) {
    errno = len < 0 ? EINVAL : ERANGE;
    buffer[0] = 0;
    return -1;
  }
  Put(buffer, text, static_cast<size_t>(len), true);
  return static_cast<int>(len);
}

int _vsnwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, va_list args) {
  if (buffer == nullptr || size == 0 || format == nullptr) {
    errno = EINVAL;
    return -1;
  }
  std::u16string text;
  long long len = Format(text, format, args);
  if (len < 0 || len > INT_MAX) {
    errno = EINVAL;
    buffer[0] = 0;
    return -1;
  }
  size_t n = static_cast<size_t>(len);
  // A count below size caps the copy. For size 10, count 3 and "abcde", it writes "abc" and a
  // null, then returns -1.
  if (count != _TRUNCATE && count < size) {
    // At most count characters: the rest is cut and reported as -1.
    Put(buffer, text, std::min(n, count), true);
    return n <= count ? static_cast<int>(n) : -1;
  }
  if (n < size) {
    Put(buffer, text, n, true);
    return static_cast<int>(n);
  }
  // With _TRUNCATE, an oversized text fills size - 1 units. For size 4 and "abcde", the buffer
  // holds "abc" and a null.
  if (count == _TRUNCATE) {
    Put(buffer, text, size - 1, true);
    return -1;
  }
  errno = ERANGE;
  buffer[0] = 0;
  return -1;
}

// The length excludes the null. A refused format returns -1, which it gets from Format.
int _vscwprintf(const WCHAR* format, va_list args) {
  std::u16string text;
  long long len = Format(text, format, args);
  return len > INT_MAX ? -1 : static_cast<int>(len);
}

// va_start names format, so each variadic wrapper must call its last fixed parameter format. The
// expansion also contains the return statement.
#define KORVANE_FORWARD(call) \
  va_list args;               \
  va_start(args, format);     \
  int result = call;          \
  va_end(args);               \
  return result

int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
  KORVANE_FORWARD(_vsnwprintf(buffer, count, format, args));
}
int swprintf(WCHAR* buffer, size_t size, const WCHAR* format, ...) {
  KORVANE_FORWARD(vswprintf(buffer, size, format, args));
}
int swprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, ...) {
  KORVANE_FORWARD(vswprintf_s(buffer, size, format, args));
}
int _snwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, ...) {
  KORVANE_FORWARD(_vsnwprintf_s(buffer, size, count, format, args));
}
int _scwprintf(const WCHAR* format, ...) { KORVANE_FORWARD(_vscwprintf(format, args)); }
