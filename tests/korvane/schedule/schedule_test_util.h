// Small builders shared by the schedule tests: rows, settings and lookups in recorded tables.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "schedule/ScheduleLayout.h"

struct RowTexts {
  const char16_t* mark;
  const char16_t* diameter;
  const char16_t* length;
  const char16_t* count;
};

inline std::vector<ScheduleRow> MakeRows(std::initializer_list<RowTexts> list) {
  std::vector<ScheduleRow> rows;
  for (const RowTexts& r : list) rows.push_back({{r.mark, r.diameter, r.length, r.count}});
  return rows;
}

// Rows with the given diameter texts, mark i+1, length 1.000 and count 1.
inline std::vector<ScheduleRow> RowsOfDiameters(std::initializer_list<const char16_t*> list) {
  std::vector<ScheduleRow> rows;
  for (const char16_t* d : list)
    rows.push_back({{std::u16string(1, char16_t(u'1' + rows.size())), d, u"1.000", u"1"}});
  return rows;
}

inline std::vector<SchedulePrimitive> Draw(int nTableType, const std::vector<ScheduleRow>& rows,
                                           const ScheduleSettings& st = {},
                                           SchedulePoint pt = {0.0, 0.0}) {
  ScheduleRecorder rec;
  DrawScheduleTable(nTableType, rows, st, pt, rec);
  return rec.items;
}

// The texts of a table, in order.
inline std::vector<std::u16string> TextsOf(const std::vector<SchedulePrimitive>& items) {
  std::vector<std::u16string> out;
  for (const SchedulePrimitive& p : items)
    if (p.kind == SchedulePrimitive::TEXT) out.push_back(p.text);
  return out;
}

// The texts whose content is str, in order.
inline std::vector<SchedulePrimitive> FindTexts(const std::vector<SchedulePrimitive>& items,
                                                const std::u16string& str) {
  std::vector<SchedulePrimitive> out;
  for (const SchedulePrimitive& p : items)
    if (p.kind == SchedulePrimitive::TEXT && p.text == str) out.push_back(p);
  return out;
}

inline std::vector<SchedulePrimitive> LinesOf(const std::vector<SchedulePrimitive>& items) {
  std::vector<SchedulePrimitive> out;
  for (const SchedulePrimitive& p : items)
    if (p.kind == SchedulePrimitive::LINE) out.push_back(p);
  return out;
}
