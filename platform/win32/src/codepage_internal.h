// Conversions shared by the platform calls and our helpers; `invalid` (when given) is set when
// something had to be replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "windef.h"

namespace korvane::text::internal {

std::u16string DecodeUtf8(std::string_view in, bool* invalid);
std::string EncodeUtf8(std::u16string_view in, bool* invalid);

// Through iconv. nullopt when iconv does not know the code page. Undecodable bytes become
// U+FFFD; characters the code page cannot hold become `fallback` (default "?").
std::optional<std::u16string> DecodeCodePage(UINT codePage, std::string_view in, bool* invalid);
std::optional<std::string> EncodeCodePage(UINT codePage, std::u16string_view in,
                                          std::string_view fallback, bool* usedFallback);

}  // namespace korvane::text::internal
