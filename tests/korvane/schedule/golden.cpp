// Writing and comparing golden dumps of schedule primitives.
#include "golden.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string Utf8(const std::u16string& str) {
  std::string out;
  for (size_t i = 0; i < str.size(); ++i) {
    unsigned cp = str[i];
    // A high surrogate with a following unit is joined into one code point, e.g. D83D DE00 gives
    // 0x1F600, which becomes four bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < str.size())
      cp = 0x10000 + ((cp - 0xD800) << 10) + (str[++i] - 0xDC00);
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | cp >> 6);
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | cp >> 12);
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | cp >> 18);
      out += char(0x80 | (cp >> 12 & 0x3F));
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

namespace {

std::string Num(double d) {
  char buf[64];
  // Fifteen significant digits and no trailing zeros: 100 prints as 100, 4.0000000005 as
  // 4.0000000005.
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

// Splits "head \"text\"" into the head and the quoted text (which may hold anything).
void SplitLine(const std::string& line, std::string& head, std::string& text) {
  // The text part keeps its opening quote; a line without a quote is all head.
  const size_t q = line.find('"');
  head = q == std::string::npos ? line : line.substr(0, q);
  text = q == std::string::npos ? "" : line.substr(q);
}

// Compares the heads word by word; the word counts must match, equal words pass, and unequal words
// pass only when both read fully as numbers within a relative 1e-9, e.g. 4 and 4.0000000005 differ
// by 5e-10, below 4e-9.
bool SameHead(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string ta, tb;
  while (true) {
    const bool ha = bool(sa >> ta), hb = bool(sb >> tb);
    if (ha != hb) return false;
    if (!ha) return true;
    if (ta == tb) continue;
    char *ea, *eb;
    const double da = std::strtod(ta.c_str(), &ea), db = std::strtod(tb.c_str(), &eb);
    // A word that is not wholly a number, such as a layer name or kind, must match exactly.
    if (*ea || *eb || ea == ta.c_str() || eb == tb.c_str()) return false;
    if (std::fabs(da - db) > 1e-9 * std::fmax(1.0, std::fabs(da))) return false;
  }
}

}  // namespace

std::string DumpPrimitives(const std::vector<SchedulePrimitive>& items) {
  std::string out;
  for (const SchedulePrimitive& p : items) {
    switch (p.kind) {
      case SchedulePrimitive::LINE:
        out += "LINE " + Utf8(p.layer) + " " + std::to_string(p.color) + " " + Num(p.x1) + " " +
               Num(p.y1) + " " + Num(p.x2) + " " + Num(p.y2) + "\n";
        break;
      case SchedulePrimitive::RECTANGLE:
        out += "RECT " + Utf8(p.layer) + " " + std::to_string(p.color) + " " + Num(p.x1) + " " +
               Num(p.y1) + " " + Num(p.x2) + " " + Num(p.y2) + "\n";
        break;
      case SchedulePrimitive::TEXT:
        out += "TEXT " + Utf8(p.layer) + " " + std::to_string(p.color) + " " + Num(p.x1) + " " +
               Num(p.y1) + " h " + Num(p.height) + " r " + Num(p.rotation) + " m " +
               std::to_string(p.horzMode) + " \"" + Utf8(p.text) + "\"\n";
        break;
    }
  }
  return out;
}

std::string CompareDumps(const std::string& expected, const std::string& actual,
                         const std::string& name) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int n = 1;; ++n) {
    // Lines are counted from 1; when one dump runs out first its side is reported as "(none)".
    const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
    if (!ha && !hb) return "";
    std::string heada, texta, headb, textb;
    SplitLine(la, heada, texta);
    SplitLine(lb, headb, textb);
    // The quoted text is compared exactly, only the head loosely.
    if (ha != hb || texta != textb || !SameHead(heada, headb))
      return name + " line " + std::to_string(n) + ":\n  expected: " + (ha ? la : "(none)") +
             "\n  actual:   " + (hb ? lb : "(none)");
  }
}

std::string CompareWithGolden(const std::string& name, const std::string& dump) {
  const std::string path = std::string(KORVANE_TEST_DIR) + "/golden/" + name + ".txt";
  const char* update = std::getenv("KORVANE_UPDATE_GOLDEN");
  // In update mode the golden file is written and nothing is compared.
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << dump;
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  const std::string diff = CompareDumps(golden.str(), dump, name);
  // The dump is kept next to the test run so it can be inspected or copied over the golden file.
  if (!diff.empty()) std::ofstream(name + ".out", std::ios::binary) << dump;
  return diff;
}
