// UTF-8 <-> UTF-16 of our own: strict decoding, every invalid sequence one U+FFFD.
#include "codepage_internal.h"

namespace korvane::text::internal {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Code points above U+FFFF split into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, whose top
// ten bits 0x3D and low ten bits 0x200 give D83D DE00.
void PutCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

// A sequence that breaks off is replaced as far as it went (its "maximal subpart"), and the
// byte that broke it is read afresh, as the Unicode standard recommends.
std::u16string DecodeUtf8(std::string_view in, bool* invalid) {
  std::u16string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int more;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;
    // Leads 0x80 to 0xC1 and 0xF5 up begin no valid sequence (continuation bytes, overlong
    // two-byte forms, or code points past U+10FFFF), so they reach the else and each becomes one
    // U+FFFD.
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      cp = b & 0x0F;
      // Narrowing the second byte's range rejects overlong forms at once: after 0xE0 it must be at
      // least 0xA0, after 0xF0 at least 0x90.
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      cp = b & 0x07;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      out.push_back(kReplacement);
      if (invalid) *invalid = true;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < more; ++k, ++j) {
      if (j >= in.size()) {
        ok = false;
        break;
      }
      auto c = static_cast<unsigned char>(in[j]);
      if (c < low || c > high) {
        ok = false;
        break;
      }
      // Only the first continuation byte has a narrowed range; the later ones use the usual 0x80
      // to 0xBF.
      low = 0x80;
      high = 0xBF;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok) {
      PutCodePoint(out, cp);
    } else {
      out.push_back(kReplacement);
      if (invalid) *invalid = true;
    }
    // On failure j stops at the byte that broke the sequence, so it is decoded anew: E2 82 41
    // yields one U+FFFD and then 'A'; a sequence cut off by the end of input yields one U+FFFD.
    i = j;
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view in, bool* invalid) {
  std::string out;
  // in.size() is a lower bound, since each UTF-16 unit needs at least one byte.
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    // Only a high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;  // a lone surrogate has no UTF-8 form
      if (invalid) *invalid = true;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Continuing that example, 0x1F600 comes out as F0 9F 98 80.
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace korvane::text::internal
