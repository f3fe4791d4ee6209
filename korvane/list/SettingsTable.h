// The thirteen persisted settings of the main dialog as one table, in the order in which they are
// read and written: each one's name (the member's and the registry value's), its format, its
// default with the text a missing value reads as, and whether the reset sets it back.
//
// The table needs no window: the dialog binds each row to its member (list/Settings.cpp) and the
// schedule takes its defaults from here (schedule/ScheduleTypes.h).
//
//   double dScale = RebarSettingDefault(SET_SCALE);  // 1.0
#pragma once

#include "list/RebarTypes.h"

// A row of the table; also its place in the order of reading and writing.
enum RebarSettingId {
  SET_PER,
  SET_PER2,
  SET_ADD_TYPE,
  SET_ARR1,
  SET_ARR2,
  SET_SCALE,
  SET_UPDN,
  SET_TEXT_HEIGHT,
  SET_TEXT_HEIGHT2,
  SET_WIDTH_SCALE,
  SET_WIDTH_BOTTOM,
  SET_ROW_HEIGHT,
  SET_TABLE_TYPE,
  kRebarSettingCount
};

enum class SettingFormat {
  kDouble,  // read with _wtof, written with "%.3f"
  kInt,     // read with _wtoi, written with "%d"
};

struct RebarSettingSpec {
  RebarSettingId id;
  const char16_t* pszName;
  SettingFormat format;
  double dDefault;                 // an integer setting's default is a whole number
  const char16_t* pszDefaultText;  // what GetProfileText gives for a missing value
  bool bReset;                     // set back to its default by "데이타 초기화"
};

inline constexpr RebarSettingSpec kRebarSettings[kRebarSettingCount] = {
    {SET_PER, u"m_dPer", SettingFormat::kDouble, 3.0, u"3.0", true},
    {SET_PER2, u"m_dPer2", SettingFormat::kDouble, 6.0, u"6.0", true},
    {SET_ADD_TYPE, u"m_nAddType", SettingFormat::kInt, 3, u"3", true},
    {SET_ARR1, u"m_nArr1", SettingFormat::kInt, 1, u"1", true},
    {SET_ARR2, u"m_nArr2", SettingFormat::kInt, 0, u"0", true},
    {SET_SCALE, u"m_dScale", SettingFormat::kDouble, 1.0, u"1.0", true},
    {SET_UPDN, u"m_nUpDn", SettingFormat::kInt, ROUND_NONE, u"2", true},
    {SET_TEXT_HEIGHT, u"m_dTextHeight", SettingFormat::kDouble, 1.5, u"1.5", true},
    {SET_TEXT_HEIGHT2, u"m_dTextHeight2", SettingFormat::kDouble, 1.25, u"1.25", true},
    {SET_WIDTH_SCALE, u"m_dWidthScale", SettingFormat::kDouble, 1.0, u"1.0", true},
    {SET_WIDTH_BOTTOM, u"m_dWidthBottom", SettingFormat::kDouble, 1.0, u"1.0", true},
    {SET_ROW_HEIGHT, u"m_dRowHeight", SettingFormat::kDouble, 1.0, u"1.0", false},
    {SET_TABLE_TYPE, u"m_nTableType", SettingFormat::kInt, TABLE_GENERAL, u"0", false},
};

constexpr bool RebarSettingsInOrder() {
  for (int i = 0; i < kRebarSettingCount; ++i)
    if (kRebarSettings[i].id != i) return false;
  return true;
}
static_assert(RebarSettingsInOrder(), "each row of the settings table stands at its id");

constexpr double RebarSettingDefault(RebarSettingId id) { return kRebarSettings[id].dDefault; }
constexpr int RebarSettingDefaultIndex(RebarSettingId id) {
  return static_cast<int>(kRebarSettings[id].dDefault);
}
