// The wide printf engine: the platform's format language, glibc's digits in the "C" locale.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "comma_locale.h"
#include "korvane_text.h"
#include "wcrt.h"

namespace {

// Formats onto a string that already holds "<", so the append path is what runs; on success the
// prefix is dropped, and on refusal whatever was appended is discarded and "<refused>" is
// returned.
std::u16string F(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out = u"<";
  bool ok = korvane::text::AppendFormatV(out, format, args);
  va_end(args);
  return ok ? out.substr(1) : u"<refused>";
}

// A labelled case: run produces the text and expected is the text it must equal.
struct Case {
  const char* label;
  std::function<std::u16string()> run;
  std::u16string expected;
};

// Every case runs even after a failure, and SCOPED_TRACE names the failing one.
void RunAll(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.run(), c.expected);
  }
}

TEST(Format, FloatingPointAsTheCLibraryPrintsIt) {
  // %.0f rounds ties to even (0.5 to 0, 2.5 to 2, 3.5 to 4); for 1.0005 and 2.0005 the stored
  // binary value decides, giving 1.000 and 2.001; %g switches to the e form when the exponent is
  // below -4 or at least the precision of 6, so 1e5 stays 100000 while 1e6 becomes 1e+06; a
  // negative star precision counts as none, so 6 digits follow.
  RunAll({
      {"-0.4 %.0f", [] { return F(u"%.0f", -0.4); }, u"-0"},
      {"0.5 %.0f", [] { return F(u"%.0f", 0.5); }, u"0"},
      {"1.5 %.0f", [] { return F(u"%.0f", 1.5); }, u"2"},
      {"2.5 %.0f", [] { return F(u"%.0f", 2.5); }, u"2"},
      {"3.5 %.0f", [] { return F(u"%.0f", 3.5); }, u"4"},
      {"1e6 %g", [] { return F(u"%g", 1e6); }, u"1e+06"},
      {"1e5 %g", [] { return F(u"%g", 1e5); }, u"100000"},
      {"1e-5 %g", [] { return F(u"%g", 1e-5); }, u"1e-05"},
      {"0.0001 %g", [] { return F(u"%g", 0.0001); }, u"0.0001"},
      {"1.0005 %.3f", [] { return F(u"%.3f", 1.0005); }, u"1.000"},
      {"2.0005 %.3f", [] { return F(u"%.3f", 2.0005); }, u"2.001"},
      {"1.25 %.3f", [] { return F(u"%.3f", 1.25); }, u"1.250"},
      {"3.0 %.3f", [] { return F(u"%.3f", 3.0); }, u"3.000"},
      {"-0.0004 %.3f", [] { return F(u"%.3f", -0.0004); }, u"-0.000"},
      {"1e20 %f", [] { return F(u"%f", 1e20); }, u"100000000000000000000.000000"},
      {"%e", [] { return F(u"%e", 12345.678); }, u"1.234568e+04"},
      {"%E", [] { return F(u"%E", 0.5); }, u"5.000000E-01"},
      {"%G", [] { return F(u"%G", 1e-10); }, u"1E-10"},
      {"%a", [] { return F(u"%a", 16.0); }, u"0x1p+4"},
      {"inf", [] { return F(u"%f", INFINITY); }, u"inf"},
      {"-inf %F", [] { return F(u"%F", -INFINITY); }, u"-INF"},
      {"nan", [] { return F(u"%f", NAN); }, u"nan"},
      {"-nan", [] { return F(u"%.3f", -NAN); }, u"-nan"},
      {"width", [] { return F(u"%8.2f|", 3.14159); }, u"    3.14|"},
      {"left", [] { return F(u"%-8.2f|", 3.14159); }, u"3.14    |"},
      {"zero pad", [] { return F(u"%08.2f", -3.14159); }, u"-0003.14"},
      {"plus", [] { return F(u"%+.1f", 2.0); }, u"+2.0"},
      {"space", [] { return F(u"% .1f", 2.0); }, u" 2.0"},
      {"hash %g", [] { return F(u"%#g", 1.0); }, u"1.00000"},
      {"star precision", [] { return F(u"%.*f", 2, 3.14159); }, u"3.14"},
      {"negative star precision", [] { return F(u"%.*f", -1, 0.5); }, u"0.500000"},
      {"float argument", [] { return F(u"%.1f", 2.25f); }, u"2.2"},
      {"long double", [] { return F(u"%.2Lf", 2.125L); }, u"2.12"},
  });
}

// Every precision of %f, %e and %g, over values of every kind (ties that round either way,
// subnormals, the largest, integers, random bit patterns), against snprintf's digits.
TEST(Format, FloatingPointDigitsAreTheCLibrarysForEveryPrecision) {
  // Fixed values that stress rounding: ties, values just beside ties, subnormals, the largest
  // double and numbers whose width crosses %g's switch point.
  std::vector<double> values = {0.0,         -0.0,
                                0.5,         1.5,
                                2.5,         0.125,
                                1.0005,      2.0005,
                                1e-5,        1e-4,
                                123456789.0, 1e15,
                                1e16,        1e17,
                                9.5e-5,      0.95,
                                5e-324,      2.2250738585072014e-308,
                                1e300,       1.7976931348623157e308,
                                -3.14159,    1.0 / 3,
                                2.0 / 3,     1e21,
                                0.1,         1234.5,
                                999999.5,    9.9999995};
  // A fixed seed makes the same values come out on every run.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 3000; ++i) {
    // An xorshift step; its 64 bits are reused as a double, so the patterns cover every exponent,
    // and only the finite ones are kept.
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    double d;
    std::memcpy(&d, &state, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
    // A second value from each step, in [-1000, 1000) with three decimals.
    values.push_back(double(state % 2000000) / 1000 - 1000);  // a drawing's numbers
  }
  int differences = 0;
  // 3 conversions times 21 precisions times every value, each compared with snprintf under the
  // same narrow format.
  for (const char* type : {"f", "e", "g"}) {
    for (int precision = 0; precision <= 20; ++precision) {
      const std::string narrow = std::string("%.*") + type;
      // The format is plain ASCII, so copying its chars one by one widens it.
      const std::u16string wide(narrow.begin(), narrow.end());
      for (double v : values) {
        // The longest output, the largest double under %.20f, is 309 integer digits plus a point
        // and 20 decimals, so it fits in 512.
        char expected[512];
        std::snprintf(expected, sizeof expected, narrow.c_str(), precision, v);
        const std::u16string got = F(wide.c_str(), precision, v);
        // Only the first five differences are reported to keep the log short; the total is checked
        // after the loops.
        if (got != std::u16string(expected, expected + std::strlen(expected)) && ++differences <= 5)
          ADD_FAILURE() << narrow << " precision " << precision << " of " << v << ": " << expected;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(Format, Integers) {
  RunAll({
      {"%d", [] { return F(u"%d", -5); }, u"-5"},
      {"%i", [] { return F(u"%i", 42); }, u"42"},
      {"%5d", [] { return F(u"%5d", 42); }, u"   42"},
      {"%-5d", [] { return F(u"%-5d|", 42); }, u"42   |"},
      {"%05d", [] { return F(u"%05d", -42); }, u"-0042"},
      {"%+d", [] { return F(u"%+d", 5); }, u"+5"},
      {"%.3d", [] { return F(u"%.3d", 7); }, u"007"},
      {"%x", [] { return F(u"%x", 255); }, u"ff"},
      {"%X", [] { return F(u"%X", 255); }, u"FF"},
      {"%#x", [] { return F(u"%#x", 255); }, u"0xff"},
      {"%o", [] { return F(u"%o", 8); }, u"10"},
      {"%u", [] { return F(u"%u", -1); }, u"4294967295"},
      {"%d min", [] { return F(u"%d", INT_MIN); }, u"-2147483648"},
      {"%ld", [] { return F(u"%ld", LONG(-7)); }, u"-7"},
      {"%lu", [] { return F(u"%lu", DWORD(4000000000u)); }, u"4000000000"},
      {"%lld", [] { return F(u"%lld", LLONG_MIN); }, u"-9223372036854775808"},
      {"%I64d", [] { return F(u"%I64d", 1LL << 40); }, u"1099511627776"},
      {"%I64u", [] { return F(u"%I64u", ULLONG_MAX); }, u"18446744073709551615"},
      {"%I32d", [] { return F(u"%I32d", -3); }, u"-3"},
      {"%zu", [] { return F(u"%zu", size_t(1) << 33); }, u"8589934592"},
      {"%Id", [] { return F(u"%Id", ptrdiff_t(-1) << 33); }, u"-8589934592"},
      {"%hd", [] { return F(u"%hd", 65537); }, u"1"},
      {"%hhu", [] { return F(u"%hhu", 257); }, u"1"},
      {"%*d", [] { return F(u"%*d", 5, 42); }, u"   42"},
      {"%*d negative width", [] { return F(u"%*d|", -5, 42); }, u"42   |"},
      {"%%", [] { return F(u"100%%"); }, u"100%"},
      {"%p", [] { return F(u"%p", reinterpret_cast<void*>(0xABC)); }, u"0000000000000ABC"},
  });
}

TEST(Format, TextsAndCharacters) {
  // Captured by reference for the %hs case, which must read narrow CP949 bytes.
  const char cp949[] = {'\xc3', '\xb6', '\xb1', '\xd9', 0};  // "철근" in CP949
  // In this engine %s and %c take wide arguments while %S, %hs, %C and %hc take narrow ones;
  // widths count UTF-16 units, so the 2 units of "철근" under %6s get 4 spaces.
  RunAll({
      {"%s", [] { return F(u"[%s]", u"철근"); }, u"[철근]"},
      {"%ls", [] { return F(u"%ls", u"D13"); }, u"D13"},
      {"%ws", [] { return F(u"%ws", u"D13"); }, u"D13"},
      {"%10s", [] { return F(u"%6s|", u"철근"); }, u"    철근|"},
      {"%-6s", [] { return F(u"%-6s|", u"철근"); }, u"철근    |"},
      {"%.2s", [] { return F(u"%.2s", u"abcdef"); }, u"ab"},
      {"null", [] { return F(u"%s", static_cast<const WCHAR*>(nullptr)); }, u"(null)"},
      {"%S", [] { return F(u"%S", "abc"); }, u"abc"},
      {"%hs", [&] { return F(u"%hs", cp949); }, u"철근"},
      {"%c", [] { return F(u"%c", u'철'); }, u"철"},
      {"%3c", [] { return F(u"%3c", u'x'); }, u"  x"},
      {"%C", [] { return F(u"%C", 'A'); }, u"A"},
      {"%hc", [] { return F(u"%hc", 'B'); }, u"B"},
      {"mixed", [] { return F(u"%s: %d개, %.3f m", u"A1", 4, 1.2); }, u"A1: 4개, 1.200 m"},
      {"surrogates pass through", [] { return F(u"%s", u"\U0001F600"); }, u"\U0001F600"},
  });
}

TEST(Format, RefusesWhatThePlatformRefuses) {
  int n = 0;
  // %n is refused before anything is stored, which the check that n is still 0 confirms.
  RunAll({
      {"unknown", [] { return F(u"%q", 1); }, u"<refused>"},
      {"cut off", [] { return F(u"abc%"); }, u"<refused>"},
      {"cut off after flags", [] { return F(u"%-5"); }, u"<refused>"},
      {"%n", [&] { return F(u"%n", &n); }, u"<refused>"},
      {"huge width", [] { return F(u"%99999999999d", 1); }, u"<refused>"},
      {"huge precision", [] { return F(u"%.99999999999f", 1.0); }, u"<refused>"},
      {"non-ASCII conversion", [] { return F(u"%철", 1); }, u"<refused>"},
  });
  EXPECT_EQ(n, 0);
  std::u16string out = u"kept";
  // A null format fails and leaves the existing text alone.
  EXPECT_FALSE(korvane::text::AppendFormatV(out, nullptr, nullptr));
  EXPECT_EQ(out, u"kept");
}

TEST(Format, IgnoresTheProcessLocale) {
  // The test is skipped when the comma locale cannot be built; otherwise the output must still use
  // '.'.
  if (!EnterCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  EXPECT_EQ(F(u"%.3f", 2.5), u"2.500");
  EXPECT_EQ(F(u"%g", 0.25), u"0.25");
  LeaveCommaLocale();
}

}  // namespace
