// Plain values of a schedule table: rows, settings and the primitives a table is drawn with.
//
// The table layouts turn rows and settings into an ordered stream of line, text and rectangle
// primitives handed to a ScheduleSink. The dialog's sink appends each one to model space; tests
// record them with ScheduleRecorder. Nothing here needs a window or a drawing.
#pragma once

#include <string>
#include <vector>

#include "list/SettingsTable.h"

// One list row as its four column texts, indexed by RebarColumn.
struct ScheduleRow {
  std::u16string texts[4];
};

// The settings a table reads, copied from the dialog members when the pass starts. A new one
// holds the settings' defaults.
struct ScheduleSettings {
  ScheduleSettings();

  double dScale;
  double dTextHeight;
  double dTextHeight2;
  double dWidthScale;
  double dWidthBottom;
  double dRowHeight;
  double dPer;
  double dPer2;
  int nAddType;
};

// Where a ScheduleSettings keeps each setting that a table reads.
struct ScheduleSettingField {
  RebarSettingId id;
  double ScheduleSettings::*pdField;  // a double setting, or
  int ScheduleSettings::*pnField;     // an integer one
  // Stores a setting's value; an integer setting takes it as the whole number it is.
  void Set(ScheduleSettings& settings, double dValue) const {
    if (pdField != nullptr)
      settings.*pdField = dValue;
    else
      settings.*pnField = static_cast<int>(dValue);
  }
};

inline constexpr ScheduleSettingField kScheduleSettingFields[] = {
    {SET_SCALE, &ScheduleSettings::dScale, nullptr},
    {SET_TEXT_HEIGHT, &ScheduleSettings::dTextHeight, nullptr},
    {SET_TEXT_HEIGHT2, &ScheduleSettings::dTextHeight2, nullptr},
    {SET_WIDTH_SCALE, &ScheduleSettings::dWidthScale, nullptr},
    {SET_WIDTH_BOTTOM, &ScheduleSettings::dWidthBottom, nullptr},
    {SET_ROW_HEIGHT, &ScheduleSettings::dRowHeight, nullptr},
    {SET_PER, &ScheduleSettings::dPer, nullptr},
    {SET_PER2, &ScheduleSettings::dPer2, nullptr},
    {SET_ADD_TYPE, nullptr, &ScheduleSettings::nAddType},
};

constexpr bool ScheduleSettingFieldsMatchTable() {
  for (const ScheduleSettingField& field : kScheduleSettingFields)
    if ((field.pdField != nullptr) != (kRebarSettings[field.id].format == SettingFormat::kDouble))
      return false;
  return true;
}
static_assert(ScheduleSettingFieldsMatchTable(), "a field has the type of its setting");

inline ScheduleSettings::ScheduleSettings() {
  for (const ScheduleSettingField& field : kScheduleSettingFields)
    field.Set(*this, RebarSettingDefault(field.id));
}

// The check rectangles of recognition's search windows, drawn after a table and, for circles,
// at once: their colour index and layer.
inline constexpr int kCheckRectangleColor = 2;
inline constexpr char16_t kCheckRectangleLayer[] = u"0";

struct SchedulePoint {
  double x = 0.0;
  double y = 0.0;
};

// Receives the primitives of a table in drawing order; the arguments are those of
// CKorvaneDlg::AddLine, AddText and AddRectangle.
class ScheduleSink {
 public:
  virtual ~ScheduleSink() = default;
  virtual void Line(double x1, double y1, double x2, double y2, int nColor,
                    const std::u16string& strLayer) = 0;
  virtual void Text(double x, double y, const std::u16string& strText, double dHeight,
                    double dRotation, int nHorzMode, int nColor,
                    const std::u16string& strLayer) = 0;
  virtual void Rectangle(double x1, double y1, double x2, double y2, int nColor,
                         const std::u16string& strLayer) = 0;
};

// One recorded primitive. A text keeps its point in x1, y1; x2 and y2 stay 0.
struct SchedulePrimitive {
  enum Kind { LINE, TEXT, RECTANGLE };
  Kind kind = LINE;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string text;
  double height = 0.0;
  double rotation = 0.0;
  int horzMode = 0;
  int color = 0;
  std::u16string layer;
};

// A sink that keeps every primitive, in order.
class ScheduleRecorder : public ScheduleSink {
 public:
  std::vector<SchedulePrimitive> items;

  void Line(double x1, double y1, double x2, double y2, int nColor,
            const std::u16string& strLayer) override {
    items.push_back({SchedulePrimitive::LINE, x1, y1, x2, y2, {}, 0.0, 0.0, 0, nColor, strLayer});
  }
  void Text(double x, double y, const std::u16string& strText, double dHeight, double dRotation,
            int nHorzMode, int nColor, const std::u16string& strLayer) override {
    items.push_back({SchedulePrimitive::TEXT, x, y, 0.0, 0.0, strText, dHeight, dRotation,
                     nHorzMode, nColor, strLayer});
  }
  void Rectangle(double x1, double y1, double x2, double y2, int nColor,
                 const std::u16string& strLayer) override {
    items.push_back(
        {SchedulePrimitive::RECTANGLE, x1, y1, x2, y2, {}, 0.0, 0.0, 0, nColor, strLayer});
  }
};
