// Texts of a DXF file: UTF-8 from R2007 on, the drawing's code page ($DWGCODEPAGE) before, and
// \U+XXXX escapes in both for characters the encoding cannot hold.
#pragma once

#include <string>
#include <string_view>

namespace dxf {

// The iconv name of a $DWGCODEPAGE value: "ANSI_949" -> "CP949"; other values as they stand.
std::string iconvName(std::string_view dwgCodePage);

// What iconv makes of a $DWGCODEPAGE value. A DXF file's structure is ASCII, so only code pages
// that keep ASCII bytes as they are can hold one; UTF-16 or UCS-4 cannot.
enum class CodePageKind { kByteOriented, kNotByteOriented, kUnknown };
CodePageKind codePageKind(std::string_view dwgCodePage);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

class TextCodec {
 public:
  // utf8: the file is R2007 or later. codePage: the $DWGCODEPAGE value (unused for UTF-8); a code
  // page iconv does not know is read as ANSI_1252.
  TextCodec(bool utf8, std::string_view codePage);
  ~TextCodec();
  TextCodec(const TextCodec&) = delete;
  TextCodec& operator=(const TextCodec&) = delete;

  // Bytes of the file to UTF-16. \U+XXXX escapes are decoded (the U in either case); bytes that
  // a code page does not define become U+FFFD. In UTF-8 a byte that is no part of a well-formed
  // character becomes U+DC80 + (byte - 0x80), a lone surrogate that encode() turns back into the
  // byte, so such text is written back unchanged.
  std::u16string decode(std::string_view bytes) const;
  // UTF-16 to bytes of the file. Characters the code page lacks are written \U+XXXX; control
  // characters, which would break the line structure, are written in caret form (^J for a line
  // feed) as the host writes them.
  std::string encode(std::u16string_view text) const;

 private:
  bool m_utf8;
  void* m_toUtf16 = nullptr;    // iconv_t
  void* m_fromUtf16 = nullptr;  // iconv_t
};

}  // namespace dxf
