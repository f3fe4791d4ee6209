// The record of one recognised object: field copies that never run past a field, and acceptance.
#include "recognition/RebarMark.h"

namespace {

bool IsHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool RebarMark::HasAnyField() const {
  for (int i = 0; i < kRebarColumnCount; ++i)
    if (!IsEmpty(i)) return true;
  return false;
}

void RebarMark::SetField(int column, std::u16string_view text) {
  size_t keep = text.size();
  bool cut = keep > static_cast<size_t>(kMaxFieldLength);
  if (cut) {
    keep = kMaxFieldLength;
    // Half a character would print as garbage in the error line.
    if (IsHighSurrogate(text[keep - 1])) --keep;
  }
  // A text may carry a null of its own; the field ends there, as a C string would.
  size_t n = 0;
  while (n < keep && text[n] != 0) {
    fields[column][n] = text[n];
    ++n;
  }
  fields[column][n] = 0;
  overlong[column] = cut;
}

void RebarMark::CopyField(int column, const RebarMark& from) {
  for (int i = 0; i < kFieldSize; ++i) fields[column][i] = from.fields[column][i];
  overlong[column] = from.overlong[column];
}

std::u16string_view RebarMark::Field(int column) const {
  const WCHAR* text = fields[column];
  size_t n = 0;
  while (n < static_cast<size_t>(kMaxFieldLength) && text[n] != 0) ++n;
  return std::u16string_view(text, n);
}

bool IsMarkAccepted(const RebarMark& mark) {
  for (int i = 0; i < kRebarColumnCount; ++i)
    if (mark.IsEmpty(i) || mark.overlong[i]) return false;
  WCHAR first = mark[COL_DIAMETER][0];
  return first == u'D' || first == u'H';
}
