// The wide printf engine: the platform's format language over UTF-16, numbers printed by the C
// library in the "C" locale so that their digits are exactly glibc's.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "crt_locale.h"
#include "korvane_text.h"
#include "wcrt.h"

namespace {

enum class Length { kNone, kChar, kShort, kLong32, kLongLong, kLongDouble, kSize, kMax, kWide };

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::kNone;
  char type = 0;
};

// Reads a run of decimal digits; false when it exceeds INT_MAX.
bool ReadCount(const WCHAR*& p, int& value) {
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > INT_MAX) return false;
  }
  value = static_cast<int>(n);
  return true;
}

// Parses the conversion after '%'; p is left after it. False for anything the platform's
// printf would refuse (unknown type, %n, a format that ends in the middle).
bool ParseConversion(const WCHAR*& p, va_list& args, Conversion& c) {
  for (; *p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0'; ++p)
    c.flags.push_back(static_cast<char>(*p));
  if (*p == '*') {
    ++p;
    c.width = va_arg(args, int);
    if (c.width < 0) {
      if (c.width == INT_MIN) return false;
      c.flags.push_back('-');
      c.width = -c.width;
    }
  } else if (*p >= '0' && *p <= '9') {
    if (!ReadCount(p, c.width)) return false;
  }
  if (*p == '.') {
    ++p;
    c.precision = 0;
    if (*p == '*') {
      ++p;
      c.precision = va_arg(args, int);
      if (c.precision < 0) c.precision = -1;  // a negative precision counts as none
    } else if (!ReadCount(p, c.precision)) {
      return false;
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      c.length = Length::kShort;
      if (*p == 'h') {
        ++p;
        c.length = Length::kChar;
      }
      break;
    case 'l':
      ++p;
      c.length = Length::kLong32;
      if (*p == 'l') {
        ++p;
        c.length = Length::kLongLong;
      }
      break;
    case 'L':
      ++p;
      c.length = Length::kLongDouble;
      break;
    case 'z':
    case 't':
      ++p;
      c.length = Length::kSize;
      break;
    case 'j':
      ++p;
      c.length = Length::kMax;
      break;
    case 'w':
      ++p;
      c.length = Length::kWide;
      break;
    case 'I':
      if (p[1] == '6' && p[2] == '4') {
        p += 3;
        c.length = Length::kLongLong;
      } else if (p[1] == '3' && p[2] == '2') {
        p += 3;
        c.length = Length::kLong32;
      } else {
        ++p;
        c.length = Length::kSize;
      }
      break;
    default:
      break;
  }
  if (*p == 0 || *p >= 0x80 ||
      std::strchr("diouxXeEfFgGaAcCsSp%", static_cast<char>(*p)) == nullptr)
    return false;
  c.type = static_cast<char>(*p++);
  return true;
}

bool AppendAscii(std::u16string& out, const std::string& narrow) {
  out.append(narrow.begin(), narrow.end());
  return true;
}

// snprintf of one argument with the conversion rebuilt as a narrow format.
template <typename T>
bool PrintNumber(std::u16string& out, const Conversion& c, const char* lengthModifier, T value) {
  std::string format = "%" + c.flags;
  if (c.width >= 0) format += std::to_string(c.width);
  if (c.precision >= 0) format += "." + std::to_string(c.precision);
  format += lengthModifier;
  format.push_back(c.type);
  korvane::crt::ScopedCLocale c_locale;
  int n = std::snprintf(nullptr, 0, format.c_str(), value);
  if (n < 0) return false;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), value);
  text.resize(static_cast<size_t>(n));
  return AppendAscii(out, text);
}

// %g at a precision of at most 15 (DBL_DIG) of a normal double whose shortest round-trip digits
// are no more than the precision: an ulp is then finer than the last digit printed, so rounding
// the exact value to the precision gives those very digits, and the shortest form costs far
// less to find than a rounding at a precision. False when it does not apply.
bool PrintShortestAsG(std::u16string& out, int precision, double value) {
  if (precision > 15 || !std::isnormal(value)) return false;
  // "-1.25e+02": the digits and the exponent, which decide between the two forms of %g.
  char text[40];
  const auto scientific =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific);
  if (scientific.ec != std::errc()) return false;
  const std::string_view shortest(text, static_cast<size_t>(scientific.ptr - text));
  const size_t e = shortest.find('e');
  if (e == std::string_view::npos) return false;
  // The digits without sign and point: "-1.25e+02" holds 1, 2, 5.
  char digits[20];
  size_t count = 0;
  for (char ch : shortest.substr(0, e))
    if (ch >= '0' && ch <= '9' && count < sizeof digits) digits[count++] = ch;
  int exponent = 0;
  const std::string_view power = shortest.substr(e + 2);
  if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
    return false;
  if (shortest[e + 1] == '-') exponent = -exponent;
  const int significant = precision == 0 ? 1 : precision;
  if (static_cast<int>(count) > significant) return false;
  // The exponent printed at least two digits long, as %e has it.
  if (exponent < -4 || exponent >= significant) {
    out.append(shortest.begin(), shortest.end());
    return true;
  }
  if (value < 0) out.push_back(u'-');
  if (exponent < 0) {
    out.append(u"0.");
    out.append(static_cast<size_t>(-exponent - 1), u'0');
    out.append(digits, digits + count);
    return true;
  }
  const auto whole = static_cast<size_t>(exponent) + 1;
  out.append(digits, digits + std::min(whole, count));
  if (count < whole) out.append(whole - count, u'0');
  if (count > whole) {
    out.push_back(u'.');
    out.append(digits + whole, digits + count);
  }
  return true;
}

// %f, %e and %g of a double without flags or width: std::to_chars gives the C library's digits
// in the "C" locale without its multi-precision arithmetic, which a dialog's number boxes pay
// at every exchange. False when it does not apply or the text would not fit the buffer.
bool PrintDoubleDirectly(std::u16string& out, const Conversion& c, double value) {
  std::chars_format format;
  switch (c.type) {
    case 'f':
      format = std::chars_format::fixed;
      break;
    case 'e':
      format = std::chars_format::scientific;
      break;
    case 'g':
      format = std::chars_format::general;
      break;
    default:
      return false;
  }
  if (!c.flags.empty() || c.width >= 0) return false;
  if (c.type == 'g' && PrintShortestAsG(out, c.precision < 0 ? 6 : c.precision, value)) return true;
  char text[128];
  const auto printed = std::to_chars(std::begin(text), std::end(text), value, format,
                                     c.precision < 0 ? 6 : c.precision);
  if (printed.ec != std::errc()) return false;
  out.append(text, printed.ptr);
  return true;
}

bool PrintSigned(std::u16string& out, const Conversion& c, va_list& args) {
  long long value;
  switch (c.length) {
    case Length::kChar:
      value = static_cast<signed char>(va_arg(args, int));
      break;
    case Length::kShort:
      value = static_cast<short>(va_arg(args, int));
      break;
    case Length::kLongLong:
      value = va_arg(args, long long);
      break;
    case Length::kSize:
      value = va_arg(args, ptrdiff_t);
      break;
    case Length::kMax:
      value = va_arg(args, intmax_t);
      break;
    default:
      value = va_arg(args, int);
      break;  // %d and %ld: LONG is 32 bits on the platform
  }
  return PrintNumber(out, c, "ll", value);
}

bool PrintUnsigned(std::u16string& out, const Conversion& c, va_list& args) {
  unsigned long long value;
  switch (c.length) {
    case Length::kChar:
      value = static_cast<unsigned char>(va_arg(args, unsigned));
      break;
    case Length::kShort:
      value = static_cast<unsigned short>(va_arg(args, unsigned));
      break;
    case Length::kLongLong:
      value = va_arg(args, unsigned long long);
      break;
    case Length::kSize:
      value = va_arg(args, size_t);
      break;
    case Length::kMax:
      value = va_arg(args, uintmax_t);
      break;
    default:
      value = va_arg(args, unsigned);
      break;
  }
  return PrintNumber(out, c, "ll", value);
}

// Strings and characters: precision cuts (in UTF-16 units), width pads with spaces.
void PrintText(std::u16string& out, const Conversion& c, std::u16string_view text) {
  if (c.precision >= 0 && text.size() > static_cast<size_t>(c.precision))
    text = text.substr(0, static_cast<size_t>(c.precision));
  size_t pad =
      c.width > 0 && text.size() < static_cast<size_t>(c.width) ? c.width - text.size() : 0;
  bool left = c.flags.find('-') != std::string::npos;
  if (!left) out.append(pad, u' ');
  out.append(text);
  if (left) out.append(pad, u' ');
}

bool IsNarrowText(const Conversion& c) {
  // In the wide printf, %s/%c are wide and %S/%C narrow; h and l/w force either way.
  if (c.length == Length::kShort) return true;
  if (c.length == Length::kLong32 || c.length == Length::kWide) return false;
  return c.type == 'S' || c.type == 'C';
}

bool PrintOne(std::u16string& out, const Conversion& c, va_list& args) {
  switch (c.type) {
    case '%':
      out.push_back(u'%');
      return true;
    case 'd':
    case 'i':
      return PrintSigned(out, c, args);
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      return PrintUnsigned(out, c, args);
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
      if (c.length == Length::kLongDouble)
        return PrintNumber(out, c, "L", va_arg(args, long double));
      const double value = va_arg(args, double);
      return PrintDoubleDirectly(out, c, value) || PrintNumber(out, c, "", value);
    }
    case 'p': {
      // The platform prints a pointer as zero-padded upper-case hex, no "0x".
      Conversion hex = c;
      hex.type = 'X';
      hex.flags = "0";
      hex.width = static_cast<int>(2 * sizeof(void*));
      hex.precision = -1;
      return PrintNumber(
          out, hex, "ll",
          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
    }
    case 'c':
    case 'C': {
      int ch = va_arg(args, int);
      if (IsNarrowText(c)) {
        char byte = static_cast<char>(ch);
        PrintText(out, c, korvane::text::CodePageToUtf16(CP_ACP, std::string_view(&byte, 1)));
      } else {
        WCHAR unit = static_cast<WCHAR>(ch);
        PrintText(out, c, std::u16string_view(&unit, 1));
      }
      return true;
    }
    case 's':
    case 'S': {
      if (IsNarrowText(c)) {
        const char* s = va_arg(args, const char*);
        // The platform prints a null text as "(null)".
        PrintText(out, c, s == nullptr ? u"(null)" : korvane::text::CodePageToUtf16(CP_ACP, s));
      } else {
        const WCHAR* s = va_arg(args, const WCHAR*);
        PrintText(out, c, s == nullptr ? u"(null)" : std::u16string_view(s));
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

namespace korvane::text {

bool AppendFormatV(std::u16string& out, const WCHAR* format, va_list args) {
  if (format == nullptr) return false;
  va_list ap;
  va_copy(ap, args);
  std::u16string result;
  bool ok = true;
  for (const WCHAR* p = format; *p != 0 && ok;) {
    if (*p != u'%') {
      result.push_back(*p++);
      continue;
    }
    ++p;
    Conversion c;
    ok = ParseConversion(p, ap, c) && PrintOne(result, c, ap);
  }
  va_end(ap);
  if (ok) out += result;
  return ok;
}

}  // namespace korvane::text
