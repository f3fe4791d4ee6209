// Parsing of typed prompt answers: points, selection lines, Enter and Esc.
#include "arx_answers.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace arxhost {
namespace {

// Strips leading and trailing whitespace; isspace gets unsigned char so that bytes above 127 are
// not passed as negative values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// ASCII case-insensitive equality; strings of different lengths never match.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Reads one finite number, allowing surrounding blanks and at most one leading plus sign; the plus
// is removed here because from_chars rejects it.
std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // A second plus, as in "++2", is refused here. "inf" and "nan" parse but fail the isfinite test
  // below, and trailing text such as "2x" fails the end check.
  if (s.empty() || s.front() == '+') return std::nullopt;
  double value = 0;
  auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Splits on runs of whitespace; leading, trailing and repeated blanks yield no empty words.
std::vector<std::string_view> splitBlanks(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace

// A blank or whitespace-only line means Enter and "*cancel*" in any letter case means Esc;
// anything else is text for the caller to parse.
AnswerKind classifyAnswer(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty()) return AnswerKind::kEnter;
  if (equalsNoCase(t, "*CANCEL*")) return AnswerKind::kCancel;
  return AnswerKind::kText;
}

// Accepts two or three comma-separated numbers, each trimmed by parseNumber. A missing z stays 0,
// so "1,2" gives (1,2,0), and an empty part such as "1,,2" fails.
std::optional<Point3> parsePointAnswer(std::string_view text) {
  Point3 p{0, 0, 0};
  size_t n = 0;
  std::string_view rest = text;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    // A fourth part, as in "1,2,3,4", is refused before it is parsed.
    if (n == 3) return std::nullopt;
    auto v = parseNumber(part);
    if (!v) return std::nullopt;
    p[n++] = *v;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // A single number such as "5" is not a point.
  if (n < 2) return std::nullopt;
  return p;
}

SelectionParse parseSelectionLine(std::string_view text) {
  SelectionParse result;
  // Corners are read as whole words, so "W 0, 0 5,5" is refused rather than guessed at.
  std::vector<std::string_view> words = splitBlanks(text);
  if (words.empty()) {
    result.error = "empty selection line";
    return result;
  }
  SelectionLine line;
  std::string_view key = words[0];
  if (equalsNoCase(key, "ALL")) {
    if (words.size() != 1) {
      result.error = "ALL takes no arguments";
      return result;
    }
    line.kind = SelectionLine::kAll;
  } else if (equalsNoCase(key, "W") || equalsNoCase(key, "C")) {
    // W gives a window and C a crossing; both need exactly two corner words.
    line.kind = equalsNoCase(key, "W") ? SelectionLine::kWindow : SelectionLine::kCrossing;
    if (words.size() != 3) {
      result.error = std::string(key) + " needs two corners: x1,y1 x2,y2";
      return result;
    }
    auto a = parsePointAnswer(words[1]);
    auto b = parsePointAnswer(words[2]);
    if (!a || !b) {
      result.error = "a corner is not a point: " + std::string(!a ? words[1] : words[2]);
      return result;
    }
    line.first = *a;
    line.second = *b;
  } else if (equalsNoCase(key, "H")) {
    line.kind = SelectionLine::kHandles;
    if (words.size() < 2) {
      result.error = "H needs at least one handle";
      return result;
    }
    for (size_t i = 1; i < words.size(); ++i) {
      uint64_t h = 0;
      std::string_view w = words[i];
      // Handles are read as hexadecimal with no prefix. "0x1A" stops at the x and fails the end
      // check, and zero or a value too large for 64 bits is refused.
      auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), h, 16);
      if (ec != std::errc() || end != w.data() + w.size() || h == 0) {
        result.error = "not a handle: " + std::string(w);
        return result;
      }
      line.handles.push_back(h);
    }
  } else {
    result.error = "unknown selection mode: " + std::string(key) + " (ALL, W, C or H)";
    return result;
  }
  // Only a fully valid line is stored; each error path above returns with just the error text set.
  result.line = std::move(line);
  return result;
}

}  // namespace arxhost
