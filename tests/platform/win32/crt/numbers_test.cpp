// _wtof, _wtoi and wcstod read numbers as the run time does in the "C" locale.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <string>

#include "comma_locale.h"
#include "korvane_text.h"
#include "wcrt.h"

namespace {

// gtest prints narrow text, so the traces carry UTF-8.
std::string Narrow(const std::u16string& s) { return korvane::text::Utf16ToUtf8(s); }

struct FloatCase {
  std::u16string text;
  double expected;
  size_t end;  // where wcstod stops; 0 = nothing read (end is the text itself)
};

TEST(Wtof, ReadsTheLongestNumberAtTheStart) {
  // end counts UTF-16 units: "  1.5e3x" stops at 7, just before 'x'; an exponent without digits is
  // left unread, so "1e" and "1e+" stop at 1; "1,5" stops at the comma; a failed read reports 0
  // even when white space came first.
  const FloatCase cases[] = {
      {u"  1.5e3x", 1500.0, 7},
      {u"0x1p4", 16.0, 5},
      {u"0X1.8P1", 3.0, 7},
      {u"0x", 0.0, 1},  // "0" read, the "x" is not part of it
      {u"-", 0.0, 0},
      {u"", 0.0, 0},
      {u"A1", 0.0, 0},
      {u"1-2", 1.0, 1},
      {u"2.5abc", 2.5, 3},
      {u"\t\n\v\f\r 7", 7.0, 7},
      {u"1e", 1.0, 1},
      {u"1e+", 1.0, 1},
      {u".5", 0.5, 2},
      {u"+.5", 0.5, 3},
      {u".", 0.0, 0},
      {u"1,5", 1.0, 1},
      {u"-0", -0.0, 2},
      {u"1e400", HUGE_VAL, 5},
      {u"-1e400", -HUGE_VAL, 6},
      {u"1e-400", 0.0, 6},
      {u"inf", INFINITY, 3},
      {u"-Infinity", -INFINITY, 9},
      {u"infx", INFINITY, 3},
      {u"\u30001", 1.0, 2},  // the ideographic space is white space, as every Unicode blank
      {u"\u00a0\u3000-2", -2.0, 4},
      {u"\uff11\uff12", 0.0, 0},  // full-width digits are no digits
      {u"12\u00b0", 12.0, 2},
      {u"D13", 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(_wtof(c.text.c_str()), c.expected);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked separately for "-0".
    EXPECT_EQ(std::signbit(_wtof(c.text.c_str())), std::signbit(c.expected));
    WCHAR* end = nullptr;
    // Out-of-range input still reads every character: 1e400 gives HUGE_VAL and 1e-400 gives 0 with
    // an end of 6.
    EXPECT_EQ(wcstod(c.text.c_str(), &end), c.expected);
    EXPECT_EQ(end, c.text.c_str() + c.end);
  }
}

TEST(Wtof, ReadsNotANumberForms) {
  // Upper or lower case, a sign and a parenthesized sequence, empty or not, all read as a NaN.
  for (const char16_t* text : {u"nan", u"NAN", u"-nan", u" nan(123)x", u"nan()"}) {
    SCOPED_TRACE(Narrow(text));
    EXPECT_TRUE(std::isnan(_wtof(text)));
  }
  WCHAR* end = nullptr;
  const char16_t* text = u"nan(12)x";
  wcstod(text, &end);
  // The parenthesized part is consumed, so the read stops after ')' at 7.
  EXPECT_EQ(end, text + 7);
}

TEST(Wtof, ReadsHugeDigitStringsWhole) {
  // A 1 followed by 400 zeros is beyond the double range and reads as HUGE_VAL.
  std::u16string ones = u"1" + std::u16string(400, u'0');
  EXPECT_EQ(_wtof(ones.c_str()), HUGE_VAL);
  std::u16string tiny = u"0." + std::u16string(400, u'0') + u"1";
  EXPECT_EQ(_wtof(tiny.c_str()), 0.0);
  // Many digits that still round to an ordinary double: the whole text decides the rounding.
  std::u16string third = u"0." + std::u16string(5000, u'3');
  EXPECT_EQ(_wtof(third.c_str()), 1.0 / 3.0);
  std::u16string nines(200000, u'9');
  // 200000 nines overflow in the same way.
  EXPECT_EQ(_wtof(nines.c_str()), HUGE_VAL);
  // A null text reads as 0.
  EXPECT_EQ(_wtof(nullptr), 0.0);
}

TEST(Wtof, IgnoresTheProcessLocale) {
  if (!EnterCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  EXPECT_EQ(_wtof(u"2.5"), 2.5);
  // The comma ends the number, so "2,5" reads as 2 even in a locale whose decimal point is a
  // comma.
  EXPECT_EQ(_wtof(u"2,5"), 2.0);
  LeaveCommaLocale();
}

struct IntCase {
  std::u16string text;
  int expected;
};

TEST(Wtoi, ReadsSignAndDecimalDigits) {
  // Only decimal digits after one optional sign are read, so "0x10" gives 0 and "1e3" gives 1;
  // values beyond int saturate at INT_MAX or INT_MIN; _wtol agrees on every case because LONG is
  // 32 bits.
  const IntCase cases[] = {
      {u"7.9", 7},
      {u"-12abc", -12},
      {u"  +42", 42},
      {u"\t-0", 0},
      {u"2147483647", INT_MAX},
      {u"2147483648", INT_MAX},
      {u"-2147483648", INT_MIN},
      {u"-2147483649", INT_MIN},
      {u"99999999999999999999999", INT_MAX},
      {u"-99999999999999999999999", INT_MIN},
      {u"abc", 0},
      {u"", 0},
      {u"0x10", 0},
      {u"1e3", 1},
      {u"--1", 0},
      {u"+-1", 0},
      {u" - 1", 0},
      {u"2.5", 2},
      {u"\u30001", 1},
      {u"\t\n\v\f\r 5", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(_wtoi(c.text.c_str()), c.expected);
    EXPECT_EQ(_wtol(c.text.c_str()), c.expected);
  }
  std::u16string huge(100000, u'7');
  EXPECT_EQ(_wtoi(huge.c_str()), INT_MAX);
  // _wtoi64 saturates at the 64-bit limits in the same way.
  EXPECT_EQ(_wtoi64((u"-" + huge).c_str()), LLONG_MIN);
  EXPECT_EQ(_wtoi64(u"9223372036854775807"), LLONG_MAX);
  EXPECT_EQ(_wtoi(nullptr), 0);
}

TEST(Wcstol, ReadsInTheGivenBase) {
  WCHAR* end = nullptr;
  const char16_t* text = u" 0x1Fz";
  // Base 16 accepts a leading "0x" and skips the white space; the read stops at 5, before 'z'.
  EXPECT_EQ(wcstol(text, &end, 16), 31);
  EXPECT_EQ(end, text + 5);
  EXPECT_EQ(wcstol(u"777", nullptr, 8), 511);
  EXPECT_EQ(wcstoul(u"ff", nullptr, 16), 255u);
  // LONG and ULONG are 32 bits on the platform.
  errno = 0;
  // Overflow clamps to the 32-bit limit and sets ERANGE.
  EXPECT_EQ(wcstol(u"2147483648", nullptr, 10), 2147483647L);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(wcstol(u"-99999999999999999999", nullptr, 10), -2147483648L);
  // wcstoul negates a minus-signed value in unsigned arithmetic: "-1" gives 4294967295 and
  // "-4294967295" gives 1, while anything out of range clamps to 4294967295.
  EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 4294967295UL);
  EXPECT_EQ(wcstoul(u"4294967296", nullptr, 10), 4294967295UL);
  EXPECT_EQ(wcstoul(u"-4294967295", nullptr, 10), 1UL);
  EXPECT_EQ(wcstoul(u"99999999999999999999999", nullptr, 10), 4294967295UL);
  // A successful read leaves errno as it was, so it is cleared beforehand to show that.
  errno = 0;
  EXPECT_EQ(wcstoul(u"42", nullptr, 10), 42UL);
  EXPECT_EQ(errno, 0);
  text = u"zz";
  EXPECT_EQ(wcstol(text, &end, 10), 0);
  // With no digits, end points back at the start of the text.
  EXPECT_EQ(end, text);
}

}  // namespace
