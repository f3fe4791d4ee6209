// The cells that the maker-type and architecture tables share.
#pragma once

#include "schedule/ScheduleLayout.h"

// Item, subtotal and total cells with the surcharged weight's rate in brackets. The
// architecture table has an empty shape column after the mark column, so every later column
// stands nShift = 1 further right than in the maker-type table.
class BracketRateLayout : public ScheduleLayout {
 public:
  BracketRateLayout(const ScheduleSettings& st, SchedulePoint pt, ScheduleSink& sink,
                    std::vector<double> arrBaseWidths, int nLabelColumns, int nShift);

  void DrawItem(double dBottom, const ScheduleRow& row, const std::u16string& strShown,
                double dRowTotal) override;
  // The group length stands 2 x S before its column's edge in a subtotal row between item
  // rows and 2.5 x S in the last subtotal row.
  void DrawSubtotal(double dBottom, const GroupNumbers& group, bool bLast) override;
  void DrawTotal(double dBottom, double dWeight, double dSurcharged) override;

 protected:
  double CellHeight() const { return Settings().dTextHeight2 * Scale(); }
  // The y of the texts of an item, subtotal or total row whose bottom edge is dBottom.
  virtual double CellBase(double dBottom) const = 0;

 private:
  int m_nShift;
};
