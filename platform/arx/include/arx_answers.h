// The grammar of prompt answers typed at the host's command line: points and selection lines.
//
// Points are "x,y" or "x,y,z" (decimal numbers, blanks allowed around each number).
// Selection lines are "ALL", "W x1,y1 x2,y2" (window), "C x1,y1 x2,y2" (crossing) and
// "H handle..." (hexadecimal handles); keywords in any letter case. The control answers are
// shared by every prompt: a blank line is Enter and "*CANCEL*" is Esc.
//
//   auto p = arxhost::parsePointAnswer("10,20");       // {10, 20, 0}
//   auto s = arxhost::parseSelectionLine("C 0,0 5,5");  // crossing window
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arxhost {

using Point3 = std::array<double, 3>;

enum class AnswerKind { kText, kEnter, kCancel };

// Classifies a raw answer line: blank (only white space) is Enter, "*CANCEL*" (any case,
// blanks around it allowed) is Esc, everything else is text for the prompt to parse.
AnswerKind classifyAnswer(std::string_view line);

// "x,y" or "x,y,z" -> the point (z = 0 when omitted); nullopt for anything else, including
// infinities and NaN.
std::optional<Point3> parsePointAnswer(std::string_view text);

struct SelectionLine {
  enum Kind { kAll, kWindow, kCrossing, kHandles } kind = kAll;
  Point3 first{};  // kWindow, kCrossing: the two corners as typed
  Point3 second{};
  std::vector<uint64_t> handles;  // kHandles, in the order typed
};

struct SelectionParse {
  std::optional<SelectionLine> line;
  std::string error;  // why the line was refused, when it was
};

// One line of a selection answer (not the blank line that ends it).
SelectionParse parseSelectionLine(std::string_view text);

}  // namespace arxhost
