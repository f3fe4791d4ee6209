// One recognised drawing object on its way into the rebar list, and the rule that accepts it.
#pragma once

#include <windef.h>

#include <cstddef>
#include <string_view>

#include "list/RebarTypes.h"

// Four fixed fields of 30 UTF-16 units (at most 29 and a terminator), indexed by RebarColumn.
//
// A text longer than a field is never cut silently: SetField keeps what fits (for the error
// line) and marks the field overlong, and an overlong field keeps the record from being
// accepted. Otherwise a cut mark could merge two different marks into one row.
//
//   RebarMark mark;
//   mark.SetField(COL_MARK, u"A1");
//   bool ok = IsMarkAccepted(mark);   // false until all four fields are filled
struct RebarMark {
  static constexpr int kFieldSize = 30;
  static constexpr int kMaxFieldLength = kFieldSize - 1;

  WCHAR fields[kRebarColumnCount][kFieldSize] = {};
  bool overlong[kRebarColumnCount] = {};

  void Clear() {
    for (int i = 0; i < kRebarColumnCount; ++i) {
      fields[i][0] = 0;
      overlong[i] = false;
    }
  }
  const WCHAR* operator[](int column) const { return fields[column]; }
  WCHAR* operator[](int column) { return fields[column]; }

  bool IsEmpty(int column) const { return fields[column][0] == 0; }
  // True when at least one field holds a character.
  bool HasAnyField() const;
  // Copies text into the field. A text of more than 29 units keeps its first 29 (28 when the
  // 29th would split a surrogate pair) and marks the field overlong.
  void SetField(int column, std::u16string_view text);
  // Replaces one field by the same field of another record, overlong mark included.
  void CopyField(int column, const RebarMark& from);
  // The field's text, as far as it was kept.
  std::u16string_view Field(int column) const;
};

// The acceptance rule of both recognition commands: all four fields non-empty (and none cut),
// and the diameter beginning with "D" or "H", upper case only.
bool IsMarkAccepted(const RebarMark& mark);
