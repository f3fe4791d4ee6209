// UTF-16 string helpers: code-unit order, ASCII-only case, bounded copies that never overrun.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tchar.h"
#include "wcrt.h"

namespace {

// Only the sign of a comparison is fixed, so each result is folded to -1, 0 or 1 before it is
// checked.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(WideStrings, CompareCodeUnitsAsUnsigned) {
  struct Case {
    std::u16string a, b;
    int cmp, icmp;
  };
  // "_" against "A": folded to lower case first, as the platform does.
  const Case cases[] = {
      {u"A1", u"A1", 0, 0},    {u"A", u"A1", -1, -1},   {u"a1", u"B1", 1, -1},
      {u"B1", u"a1", -1, 1},   {u"\uAC00", u"A", 1, 1}, {u"\uFFFF", u"\u0001", 1, 1},
      {u"ABC", u"abc", -1, 0}, {u"_", u"A", 1, -1},     {u"철근", u"철근", 0, 0},
      {u"", u"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
    EXPECT_EQ(Sign(wcscmp(c.a.c_str(), c.b.c_str())), c.cmp);
    // The case-blind compare differs from the plain one whenever a letter's case changes the
    // order: '_' (0x5F) is above 'A' (0x41) but below 'a' (0x61).
    EXPECT_EQ(Sign(_wcsicmp(c.a.c_str(), c.b.c_str())), c.icmp);
  }
  // With n = 3 only "A1-" is compared, so the differing fourth unit does not count.
  EXPECT_EQ(wcsncmp(u"A1-2", u"A1-3", 3), 0);
  EXPECT_EQ(_wcsnicmp(u"abX", u"ABY", 2), 0);
}

// Indices in s: A 0, 1 1, - 2, 2 3, - 4, 3 5, terminator 6.
TEST(WideStrings, SearchAndLength) {
  const WCHAR* s = u"A1-2-3";
  EXPECT_EQ(wcslen(s), 6u);
  EXPECT_EQ(wcsnlen(s, 3), 3u);
  EXPECT_EQ(wcschr(s, u'-'), s + 2);
  EXPECT_EQ(wcsrchr(s, u'-'), s + 4);
  EXPECT_EQ(wcschr(s, u'x'), nullptr);
  // Searching for zero finds the terminator itself.
  EXPECT_EQ(wcschr(s, u'\0'), s + 6);
  EXPECT_EQ(wcsstr(s, u"2-"), s + 3);
  // An empty needle matches at the start.
  EXPECT_EQ(wcsstr(s, u""), s);
  EXPECT_EQ(wcsstr(s, u"3-"), nullptr);
  EXPECT_EQ(wcsspn(s, u"A1"), 2u);
  EXPECT_EQ(wcscspn(s, u"-"), 2u);
  // '2' at index 3 comes before any '3', so that is the first match from the set.
  EXPECT_EQ(wcspbrk(s, u"32"), s + 3);
  // A null string counts as length zero instead of being read.
  EXPECT_EQ(lstrlenW(nullptr), 0);
  // The length is in UTF-16 code units, not bytes.
  EXPECT_EQ(lstrlenW(u"철근"), 2);
  EXPECT_EQ(_tcslen(_T("abc")), 3u);
}

TEST(WideStrings, CaseChangesOnlyAsciiLetters) {
  WCHAR s[] = u"d13 철근 äz";
  // _wcsupr returns its argument; only a to z change, so ä and every non-ASCII unit stay as they
  // were.
  EXPECT_EQ(_wcsupr(s), s);
  EXPECT_EQ(std::u16string(s), u"D13 철근 äZ");
  _wcslwr(s);
  EXPECT_EQ(std::u16string(s), u"d13 철근 äz");
  WCHAR unterminated[3] = {u'a', u'b', u'c'};
  // No terminator lies within the given size 3, so the call fails with EINVAL and changes nothing.
  EXPECT_EQ(_wcsupr_s(unterminated, 3), EINVAL);
  EXPECT_EQ(std::u16string(unterminated, 3), u"abc");
}

TEST(WideStrings, SecureCopiesNeverWritePastTheirSize) {
  WCHAR b[6];
  std::fill(std::begin(b), std::end(b), 0xBEEF);
  EXPECT_EQ(wcscpy_s(b, 4, u"abc"), 0);
  EXPECT_EQ(std::u16string(b), u"abc");
  // "abcd" needs 5 units where 4 are given: ERANGE, the first unit is set to zero, and nothing
  // beyond the size is touched.
  EXPECT_EQ(wcscpy_s(b, 4, u"abcd"), ERANGE);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[4], 0xBEEF);
  EXPECT_EQ(wcscpy_s(b, 4, nullptr), EINVAL);
  EXPECT_EQ(wcscpy_s(nullptr, 4, u"a"), EINVAL);

  EXPECT_EQ(wcscpy_s(b, 4, u"ab"), 0);
  // "ab" plus "c" plus a terminator fills all 4 units; one more unit cannot fit, so the next
  // append fails and empties the string.
  EXPECT_EQ(wcscat_s(b, 4, u"c"), 0);
  EXPECT_EQ(std::u16string(b), u"abc");
  EXPECT_EQ(wcscat_s(b, 4, u"d"), ERANGE);
  EXPECT_EQ(b[0], 0);

  // _TRUNCATE copies size - 1 = 3 units and reports STRUNCATE; an explicit count of 2 copies "ab"
  // with a terminator and returns 0.
  EXPECT_EQ(wcsncpy_s(b, 4, u"abcdef", _TRUNCATE), STRUNCATE);
  EXPECT_EQ(std::u16string(b), u"abc");
  EXPECT_EQ(wcsncpy_s(b, 4, u"abcdef", 2), 0);
  EXPECT_EQ(std::u16string(b), u"ab");
  EXPECT_EQ(b[4], 0xBEEF);

  WCHAR arr[3];
  // This form takes the size, 3, from the array, just enough for "xy" and its terminator.
  EXPECT_EQ(wcscpy_s(arr, u"xy"), 0);
  EXPECT_EQ(std::u16string(arr), u"xy");

  WCHAR pad[5];
  std::fill(std::begin(pad), std::end(pad), 0xBEEF);
  wcsncpy(pad, u"ab", 4);  // pads with nulls up to n, no further
  EXPECT_EQ(pad[2], 0);
  EXPECT_EQ(pad[3], 0);
  EXPECT_EQ(pad[4], 0xBEEF);

  WCHAR kernel[4];
  // The count 4 includes the terminator, so only three units are copied.
  lstrcpynW(kernel, u"abcdef", 4);
  EXPECT_EQ(std::u16string(kernel), u"abc");
}

TEST(WideStrings, IntegerTexts) {
  WCHAR b[40];
  EXPECT_EQ(std::u16string(_itow(-123, b, 10)), u"-123");
  // In base 16 a negative value is shown as its unsigned 32-bit form, eight digits.
  EXPECT_EQ(std::u16string(_itow(-1, b, 16)), u"ffffffff");
  EXPECT_EQ(std::u16string(_itow(INT_MIN, b, 10)), u"-2147483648");
  EXPECT_EQ(std::u16string(_itow(5, b, 2)), u"101");
  WCHAR small[3];
  // "123" needs 4 units with its terminator and only 3 are given: ERANGE, and the first unit is
  // zeroed.
  EXPECT_EQ(_itow_s(123, small, 3, 10), ERANGE);
  EXPECT_EQ(small[0], 0);
  // Radix 1 is outside the allowed bases, so EINVAL.
  EXPECT_EQ(_itow_s(1, small, 3, 1), EINVAL);
}

}  // namespace
