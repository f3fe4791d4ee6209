// _wtof, _wtoi and the wcstod family over UTF-16 texts, read in the "C" locale.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "crt_locale.h"
#include "wcrt.h"

namespace korvane::crt {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

}  // namespace korvane::crt

namespace {

// The white space iswspace16 knows, so the Unicode blanks are skipped as the ASCII ones are.
const WCHAR* SkipSpace(const WCHAR* p) {
  while (iswspace16(*p)) ++p;
  return p;
}

// Every character a number can hold is ASCII and maps to one code unit, so the number is read
// from a narrow copy of the ASCII run after the white space and the end maps back one to one.
// The copy is as long as that run: a huge digit string is read whole, so it rounds correctly.
std::string AsciiRun(const WCHAR* p) {
  std::string narrow;
  while (*p != 0 && *p < 0x80) narrow.push_back(static_cast<char>(*p++));
  return narrow;
}

template <typename Parse>
auto ReadNumber(const WCHAR* text, WCHAR** end, Parse parse) {
  const WCHAR* start = SkipSpace(text);
  std::string narrow = AsciiRun(start);
  char* stop = nullptr;
  auto value = parse(narrow.c_str(), &stop);
  if (end != nullptr) {
    size_t used = static_cast<size_t>(stop - narrow.c_str());
    *end = const_cast<WCHAR*>(used == 0 ? text : start + used);
  }
  return value;
}

}  // namespace

double wcstod(const WCHAR* text, WCHAR** end) {
  return ReadNumber(text, end, [](const char* s, char** stop) {
    return strtod_l(s, stop, korvane::crt::CLocale());
  });
}

// LONG and ULONG are 32 bits on the platform, so the results saturate there (ERANGE).
long wcstol(const WCHAR* text, WCHAR** end, int base) {
  long long v = ReadNumber(text, end, [base](const char* s, char** stop) {
    return strtoll_l(s, stop, base, korvane::crt::CLocale());
  });
  if (v > INT32_MAX || v < INT32_MIN) {
    errno = ERANGE;
    return v > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<long>(v);
}

// As the platform: "-1" gives 4294967295, a magnitude beyond 32 bits gives ULONG_MAX (32 bits).
unsigned long wcstoul(const WCHAR* text, WCHAR** end, int base) {
  bool negative = *SkipSpace(text) == u'-';
  int saved = errno;
  errno = 0;
  unsigned long long v = ReadNumber(text, end, [base](const char* s, char** stop) {
    return strtoull_l(s, stop, base, korvane::crt::CLocale());
  });
  bool overflow = errno == ERANGE;
  errno = saved;
  unsigned long long magnitude = overflow ? ULLONG_MAX : negative ? 0ULL - v : v;
  if (magnitude > UINT32_MAX) {
    errno = ERANGE;
    return UINT32_MAX;
  }
  return negative ? static_cast<uint32_t>(0U - static_cast<uint32_t>(magnitude))
                  : static_cast<unsigned long>(magnitude);
}

double _wtof(const WCHAR* text) {
  if (text == nullptr) return 0.0;
  int saved = errno;
  double value = wcstod(text, nullptr);
  errno = saved;
  return value;
}

// Sign and decimal digits only, accumulated with saturation: a text of any length is read
// without overflow.
static long long ReadSaturated(const WCHAR* text, long long lowest, long long highest) {
  if (text == nullptr) return 0;
  const WCHAR* p = SkipSpace(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    int digit = *p - '0';
    if (negative) {
      value = value < (lowest + digit) / 10 ? lowest : value * 10 - digit;
    } else {
      value = value > (highest - digit) / 10 ? highest : value * 10 + digit;
    }
  }
  return value;
}

int _wtoi(const WCHAR* text) { return static_cast<int>(ReadSaturated(text, INT_MIN, INT_MAX)); }
LONG _wtol(const WCHAR* text) {
  return static_cast<LONG>(ReadSaturated(text, INT32_MIN, INT32_MAX));
}
long long _wtoi64(const WCHAR* text) { return ReadSaturated(text, LLONG_MIN, LLONG_MAX); }
