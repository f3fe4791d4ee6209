// The swprintf family's buffer rules: what each writes, where it stops, what it returns.
#include <gtest/gtest.h>

#include <string>

#include "wcrt.h"

namespace {

// Fill value for units that no call should touch: a unit that still holds it proves nothing was
// written there.
constexpr WCHAR kGuard = 0xBEEF;

// Sixteen units, all preset to kGuard, so each call's writes show against untouched memory; Text
// reads up to the first zero, so use it only after a call wrote a terminator.
struct Buffer {
  WCHAR units[16];
  Buffer() { std::fill(std::begin(units), std::end(units), kGuard); }
  std::u16string Text() const { return std::u16string(units); }
};

TEST(Snwprintf, StopsAtCountWithoutTerminatorWhenItFillsTheBuffer) {
  Buffer b;
  // Count 4 leaves room for "123" and its terminator, so the call returns the length, 3.
  EXPECT_EQ(_snwprintf(b.units, 4, u"%d", 123), 3);
  EXPECT_EQ(b.Text(), u"123");

  Buffer exact;
  EXPECT_EQ(_snwprintf(exact.units, 3, u"%d", 123), 3);  // the platform's trap: no terminator
  EXPECT_EQ(std::u16string(exact.units, 3), u"123");
  EXPECT_EQ(exact.units[3], kGuard);

  Buffer small;
  // Count 2 is below the length 3, so the first two digits are written with no terminator and the
  // call returns -1.
  EXPECT_EQ(_snwprintf(small.units, 2, u"%d", 123), -1);
  EXPECT_EQ(std::u16string(small.units, 2), u"12");
  EXPECT_EQ(small.units[2], kGuard);

  // A null buffer with count 0 writes nothing and returns the full length: 12345 has five digits.
  EXPECT_EQ(_snwprintf(nullptr, 0, u"%d", 12345), 5);
  Buffer bad;
  // An unknown conversion fails with -1 and leaves the first unit zero.
  EXPECT_EQ(_snwprintf(bad.units, 4, u"%q"), -1);
  EXPECT_EQ(bad.units[0], 0);
}

TEST(Swprintf, AlwaysTerminatesAndReportsTruncation) {
  Buffer b;
  // Unlike _snwprintf, the cut text ends in a terminator inside the count: "12" and a zero at
  // index 2, with index 3 untouched.
  EXPECT_EQ(swprintf(b.units, 3, u"%d", 123), -1);
  EXPECT_EQ(b.Text(), u"12");
  EXPECT_EQ(b.units[3], kGuard);

  Buffer fits;
  EXPECT_EQ(swprintf(fits.units, 4, u"%d", 123), 3);
  EXPECT_EQ(fits.Text(), u"123");

  WCHAR array[8];
  // With an array of 8 the result needs 4 units with its terminator, so it fits.
  EXPECT_EQ(swprintf(array, u"%.1f", 2.25), 3);  // the size comes from the array
  EXPECT_EQ(std::u16string(array), u"2.2");
  // A null buffer gives -1 here, where _snwprintf gave the needed length.
  EXPECT_EQ(swprintf(nullptr, 0, u"%d", 1), -1);
}

TEST(SwprintfS, EmptiesTheBufferWhenTheResultDoesNotFit) {
  Buffer b;
  // Too long: the buffer is left empty rather than holding a cut prefix.
  EXPECT_EQ(swprintf_s(b.units, 3, u"%d", 123), -1);
  EXPECT_EQ(b.units[0], 0);

  Buffer fits;
  EXPECT_EQ(swprintf_s(fits.units, 4, u"%d", 123), 3);
  EXPECT_EQ(fits.Text(), u"123");
  // The result takes units 0 to 3, so index 4 still holds the guard.
  EXPECT_EQ(fits.units[4], kGuard);

  WCHAR array[6];
  // The array form takes its size, 6, from the array; the two-unit text fits, while "123456" needs
  // 7 units and so fails and empties the array.
  EXPECT_EQ(swprintf_s(array, u"%s", u"철근"), 2);
  EXPECT_EQ(std::u16string(array), u"철근");
  EXPECT_EQ(swprintf_s(array, u"%s", u"123456"), -1);
  EXPECT_EQ(array[0], 0);
  EXPECT_EQ(swprintf_s(nullptr, 4, u"x"), -1);
}

TEST(SnwprintfS, TruncatesOnlyWhenAsked) {
  struct Case {
    const char* label;
    size_t size, count;
    int result;
    std::u16string text;
  };
  // Each case gives size, the buffer's units, and count, the most characters to write. _TRUNCATE
  // cuts to size - 1: with size 4, "12345" becomes "123" and the result is -1. A count of 2 below
  // a size of 10 gives "12" and -1. When count reaches size and the text is too long, the buffer
  // is emptied.
  const Case cases[] = {
      {"fits", 8, 8, 5, u"12345"},
      {"truncate", 4, _TRUNCATE, -1, u"123"},
      {"truncate fits", 8, _TRUNCATE, 5, u"12345"},
      {"count below size cuts", 10, 2, -1, u"12"},
      {"count below size fits", 10, 6, 5, u"12345"},
      {"count at size and too long", 4, 4, -1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Buffer b;
    EXPECT_EQ(_snwprintf_s(b.units, c.size, c.count, u"%d", 12345), c.result);
    EXPECT_EQ(b.Text(), c.text);
    // Every size is at most 10, so index size lies inside the 16 units and must still hold the
    // guard.
    EXPECT_EQ(b.units[c.size], kGuard);
  }
}

TEST(Scwprintf, CountsWithoutTerminator) {
  // Five digits, one bar and two units make 8; the terminator is not counted.
  EXPECT_EQ(_scwprintf(u"%d|%s", 12345, u"철근"), 8);
  EXPECT_EQ(_scwprintf(u"%q"), -1);
}

}  // namespace
