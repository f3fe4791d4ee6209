// Tokens of resource scripts and headers: names, numbers, strings (UTF-8 in, UTF-16 out), and
// punctuation.
#include <cctype>
#include <cstring>

#include "korvane_text.h"
#include "rc_source.h"

namespace rcc {
namespace {

// The cast to unsigned char keeps UTF-8 bytes, which may be negative as char, valid for isalpha
// and isalnum; a name starts with a letter or '_' and may then hold digits.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Gives 0 to 15 for a hex digit of either case, or -1, which callers use to end a run of digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A string literal from the opening quote; "" inside stands for one quote, as in the
// platform's scripts, and the C escapes \n \r \t \a \\ \" \xHHHH \ooo are known.
std::u16string ReadString(const std::string& line, size_t& i, const Location& at) {
  // Plain bytes gather in run and are decoded from UTF-8 together, so a character spread over
  // several bytes is decoded whole.
  std::u16string out;
  std::string run;  // raw UTF-8 waiting to be decoded
  auto flush = [&] {
    out += korvane::text::Utf8ToUtf16(run);
    run.clear();
  };
  // On entry i is at the opening quote; on return it is just past the closing one.
  ++i;
  for (;;) {
    if (i >= line.size()) throw Error(at, "unterminated string");
    char c = line[i++];
    if (c == '"') {
      // Two quotes in a row are one literal quote: the script text "a""b" reads as a"b.
      if (i < line.size() && line[i] == '"') {
        run += '"';
        ++i;
        continue;
      }
      break;
    }
    if (c != '\\') {
      run += c;
      continue;
    }
    if (i >= line.size()) throw Error(at, "unterminated string");
    char e = line[i++];
    // The pending UTF-8 is decoded before the escape is appended, so the escaped character lands
    // after the text that came before it.
    flush();
    switch (e) {
      case 'n':
        out += u'\n';
        break;
      case 'r':
        out += u'\r';
        break;
      case 't':
        out += u'\t';
        break;
      case 'a':
        out += u'\a';
        break;
      case '\\':
        out += u'\\';
        break;
      case '"':
        out += u'"';
        break;
      case 'x': {
        unsigned v = 0;
        int n = 0;
        // At most four hex digits are read: \x41Z gives 'A' then 'Z', and \x00410 gives 0x0041
        // followed by a plain '0'.
        for (; n < 4 && i < line.size() && HexDigit(line[i]) >= 0; ++n)
          v = v * 16 + HexDigit(line[i++]);
        if (n == 0) throw Error(at, "\\x without hexadecimal digits");
        out += char16_t(v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // Up to three octal digits in all, e being the first: \101 gives 65, 'A'.
          unsigned v = unsigned(e - '0');
          for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
            v = v * 8 + (line[i++] - '0');
          out += char16_t(v);
        } else {
          throw Error(at, std::string("unknown escape \\") + e);
        }
    }
  }
  flush();
  return out;
}

}  // namespace

// Every token carries the one Location the caller passes for this line; whitespace only separates
// tokens.
std::vector<Token> Tokenize(const std::string& line, const Location& at) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.at = at;
    // For an L or u prefix, i steps onto the quote so the string branch below reads it, while c
    // still holds the prefix letter.
    if ((c == 'L' || c == 'u') && i + 1 < line.size() && line[i + 1] == '"') ++i;  // wide prefix
    if (line[i] == '"') {
      t.kind = Token::String;
      t.str = ReadString(line, i, at);
    } else if (IsNameStart(c)) {
      size_t start = i;
      while (i < line.size() && IsNameChar(line[i])) ++i;
      t.kind = Token::Identifier;
      t.text = line.substr(start, i - start);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t start = i;
      uint64_t v = 0;
      // 0x or 0X starts a hexadecimal number; with no digit after it the number is refused rather
      // than read as zero.
      if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        if (i >= line.size() || HexDigit(line[i]) < 0) throw Error(at, "bad hexadecimal number");
        while (i < line.size() && HexDigit(line[i]) >= 0) v = v * 16 + HexDigit(line[i++]);
      } else {
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
          v = v * 10 + (line[i++] - '0');
      }
      while (i < line.size() && line[i] && std::strchr("uUlL", line[i])) ++i;
      // Suffixes u, U, l and L are kept only in text: 10L gives number 10 and text "10L". A name
      // character right after, as in 12ab, is an error quoting 12a.
      if (i < line.size() && IsNameChar(line[i]))
        throw Error(at, "bad number " + line.substr(start, i + 1 - start));
      t.kind = Token::Number;
      t.number = int64_t(v);
      t.text = line.substr(start, i - start);
    } else {
      t.kind = Token::Punct;
      // << and >> become single tokens for the evaluator; a lone < or > is in neither case and is
      // refused.
      if ((c == '<' || c == '>') && i + 1 < line.size() && line[i + 1] == c) {
        t.text = line.substr(i, 2);
        i += 2;
      } else if (std::strchr(",|&+-*/~!(){}", c)) {
        t.text = std::string(1, c);
        ++i;
      } else {
        throw Error(at, std::string("unexpected character '") + c + "'");
      }
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

}  // namespace rcc
