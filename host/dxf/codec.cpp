// Text encodings of DXF files through iconv, with the \U+XXXX escapes.
#include "codec.h"

#include <iconv.h>

#include <korvane_text.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dxf {

// The value is uppercased first, so "ansi_1251" gives "CP1251" and "dos932" gives "CP932"; any
// other value goes to iconv uppercased.
std::string iconvName(std::string_view cp) {
  std::string s(cp);
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s.rfind("ANSI_", 0) == 0) return "CP" + s.substr(5);
  if (s == "DOS932" || s == "DOS936" || s == "DOS949" || s == "DOS950") return "CP" + s.substr(3);
  return s;
}

// Converts five ASCII characters from UTF-16LE into the code page. A byte-oriented encoding gives
// back exactly those five bytes, while UTF-16 would give ten and fail the comparison. A name iconv
// cannot open is kUnknown.
CodePageKind codePageKind(std::string_view dwgCodePage) {
  std::string name = iconvName(dwgCodePage);
  iconv_t cd = iconv_open(name.c_str(), "UTF-16LE");
  if (cd == (iconv_t)-1) return CodePageKind::kUnknown;
  const char16_t probe[] = u"0\nAz~";
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(probe));
  // Counts the five characters only, not the terminating null.
  size_t inLeft = 5 * sizeof(char16_t);
  char buf[64];
  char* out = buf;
  size_t outLeft = sizeof buf;
  size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  // A failed conversion, or input left over, counts as not byte-oriented.
  bool same = r != (size_t)-1 && inLeft == 0 && std::string_view(buf, out - buf) == "0\nAz~";
  return same ? CodePageKind::kByteOriented : CodePageKind::kNotByteOriented;
}

namespace {
// The length of the well-formed UTF-8 character at s[i], or 0.
size_t utf8Length(std::string_view s, size_t i, char32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  char32_t lowest;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, lowest = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, lowest = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Catches the overlong forms the lead byte still allows, such as E0 80 80 (0 is below 0x800). It
  // also catches surrogates, and F4 90 80 80, which decodes to 0x110000.
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Each byte that starts no well-formed character becomes one unit, U+DC00 plus the byte. ASCII
// always decodes, so these units fall in DC80 to DCFF, the range encode() turns back into bytes.
std::u16string decodeUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = utf8Length(s, i, cp);
    if (n == 0) {
      out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(s[i])));
      ++i;
      continue;
    }
    // A character past U+FFFF becomes a surrogate pair: U+1F600 leaves 0xF600 after subtracting
    // 0x10000, giving 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}
}  // namespace

// Empty input counts as valid.
bool isValidUtf8(std::string_view bytes) {
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    // Texts are mostly ASCII: eight bytes at a time while none has its high bit set.
    uint64_t word;
    while (i + 8 <= bytes.size()) {
      // memcpy avoids unaligned reads, and the mask tests each byte's high bit whatever the byte
      // order.
      std::memcpy(&word, bytes.data() + i, 8);
      if (word & 0x8080808080808080u) break;
      i += 8;
    }
    // The fast loop may reach the end exactly. Otherwise one character is checked, and the fast
    // loop resumes after it.
    if (i == bytes.size()) break;
    size_t n = utf8Length(bytes, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// A UTF-8 codec opens no iconv descriptors and keeps both null, which the destructor checks. An
// empty code page is taken as ANSI_1252.
TextCodec::TextCodec(bool utf8, std::string_view codePage) : m_utf8(utf8) {
  if (utf8) return;
  std::string name = iconvName(codePage.empty() ? "ANSI_1252" : codePage);
  iconv_t to = iconv_open("UTF-16LE", name.c_str());
  iconv_t from = to == (iconv_t)-1 ? (iconv_t)-1 : iconv_open(name.c_str(), "UTF-16LE");
  // If either direction cannot be opened, both fall back to CP1252, after closing the one that did
  // open.
  if (to == (iconv_t)-1 || from == (iconv_t)-1) {
    if (to != (iconv_t)-1) iconv_close(to);
    to = iconv_open("UTF-16LE", "CP1252");
    from = iconv_open("CP1252", "UTF-16LE");
  }
  m_toUtf16 = to;
  m_fromUtf16 = from;
}

TextCodec::~TextCodec() {
  if (m_toUtf16) iconv_close(static_cast<iconv_t>(m_toUtf16));
  if (m_fromUtf16) iconv_close(static_cast<iconv_t>(m_fromUtf16));
}

namespace {
int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// An escape takes seven units: backslash, U, plus and four hex digits, and the i + 6 check keeps
// the last digit in range. "A\U+00E9B" gives A, U+00E9, B, and a malformed escape is copied unit
// by unit. Values reach only 0xFFFF, so an escape can yield a lone surrogate.
std::u16string unescape(std::u16string s) {
  if (s.find(u'\\') == std::u16string::npos) return s;
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 6 < s.size() && (s[i + 1] == u'U' || s[i + 1] == u'u') &&
        s[i + 2] == u'+') {
      int v = 0;
      bool ok = true;
      for (int k = 0; k < 4; ++k) {
        int d = hexDigit(s[i + 3 + k]);
        if (d < 0) ok = false;
        v = v * 16 + (d < 0 ? 0 : d);
      }
      if (ok) {
        out.push_back(static_cast<char16_t>(v));
        // Together with the loop's ++i, this steps over all seven units.
        i += 6;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// Writes four uppercase hex digits, most significant first: 0xE9 gives \U+00E9.
void appendEscape(std::string& out, char16_t c) {
  static const char* hex = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(c >> shift) & 15]);
}
}  // namespace

std::u16string TextCodec::decode(std::string_view bytes) const {
  bool ascii = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  // Pure ASCII is widened unit by unit, with no code page or UTF-8 decoding.
  if (ascii) return unescape(std::u16string(bytes.begin(), bytes.end()));
  if (m_utf8) return unescape(decodeUtf8(bytes));
  iconv_t cd = static_cast<iconv_t>(m_toUtf16);
  // The shared descriptor is reset before each call, so shift state left by an earlier text cannot
  // carry over.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // The buffer is counted in units and dstLeft in bytes, hence the factor of 2.
  std::u16string out(bytes.size() + 4, u'\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* dst = reinterpret_cast<char*>(out.data());
  size_t dstLeft = out.size() * 2;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != (size_t)-1) break;
    if (errno == E2BIG) break;  // cannot happen: every byte makes at most one unit
    // A byte the code page does not define, or a sequence cut short.
    if (dstLeft < 2) break;
    // After a byte iconv cannot convert, U+FFFD is written, that one byte is skipped, the state is
    // reset and conversion resumes. A, an undefined byte and B give A, U+FFFD, B.
    char16_t bad = 0xFFFD;
    std::memcpy(dst, &bad, 2);
    dst += 2;
    dstLeft -= 2;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Trims the buffer to the units actually written.
  out.resize((reinterpret_cast<char16_t*>(dst) - out.data()));
  // Escapes are decoded after conversion, so they work the same in every code page.
  return unescape(std::move(out));
}

std::string TextCodec::encode(std::u16string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Control characters take caret form with 0x40 added: a line feed gives ^J and a tab gives ^I.
    if (c < 0x20) {
      out.push_back('^');
      out.push_back(static_cast<char>(c + 0x40));
      continue;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // In UTF-8, a lone unit from DC80 to DCFF, as decode() makes from an invalid byte, is written
    // back as that byte. After a high surrogate it is treated as part of a pair instead.
    if (m_utf8 && c >= 0xDC80 && c <= 0xDCFF &&
        !(i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF)) {
      out.push_back(static_cast<char>(c - 0xDC00));  // a byte kept from an invalid sequence
      continue;
    }
    if (m_utf8) {
      // A high surrogate is converted together with the unit after it; at the end of the text it
      // goes alone.
      size_t n = (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
      out += korvane::text::Utf16ToUtf8(text.substr(i, n));
      i += n - 1;
      continue;
    }
    char buf[8];
    char* in = reinterpret_cast<char*>(&c);
    size_t inLeft = 2;
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv_t cd = static_cast<iconv_t>(m_fromUtf16);
    // Each character is converted from a reset state. A surrogate, which cannot convert on its
    // own, and any character iconv refuses are written as a \U+XXXX escape.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (c >= 0xD800 && c <= 0xDFFF)
      appendEscape(out, c);
    else if (iconv(cd, &in, &inLeft, &dst, &dstLeft) == (size_t)-1)
      appendEscape(out, c);
    else
      out.append(buf, dst - buf);
  }
  return out;
}

}  // namespace dxf
