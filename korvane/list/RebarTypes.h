// The value types shared by the list, the schedule and recognition: columns, rounding, table type.
#pragma once

// A RebarRow is one item of m_listRebar: four texts, one per RebarColumn. It has no type of its
// own, since the list control is the one store of rows; numbers are read from the texts where used.

// Column of the rebar list; also the index of a RebarMark field and the value of a sort setting.
enum RebarColumn {
  COL_MARK = 0,
  COL_DIAMETER = 1,
  COL_LENGTH = 2,
  COL_COUNT = 3,
};
constexpr int kRebarColumnCount = 4;

// Value of m_nUpDn: how recognised lengths are rounded to three decimals.
enum RoundingMode {
  ROUND_FROM_5 = 0,  // "4사5입"
  ROUND_FROM_4 = 1,  // "3사4입"
  ROUND_NONE = 2,    // "안함"
};

// Value of m_nTableType; any value other than 0 and 1 draws the architecture table.
enum TableType {
  TABLE_GENERAL = 0,       // "일반타입"
  TABLE_MAKER = 1,         // "미렐타입"
  TABLE_ARCHITECTURE = 2,  // "건축타입"
};
