// UTF-8, UTF-16 and CP949 conversions: round trips of Korean text, invalid input replaced.
#include <gtest/gtest.h>

#include <string>

#include "korvane_text.h"
#include "wcrt.h"

namespace {

using namespace korvane::text;

// The CP949 bytes of the two Korean characters, shared by the tests below.
const std::string kCp949Rebar = "\xc3\xb6\xb1\xd9";  // "철근"

TEST(Utf8, RoundTripsEveryPlane) {
  // The texts include the empty string and a supplementary-plane character, which travels as a
  // surrogate pair in UTF-16 and as four bytes in UTF-8.
  const std::u16string texts[] = {u"", u"A1-2", u"철근 D13 길이", u"\U0001F600x", u"\u00e9\u0000z"};
  for (const auto& t : texts) {
    SCOPED_TRACE(testing::PrintToString(t));
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(t)), t);
  }
  EXPECT_EQ(Utf16ToUtf8(u"철근"), "철근");
}

TEST(Utf8, ReplacesInvalidSequences) {
  struct Case {
    const char* label;
    std::string in;
    std::u16string out;
  };
  // A cut-off but valid prefix becomes a single U+FFFD ("\xec\xb2" gives one), whereas overlong
  // forms, surrogates and values above U+10FFFF give one replacement for each byte.
  const Case cases[] = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"cut off at the end", "a\xec\xb2", u"a\uFFFD"},
      {"cut off before ASCII", "\xec\xb2z", u"\uFFFDz"},
      {"overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"0xFF", "\xff", u"\uFFFD"},
      {"CP949 is not UTF-8", kCp949Rebar, u"\u00F6\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Utf8ToUtf16(c.in), c.out);
  }
  // A lone high or low surrogate becomes EF BF BD, the UTF-8 form of U+FFFD, and the text that
  // follows is kept.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xef\xbf\xbdx");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xef\xbf\xbd");
}

TEST(CodePage, Cp949RoundTripsKorean) {
  EXPECT_EQ(Utf16ToCodePage(949, u"철근"), kCp949Rebar);
  EXPECT_EQ(CodePageToUtf16(949, kCp949Rebar), u"철근");
  // CP_ACP decodes exactly as code page 949 does here.
  EXPECT_EQ(CodePageToUtf16(CP_ACP, kCp949Rebar), u"철근");
  const std::u16string texts[] = {u"철근 ID",         u"직경",   u"길이",     u"수량",
                                  u"재료표 생성(&C)", u"4사5입", u"미렐타입", u"똠방각하"};
  for (const auto& t : texts) {
    SCOPED_TRACE(Utf16ToUtf8(t));
    EXPECT_EQ(CodePageToUtf16(949, Utf16ToCodePage(949, t)), t);
  }
}

TEST(CodePage, ReplacesWhatCp949CannotHold) {
  // The emoji's surrogate pair gives a single '?', not one per code unit.
  EXPECT_EQ(Utf16ToCodePage(949, u"a\U0001F600b\u0E01"), "a?b?");
  EXPECT_EQ(CodePageToUtf16(949, "a\xc3"), u"a\uFFFD");  // lead byte cut off
  // The literal is split because "\xffb" would be read as one hex escape that takes in the 'b'.
  EXPECT_EQ(CodePageToUtf16(949,
                            "\xff"
                            "b"),
            u"\uFFFD"
            u"b");
  // An unknown code page gives an empty result rather than an error.
  EXPECT_EQ(CodePageToUtf16(12345, "abc"), u"");
}

TEST(MultiByteToWideChar, SizesAndTerminators) {
  // With a length of -1 the terminator is counted too: 2 characters plus NUL gives 3.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kCp949Rebar.c_str(), -1, nullptr, 0), 3);
  WCHAR b[8];
  // The buffer is filled with 0xBEEF so that untouched slots show; b[3] still holding it proves
  // nothing was written past the terminator.
  std::fill(std::begin(b), std::end(b), 0xBEEF);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kCp949Rebar.c_str(), -1, b, 8), 3);
  EXPECT_EQ(std::u16string(b), u"철근");
  EXPECT_EQ(b[3], 0xBEEF);

  std::fill(std::begin(b), std::end(b), 0xBEEF);
  // The 3 UTF-8 bytes make a single character, and with an explicit length no terminator is added.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "철근", 3, b, 8), 1);  // explicit length: no terminator
  EXPECT_EQ(b[0], u'철');
  EXPECT_EQ(b[1], 0xBEEF);

  std::fill(std::begin(b), std::end(b), 0xBEEF);
  SetLastError(0);
  // "abcd" plus its terminator needs 5 slots but the buffer has 4, so the call fails and b[0] is
  // left unchanged, which shows nothing was written.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcd", -1, b, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(b[0], 0xBEEF);

  SetLastError(0);
  // With MB_ERR_INVALID_CHARS the whole call fails on 0xFF; without the flag the byte becomes
  // U+FFFD and the count is 2.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, b, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xff", 2, b, 8), 2);
  EXPECT_EQ(b[1], 0xFFFD);
}

TEST(MultiByteToWideChar, ChecksArguments) {
  WCHAR b[4];
  struct Case {
    const char* label;
    LPCSTR in;
    int inLength;
    LPWSTR out;
    int outSize;
  };
  // Each case is invalid on its own, and each must fail with ERROR_INVALID_PARAMETER.
  const Case cases[] = {
      {"null source", nullptr, -1, b, 4}, {"zero length", "a", 0, b, 4},
      {"length below -1", "a", -2, b, 4}, {"null buffer with a size", "a", -1, nullptr, 4},
      {"negative size", "a", -1, b, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.in, c.inLength, c.out, c.outSize), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  SetLastError(0);
  // An unknown code page here is a parameter error, unlike the empty result of CodePageToUtf16.
  EXPECT_EQ(MultiByteToWideChar(54321, 0, "a", -1, b, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(WideCharToMultiByte, ConvertsAndReportsTheDefaultCharacter) {
  char b[16];
  std::fill(std::begin(b), std::end(b), '\x7f');
  BOOL used = TRUE;
  // 5 is the four CP949 bytes plus the terminator; used is cleared because no default character
  // was needed.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"철근", -1, b, 16, nullptr, &used), 5);
  EXPECT_EQ(std::string(b), kCp949Rebar);
  EXPECT_EQ(b[5], '\x7f');
  EXPECT_FALSE(used);

  // The explicit length of 2 adds no terminator; the character CP949 lacks becomes the given "#",
  // and used turns TRUE.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u0E01", 2, b, 16, "#", &used), 2);
  EXPECT_EQ(std::string(b, 2), "a#");
  EXPECT_TRUE(used);

  // 7 is 3 bytes per Korean character plus the terminator.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"철근", -1, nullptr, 0, nullptr, nullptr), 7);
  SetLastError(0);
  // With CP_UTF8 a non-null used-default pointer fails the call, even though the text converts.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, b, 16, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  const WCHAR lone[] = {u'a', 0xD800, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, b, 16, nullptr, nullptr),
            0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  // Without the flag the lone surrogate becomes 3 replacement bytes: 1 + 3 + 1 for the terminator
  // gives 5.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, b, 16, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(b), "a\xef\xbf\xbd");

  SetLastError(0);
  // The 5 bytes that are needed do not fit into 4.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"철근", -1, b, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
