// One recognised drawing object on its way into the rebar list.
#pragma once

#include <windef.h>

#include "list/RebarTypes.h"

// Four fixed fields of 30 UTF-16 units (at most 29 and a terminator), indexed by RebarColumn.
struct RebarMark {
  static constexpr int kFieldSize = 30;
  WCHAR fields[kRebarColumnCount][kFieldSize] = {};

  void Clear() {
    for (auto& field : fields) field[0] = 0;
  }
  const WCHAR* operator[](int column) const { return fields[column]; }
  WCHAR* operator[](int column) { return fields[column]; }
};
