// Our own text helpers beside the platform's names: UTF-8/UTF-16/code page conversions into
// standard strings, and the wide printf engine that swprintf and CString::Format share.
//
//   std::u16string w = korvane::text::Utf8ToUtf16("철근 D13");
//   std::string cp949 = korvane::text::Utf16ToCodePage(949, w);
//
// Conversions never fail: an invalid UTF-8 sequence, a lone surrogate or a byte a code page
// cannot decode becomes U+FFFD; a character a code page cannot hold becomes '?'.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "windef.h"

namespace korvane::text {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// codePage as MultiByteToWideChar takes it (CP_ACP = 949 here). An unknown code page gives an
// empty result.
std::u16string CodePageToUtf16(UINT codePage, std::string_view bytes);
std::string Utf16ToCodePage(UINT codePage, std::u16string_view utf16);

// Appends the formatted text to out. False (and out unchanged) for a format the engine refuses:
// an unknown conversion, %n, or a width or precision beyond INT_MAX.
bool AppendFormatV(std::u16string& out, const WCHAR* format, va_list args);

}  // namespace korvane::text
