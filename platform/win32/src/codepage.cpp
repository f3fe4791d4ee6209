// MultiByteToWideChar, WideCharToMultiByte and our string forms of the same conversions.
#include <climits>
#include <cstring>

#include "codepage_internal.h"
#include "korvane_text.h"
#include "wcrt.h"

namespace korvane::text {

// Both pass no invalid flag, so bad input is replaced without any report: invalid UTF-8 bytes
// become U+FFFD, and a lone surrogate becomes U+FFFD encoded as EF BF BD.
std::u16string Utf8ToUtf16(std::string_view utf8) { return internal::DecodeUtf8(utf8, nullptr); }
std::string Utf16ToUtf8(std::u16string_view utf16) { return internal::EncodeUtf8(utf16, nullptr); }

// A code page iconv does not know gives an empty string, the same as for empty input;
// MultiByteToWideChar fails instead, for callers that must tell the two apart.
std::u16string CodePageToUtf16(UINT codePage, std::string_view bytes) {
  if (codePage == CP_UTF8) return Utf8ToUtf16(bytes);
  return internal::DecodeCodePage(codePage, bytes, nullptr).value_or(std::u16string());
}

std::string Utf16ToCodePage(UINT codePage, std::u16string_view utf16) {
  if (codePage == CP_UTF8) return Utf16ToUtf8(utf16);
  // Characters the code page cannot hold become "?".
  return internal::EncodeCodePage(codePage, utf16, "?", nullptr).value_or(std::string());
}

}  // namespace korvane::text

namespace {

// Copies the result when it fits. Unlike the platform, a too small buffer gets nothing written
// (the platform leaves a partial, possibly split character in it).
template <typename Char, typename Text>
int Deliver(const Text& text, Char* out, int outSize) {
  // A result longer than INT_MAX cannot be reported through the int return, so it fails as a short
  // buffer does.
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int needed = static_cast<int>(text.size());
  // outSize 0 is a size query: out is not touched, and may be null, and the needed count comes
  // back.
  if (outSize == 0) return needed;
  if (needed > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Exactly the needed units are copied and no terminator is added; the result ends in one only
  // when the input length counted the source's own terminator.
  std::memcpy(out, text.data(), text.size() * sizeof(Char));
  return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength,
                        LPWSTR wide, int wideSize) {
  // Rejected up front: no input, a zero length, a null output with a nonzero size, a negative
  // size, a length below -1, and output at the input's own address.
  if (multiByte == nullptr || multiByteLength == 0 || (wide == nullptr && wideSize != 0) ||
      wideSize < 0 || multiByteLength < -1 ||
      static_cast<const void*>(multiByte) == static_cast<const void*>(wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // -1 means NUL-terminated and counts the terminator: "ab" gives length 3 and a result of 3 wide
  // characters, the last one u'\0'.
  size_t length =
      multiByteLength == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
  std::string_view in(multiByte, length);
  bool invalid = false;
  std::u16string text;
  if (codePage == CP_UTF8) {
    text = korvane::text::internal::DecodeUtf8(in, &invalid);
  } else {
    auto decoded = korvane::text::internal::DecodeCodePage(codePage, in, &invalid);
    // nullopt means the code page is unknown, which fails as a bad parameter.
    if (!decoded) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    text = std::move(*decoded);
  }
  // Without MB_ERR_INVALID_CHARS the U+FFFD replacements are delivered as ordinary text.
  if (invalid && (flags & MB_ERR_INVALID_CHARS) != 0) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(text, wide, wideSize);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteSize, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (wide == nullptr || wideLength == 0 || (multiByte == nullptr && multiByteSize != 0) ||
      multiByteSize < 0 || wideLength < -1 ||
      static_cast<const void*>(multiByte) == static_cast<const void*>(wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = wideLength == -1 ? wcslen(wide) + 1 : static_cast<size_t>(wideLength);
  std::u16string_view in(wide, length);
  std::string text;
  if (codePage == CP_UTF8) {
    // The platform refuses a default character for UTF-8.
    if (defaultChar != nullptr || usedDefaultChar != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    bool invalid = false;
    text = korvane::text::internal::EncodeUtf8(in, &invalid);
    if (invalid && (flags & WC_ERR_INVALID_CHARS) != 0) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    bool used = false;
    // A given defaultChar is read up to its NUL and may be several bytes; without one, "?" is
    // used.
    auto encoded = korvane::text::internal::EncodeCodePage(
        codePage, in, defaultChar != nullptr ? std::string_view(defaultChar) : "?", &used);
    if (!encoded) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // usedDefaultChar reports whether any character had to be replaced.
    if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
    text = std::move(*encoded);
  }
  return Deliver(text, multiByte, multiByteSize);
}
