// Plain values of a schedule table: rows, settings and the primitives a table is drawn with.
//
// The table layouts turn rows and settings into an ordered stream of line, text and rectangle
// primitives handed to a ScheduleSink. The dialog's sink appends each one to model space; tests
// record them with ScheduleRecorder. Nothing here needs a window or a drawing.
#pragma once

#include <string>
#include <vector>

// One list row as its four column texts, indexed by RebarColumn.
struct ScheduleRow {
  std::u16string texts[4];
};

// The settings a table reads, copied from the dialog members when the pass starts.
struct ScheduleSettings {
  double dScale = 1.0;
  double dTextHeight = 1.5;
  double dTextHeight2 = 1.25;
  double dWidthScale = 1.0;
  double dWidthBottom = 1.0;
  double dRowHeight = 1.0;
  double dPer = 3.0;
  double dPer2 = 6.0;
  int nAddType = 3;
};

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
