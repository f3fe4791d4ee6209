// White space as the platform's run time classifies wide characters: by Unicode, so the
// no-break and ideographic spaces are skipped before a number as the ASCII blank is.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "wcrt.h"
#include "white_space_table.h"

namespace {

TEST(WhiteSpace, UnicodeWhiteSpaceAndNothingElse) {
  for (char16_t c : white_space::kAll) {
    SCOPED_TRACE(white_space::Name(c));
    EXPECT_NE(iswspace16(c), 0);
  }
  for (char16_t c : white_space::kNot) {
    SCOPED_TRACE(white_space::Name(c));
    EXPECT_EQ(iswspace16(c), 0);
  }
  int count = 0;
  for (unsigned c = 0; c <= 0xFFFF; ++c) count += iswspace16(WCHAR(c)) != 0;
  EXPECT_EQ(count, int(std::size(white_space::kAll)));
}

TEST(WhiteSpace, SkippedBeforeEveryNumber) {
  for (char16_t c : white_space::kAll) {
    SCOPED_TRACE(white_space::Name(c));
    const std::u16string text = std::u16string(1, c) + c + u"-12.5x";
    WCHAR* end = nullptr;
    EXPECT_EQ(_wtof(text.c_str()), -12.5);
    EXPECT_EQ(wcstod(text.c_str(), &end), -12.5);
    EXPECT_EQ(end, text.c_str() + 7);
    EXPECT_EQ(_wtoi(text.c_str()), -12);
    EXPECT_EQ(_wtol(text.c_str()), -12);
    EXPECT_EQ(_wtoi64(text.c_str()), -12);
    EXPECT_EQ(wcstol(text.c_str(), &end, 10), -12);
    EXPECT_EQ(end, text.c_str() + 5);
    EXPECT_EQ(wcstoul((std::u16string(1, c) + u"7").c_str(), nullptr, 10), 7u);
  }
  for (char16_t c : white_space::kNot) {
    if (c == 0 || c == u'0') continue;
    SCOPED_TRACE(white_space::Name(c));
    const std::u16string text = std::u16string(1, c) + u"5";
    WCHAR* end = nullptr;
    EXPECT_EQ(_wtof(text.c_str()), 0.0);
    EXPECT_EQ(wcstod(text.c_str(), &end), 0.0);
    EXPECT_EQ(end, text.c_str());
    EXPECT_EQ(_wtoi(text.c_str()), 0);
  }
}

// The whole ASCII run of white space, in one text and one by one.
TEST(WhiteSpace, AsciiBlanksBeforeAnInteger) {
  EXPECT_EQ(_wtoi(u"\t\n\v\f\r 5"), 5);
  EXPECT_EQ(_wtoi(u" \r\f\v\n\t-5"), -5);
  for (const char16_t* text : {u"\t9", u"\n9", u"\v9", u"\f9", u"\r9", u" 9"}) {
    SCOPED_TRACE(white_space::Name(text[0]));
    EXPECT_EQ(_wtoi(text), 9);
    EXPECT_EQ(_wtof(text), 9.0);
  }
}

// A blank between the sign and the digits ends the number, Unicode or not.
TEST(WhiteSpace, NotInsideANumber) {
  EXPECT_EQ(_wtoi(u"-\u30001"), 0);
  EXPECT_EQ(_wtof(u"-\u30001"), 0.0);
  EXPECT_EQ(_wtof(u"1\u30002"), 1.0);
  EXPECT_EQ(_wtoi(u"1\u00a0000"), 1);
}

// Casing stays with the ASCII letters: full-width letters and the white space keep their case.
TEST(WhiteSpace, CasingStaysAscii) {
  WCHAR s[] = u"l=\u3000\uff4c\u00a0a";
  _wcsupr(s);
  EXPECT_EQ(std::u16string(s), u"L=\u3000\uff4c\u00a0A");
}

}  // namespace
