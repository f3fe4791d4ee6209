// The text steps of the architecture recognition.
#include "recognition/ArchitectureText.h"

#include <wcrt.h>

#include <string>

#include "recognition/NumberText.h"

namespace recognition {

namespace {

constexpr size_t kNone = std::u16string_view::npos;

// T[a, b), empty when b <= a, with white space trimmed at both ends.
std::u16string_view TrimmedSpan(std::u16string_view text, size_t a, size_t b) {
  if (b <= a) return std::u16string_view();
  std::u16string_view span = text.substr(a, b - a);
  while (!span.empty() && iswspace16(span.front())) span.remove_prefix(1);
  while (!span.empty() && iswspace16(span.back())) span.remove_suffix(1);
  return span;
}

}  // namespace

bool ReadArchitectureText(std::u16string_view text, RebarMark& mark) {
  mark.Clear();
  std::u16string upper(text);
  for (auto& c : upper) c = towupper16(c);
  std::u16string_view t(upper);

  size_t c = t.find(u':');
  size_t k = t.find(u',');
  size_t l = t.find(u"L=");
  size_t p = t.find(u'(');
  size_t e = t.find(u"EA");
  if (c == kNone || l == kNone || e == kNone) return false;

  mark.SetField(COL_MARK, TrimmedSpan(t, 0, c));
  if (k != kNone) mark.SetField(COL_DIAMETER, TrimmedSpan(t, c + 1, k));
  if (p != kNone) {
    double millimetres = ReadLeadingNumber(TrimmedSpan(t, l + 2, p));
    mark.SetField(COL_LENGTH, FormatNumber(u"%.3f", millimetres / kMillimetresPerMetre));
  }
  // Without "(" the position is -1, so the count span starts at the beginning of the text.
  size_t countStart = p == kNone ? 0 : p + 1;
  mark.SetField(COL_COUNT, TrimmedSpan(t, countStart, e));
  return true;
}

}  // namespace recognition
