// GetEnvironmentVariableW: UTF-16 values, the size protocol, unset variables.
#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace {

// The value is set as UTF-8 and read back as UTF-16: 8 + 2 + 9 = 19 units, each non-ASCII
// character taking one unit.
TEST(GetEnvironmentVariable, GivesTheValueAsUtf16) {
  ::setenv("KORVANE_TEST_VARIABLE", "https://철근.example/", 1);
  WCHAR buffer[64];
  for (WCHAR& c : buffer) c = u'#';
  const DWORD n = GetEnvironmentVariableW(u"KORVANE_TEST_VARIABLE", buffer, 64);
  EXPECT_EQ(n, 19u);
  EXPECT_EQ(std::u16string(buffer), u"https://철근.example/");
  // The terminator is at index 19, so index 20 must still hold the fill.
  EXPECT_EQ(buffer[20], u'#');  // nothing written past the terminator
}

TEST(GetEnvironmentVariable, TooSmallAsksForTheSizeAndWritesNothing) {
  ::setenv("KORVANE_TEST_VARIABLE", "abcdef", 1);
  WCHAR buffer[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
  // "abcdef" needs 7 units with its terminator; a 6-unit buffer gets nothing, and the result is
  // the size to ask for, the same as with a null buffer.
  EXPECT_EQ(GetEnvironmentVariableW(u"KORVANE_TEST_VARIABLE", buffer, 6), 7u);
  EXPECT_EQ(buffer[0], u'#');
  EXPECT_EQ(GetEnvironmentVariableW(u"KORVANE_TEST_VARIABLE", nullptr, 0), 7u);
}

TEST(GetEnvironmentVariable, UnsetGivesZero) {
  ::unsetenv("KORVANE_TEST_UNSET");
  WCHAR buffer[4] = {u'#'};
  // An unset variable and a null name both give 0 and leave the buffer as it was.
  EXPECT_EQ(GetEnvironmentVariableW(u"KORVANE_TEST_UNSET", buffer, 4), 0u);
  EXPECT_EQ(GetEnvironmentVariableW(nullptr, buffer, 4), 0u);
  EXPECT_EQ(buffer[0], u'#');
}

}  // namespace
