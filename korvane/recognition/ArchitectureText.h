// One-line architecture texts such as "A1:D13,L=1200(10EA)" read into a record.
#pragma once

#include <string_view>

#include "recognition/RebarMark.h"

namespace recognition {

// Reads a text into an emptied record. The text is taken in upper case (a-z only, as the C
// locale has it). It must hold ":", "L=" and "EA" somewhere, else the record stays empty and
// the result is false. Then, each marker found at its first occurrence anywhere in the text:
// mark = [0, ":") trimmed; diameter = [":" + 1, ",") trimmed when there is a ",";
// length = "%.3f" of the number in ["L=" + 2, "(") / 1000 when both are present;
// count = ["(" + 1, "EA") trimmed, from the start when there is no "(". A span that ends before
// it starts is empty. Whether the record is then complete is IsMarkAccepted's question.
//
//   RebarMark m;  ReadArchitectureText(u"a1 : hd13, l=1200 (10ea)", m);  // A1, HD13, 1.200, 10
bool ReadArchitectureText(std::u16string_view text, RebarMark& mark);

}  // namespace recognition
