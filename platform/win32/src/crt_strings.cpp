// UTF-16 string helpers of the C run time and kernel32, in the "C" locale.
#include <cerrno>
#include <climits>
#include <cstring>

#include "wcrt.h"

// The count is in UTF-16 code units, so a surrogate pair adds 2.
size_t wcslen(const WCHAR* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// Reads no further than max units, so a result equal to max tells the _s functions that the buffer
// holds no terminator.
size_t wcsnlen(const WCHAR* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n] != 0) ++n;
  return n;
}

// Compares code unit by code unit, with no locale. For "a" against "b", the result is 97 - 98 =
// -1.
int wcscmp(const WCHAR* a, const WCHAR* b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

// Stops after n units or at a terminator both strings share. An n of 0 gives 0.
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t n) {
  for (; n > 0; --n, ++a, ++b) {
    if (*a != *b) return static_cast<int>(*a) - static_cast<int>(*b);
    if (*a == 0) break;
  }
  return 0;
}

// The platform classifies wide characters by Unicode, whatever the locale: white space is the
// Unicode White_Space set, so the no-break and ideographic spaces that input methods type count
// as the ASCII blank does. All of it lies in the basic plane.
int iswspace16(WCHAR c) {
  switch (c) {
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return 1;
    default:
      // The two ranges are tab through carriage return, and en quad through hair space.
      return (c >= 0x0009 && c <= 0x000D) || (c >= 0x2000 && c <= 0x200A);
  }
}
// Maps ASCII letters only: 'a' (0x61) becomes 0x41, while any other unit is returned unchanged.
WCHAR towupper16(WCHAR c) { return c >= 'a' && c <= 'z' ? static_cast<WCHAR>(c - 32) : c; }
WCHAR towlower16(WCHAR c) { return c >= 'A' && c <= 'Z' ? static_cast<WCHAR>(c + 32) : c; }

int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t n) {
  for (; n > 0; --n, ++a, ++b) {
    // Both sides are folded to lower case before the subtraction, so ordering follows the
    // lower-cased units. '_' (0x5F) against 'A' is compared with 'a' (0x61), which gives a
    // negative result.
    int x = towlower16(*a), y = towlower16(*b);
    if (x != y) return x - y;
    if (x == 0) break;
  }
  return 0;
}

// SIZE_MAX lets the comparison run until the strings differ or share a terminator.
int _wcsicmp(const WCHAR* a, const WCHAR* b) { return _wcsnicmp(a, b, SIZE_MAX); }

WCHAR* wcscpy(WCHAR* dest, const WCHAR* src) {
  // The length plus one copies the terminator as well. memmove keeps the copy correct even when
  // the ranges overlap.
  std::memmove(dest, src, (wcslen(src) + 1) * sizeof(WCHAR));
  return dest;
}

WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, size_t n) {
  size_t len = wcsnlen(src, n);
  std::memmove(dest, src, len * sizeof(WCHAR));
  // Pads with nulls up to n. When src holds n or more units, no null is written at all.
  for (size_t i = len; i < n; ++i) dest[i] = 0;
  return dest;
}

WCHAR* wcscat(WCHAR* dest, const WCHAR* src) {
  wcscpy(dest + wcslen(dest), src);
  return dest;
}

int wcsncpy_s(WCHAR* dest, size_t size, const WCHAR* src, size_t count) {
  if (dest == nullptr || size == 0) return EINVAL;
  if (src == nullptr) {
    dest[0] = 0;
    return EINVAL;
  }
  size_t len = wcsnlen(src, count);
  // len >= size means the text and its null need more than size units. With _TRUNCATE, size 4 and
  // "abcdef", the result is "abc" and STRUNCATE.
  if (len >= size) {
    if (count == _TRUNCATE) {
      std::memmove(dest, src, (size - 1) * sizeof(WCHAR));
      dest[size - 1] = 0;
      return STRUNCATE;
    }
    dest[0] = 0;
    return ERANGE;
  }
  std::memmove(dest, src, len * sizeof(WCHAR));
  dest[len] = 0;
  return 0;
}

int wcscpy_s(WCHAR* dest, size_t size, const WCHAR* src) {
  // Checks the source against size alone, reading at most size units. The call below then passes a
  // count so large that it never cuts the copy.
  if (dest != nullptr && size > 0 && src != nullptr && wcsnlen(src, size) >= size) {
    dest[0] = 0;
    return ERANGE;
  }
  return wcsncpy_s(dest, size, src, SIZE_MAX - 1);
}

int wcscat_s(WCHAR* dest, size_t size, const WCHAR* src) {
  if (dest == nullptr || size == 0) return EINVAL;
  size_t used = wcsnlen(dest, size);
  if (used == size) {  // not terminated within size: the platform refuses it
    dest[0] = 0;
    return EINVAL;
  }
  if (src == nullptr) {
    dest[0] = 0;
    return EINVAL;
  }
  // The null needs a unit of its own. For size 6 and dest "abc", appending "de" fits (5 < 6), but
  // appending "def" gives 6, so dest is emptied and ERANGE returned.
  if (used + wcslen(src) >= size) {
    dest[0] = 0;
    return ERANGE;
  }
  wcscpy(dest + used, src);
  return 0;
}

const WCHAR* wcschr(const WCHAR* s, WCHAR c) {
  for (;; ++s) {
    // The match is tested before the end, so searching for 0 finds the terminator.
    if (*s == c) return s;
    if (*s == 0) return nullptr;
  }
}
WCHAR* wcschr(WCHAR* s, WCHAR c) {
  return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsrchr(const WCHAR* s, WCHAR c) {
  const WCHAR* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    // Keeps the last match. When c is 0, the terminator itself is returned.
    if (*s == 0) return found;
  }
}
WCHAR* wcsrchr(WCHAR* s, WCHAR c) {
  return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsstr(const WCHAR* s, const WCHAR* sub) {
  size_t n = wcslen(sub);
  for (;; ++s) {
    // An empty sub has n 0, which matches at once and returns s. Otherwise every position is tried
    // in turn.
    if (wcsncmp(s, sub, n) == 0) return s;
    if (*s == 0) return nullptr;
  }
}
WCHAR* wcsstr(WCHAR* s, const WCHAR* sub) {
  return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(s), sub));
}

size_t wcsspn(const WCHAR* s, const WCHAR* set) {
  size_t n = 0;
  while (s[n] != 0 && wcschr(set, s[n]) != nullptr) ++n;
  return n;
}

size_t wcscspn(const WCHAR* s, const WCHAR* set) {
  size_t n = 0;
  while (s[n] != 0 && wcschr(set, s[n]) == nullptr) ++n;
  return n;
}

const WCHAR* wcspbrk(const WCHAR* s, const WCHAR* set) {
  s += wcscspn(s, set);
  // Returns null when no unit of set occurs in s.
  return *s != 0 ? s : nullptr;
}

WCHAR* _wcsupr(WCHAR* s) {
  for (WCHAR* p = s; *p != 0; ++p) *p = towupper16(*p);
  return s;
}

WCHAR* _wcslwr(WCHAR* s) {
  for (WCHAR* p = s; *p != 0; ++p) *p = towlower16(*p);
  return s;
}

int _wcsupr_s(WCHAR* s, size_t size) {
  // A result of size means the buffer holds no terminator, so s is left untouched.
  if (s == nullptr || wcsnlen(s, size) == size) return EINVAL;
  _wcsupr(s);
  return 0;
}

int _wcslwr_s(WCHAR* s, size_t size) {
  if (s == nullptr || wcsnlen(s, size) == size) return EINVAL;
  _wcslwr(s);
  return 0;
}

int _itow_s(int value, WCHAR* buffer, size_t size, int radix) {
  if (buffer == nullptr || size == 0 || radix < 2 || radix > 36) {
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    return EINVAL;
  }
  // Only radix 10 has a sign; other radixes show the bits as unsigned, as the platform does.
  bool negative = radix == 10 && value < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<long long>(value) : static_cast<unsigned>(value);
  WCHAR digits[40];
  size_t n = 0;
  do {
    unsigned d = static_cast<unsigned>(magnitude % radix);
    digits[n++] = static_cast<WCHAR>(d < 10 ? '0' + d : 'a' + d - 10);
    magnitude /= radix;
  } while (magnitude != 0);
  if (negative) digits[n++] = '-';
  // The digits and the null need n + 1 units.
  if (n >= size) {
    buffer[0] = 0;
    return ERANGE;
  }
  for (size_t i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = 0;
  return 0;
}

WCHAR* _itow(int value, WCHAR* buffer, int radix) {
  _itow_s(value, buffer, 34, radix);  // the platform's documented maximum: 33 units and the null
  return buffer;
}

int lstrlenW(LPCWSTR s) {
  // A null string counts as 0, and a length above INT_MAX is clamped to INT_MAX.
  if (s == nullptr) return 0;
  size_t n = wcslen(s);
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR src, int size) {
  if (dest == nullptr || size <= 0) return dest;
  if (src == nullptr) src = u"";
  // size counts the null, so at most size - 1 units are copied and the result is always
  // terminated. For size 4 and "hello", dest becomes "hel".
  size_t n = wcsnlen(src, static_cast<size_t>(size) - 1);
  std::memmove(dest, src, n * sizeof(WCHAR));
  dest[n] = 0;
  return dest;
}

// Each thread keeps its own last error, which starts as ERROR_SUCCESS.
static thread_local DWORD t_lastError = ERROR_SUCCESS;
DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }
