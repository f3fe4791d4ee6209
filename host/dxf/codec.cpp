// Text encodings of DXF files through iconv, with the \U+XXXX escapes.
#include "codec.h"

#include <iconv.h>

#include <korvane_text.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace dxf {

std::string iconvName(std::string_view cp) {
  std::string s(cp);
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s.rfind("ANSI_", 0) == 0) return "CP" + s.substr(5);
  if (s == "DOS932" || s == "DOS936" || s == "DOS949" || s == "DOS950") return "CP" + s.substr(3);
  return s;
}

TextCodec::TextCodec(bool utf8, std::string_view codePage) : m_utf8(utf8) {
  if (utf8) return;
  std::string name = iconvName(codePage.empty() ? "ANSI_1252" : codePage);
  iconv_t to = iconv_open("UTF-16LE", name.c_str());
  iconv_t from = to == (iconv_t)-1 ? (iconv_t)-1 : iconv_open(name.c_str(), "UTF-16LE");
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
        i += 6;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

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
  if (ascii) return unescape(std::u16string(bytes.begin(), bytes.end()));
  if (m_utf8) return unescape(korvane::text::Utf8ToUtf16(bytes));
  iconv_t cd = static_cast<iconv_t>(m_toUtf16);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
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
    char16_t bad = 0xFFFD;
    std::memcpy(dst, &bad, 2);
    dst += 2;
    dstLeft -= 2;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize((reinterpret_cast<char16_t*>(dst) - out.data()));
  return unescape(std::move(out));
}

std::string TextCodec::encode(std::u16string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x20) {
      out.push_back('^');
      out.push_back(static_cast<char>(c + 0x40));
      continue;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (m_utf8) {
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
