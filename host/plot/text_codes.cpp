// Text codes of single-line and multi-line texts turned into the characters they stand for.
#include "text_codes.h"

namespace plot {
namespace {

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::u16string shownText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%' || i + 2 >= text.size() || text[i + 1] != u'%') {
      out.push_back(text[i]);
      continue;
    }
    const char16_t code = lower(text[i + 2]);
    switch (code) {
      case u'c':
        out.push_back(u'\u00D8');
        break;
      case u'd':
        out.push_back(u'\u00B0');
        break;
      case u'p':
        out.push_back(u'\u00B1');
        break;
      case u'%':
        out.push_back(u'%');
        break;
      case u'u':
      case u'o':
        break;
      default:
        if (digit(code)) {
          // Up to three digits name a character of the text's code page; Latin-1 stands for it.
          size_t j = i + 2;
          unsigned n = 0;
          while (j < text.size() && j < i + 5 && digit(text[j])) n = n * 10 + (text[j++] - u'0');
          if (n > 0 && n < 256) out.push_back(char16_t(n));
          i = j - 1;
          continue;
        }
        out.append(text.substr(i, 3));  // not a code: shown as written
    }
    i += 2;
  }
  return out;
}

std::vector<std::u16string> mtextLines(std::u16string_view s) {
  std::vector<std::u16string> lines(1);
  auto skipTo = [&](size_t i, char16_t end) {
    while (i < s.size() && s[i] != end) ++i;
    return i;  // at `end` (or the end of the text)
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'{' || c == u'}') continue;
    if (c != u'\\' || i + 1 >= s.size()) {
      lines.back().push_back(c);
      continue;
    }
    const char16_t code = s[++i];
    switch (code) {
      case u'P':
      case u'N':  // a new column: the next line, as far as a picture of lines goes
        lines.emplace_back();
        break;
      case u'~':
        lines.back().push_back(u' ');
        break;
      case u'\\':
      case u'{':
      case u'}':
        lines.back().push_back(code);
        break;
      case u'S': {  // stacked: "1^2" or "1/2" or "1#2" shown as a fraction on the line
        const size_t end = skipTo(i + 1, u';');
        for (size_t j = i + 1; j < end; ++j)
          lines.back().push_back(s[j] == u'^' || s[j] == u'#' ? u'/' : s[j]);
        i = end;
        break;
      }
      case u'U':  // \U+XXXX: one character
        if (i + 5 < s.size() && s[i + 1] == u'+') {
          unsigned v = 0;
          size_t j = i + 2;
          for (; j < i + 6 && j < s.size(); ++j) {
            const char16_t h = lower(s[j]);
            if (digit(h))
              v = v * 16 + (h - u'0');
            else if (h >= u'a' && h <= u'f')
              v = v * 16 + (h - u'a' + 10);
            else
              break;
          }
          if (j == i + 6) {
            lines.back().push_back(char16_t(v));
            i = j - 1;
            break;
          }
        }
        lines.back().push_back(code);
        break;
      case u'f':
      case u'F':
      case u'H':
      case u'W':
      case u'Q':
      case u'T':
      case u'A':
      case u'C':
      case u'c':
      case u'p':
        i = skipTo(i + 1, u';');  // a setting with its value, up to its semicolon
        break;
      case u'L':
      case u'l':
      case u'O':
      case u'o':
      case u'K':
      case u'k':
      case u'X':
        break;  // underline, overline, strike-through on and off
      default:
        lines.back().push_back(code);
    }
  }
  for (auto& line : lines) line = shownText(line);
  return lines;
}

}  // namespace plot
