// Item, subtotal and total cells of the maker-type and architecture tables.
#include "schedule/BracketRateLayout.h"

#include "schedule/ScheduleNumbers.h"

namespace {

// Right-aligned cells end this far (x S) before their column's right edge; the group length of
// a subtotal row between item rows a little nearer.
constexpr double kRightGap = 2.5;
// This gap is used only in a subtotal row that is not the last one.
constexpr double kSubtotalLengthGap = 2.0;

}  // namespace

BracketRateLayout::BracketRateLayout(const ScheduleSettings& st, SchedulePoint pt,
                                     ScheduleSink& sink, std::vector<double> arrBaseWidths,
                                     int nLabelColumns, int nShift)
    : ScheduleLayout(st, pt, sink, std::move(arrBaseWidths), st.dWidthScale, nLabelColumns),
      m_nShift(nShift) {}

void BracketRateLayout::DrawItem(double b, const ScheduleRow& row, const std::u16string& strShown,
                                 double dRowTotal) {
  const double y = CellBase(b);
  // k moves every column after the mark column. Column 0 holds the mark and is never moved.
  const int k = m_nShift;
  CellText(Centre(0), y, row.texts[COL_MARK], CellHeight(), HORZ_CENTRE);
  CellText(Centre(1 + k), y, strShown, CellHeight(), HORZ_CENTRE);
  // The length is right-aligned: with Scale() 2 and k 0, it ends 5 units left of X(3).
  CellText(X(3 + k) - kRightGap * Scale(), y, row.texts[COL_LENGTH], CellHeight(), HORZ_RIGHT);
  CellText(Centre(3 + k), y, row.texts[COL_COUNT], CellHeight(), HORZ_CENTRE);
  // The row total is right-aligned like the length, against X(5 + k).
  CellText(X(5 + k) - kRightGap * Scale(), y, FormatFixed3(dRowTotal), CellHeight(), HORZ_RIGHT);
}

void BracketRateLayout::DrawSubtotal(double b, const GroupNumbers& group, bool bLast) {
  const double y = CellBase(b);
  const int k = m_nShift;
  CellText(LabelCentre(), y, u"소   계", CellHeight(), HORZ_CENTRE);
  // bLast picks the gap: with Scale() 2, the group length ends 5 units left of X(5 + k) in the
  // last subtotal row and 4 units left of it elsewhere.
  CellText(X(5 + k) - (bLast ? kRightGap : kSubtotalLengthGap) * Scale(), y,
           FormatFixed3(group.dLength), CellHeight(), HORZ_RIGHT);
  CellText(Centre(5 + k), y, FormatFixed3(group.dUnitWeight), CellHeight(), HORZ_CENTRE);
  // The group weights are divided by kKilogramsPerTonne before they are printed.
  CellText(Centre(6 + k), y, FormatFixed3(group.dWeight / kKilogramsPerTonne), CellHeight(),
           HORZ_CENTRE);
  CellText(Centre(7 + k), y,
           FormatWeightWithRate(group.dSurcharged / kKilogramsPerTonne, group.dRate), CellHeight(),
           HORZ_CENTRE);
}

void BracketRateLayout::DrawTotal(double b, double dWeight, double dSurcharged) {
  const double y = CellBase(b);
  CellText(LabelCentre(), y, u"총   계", CellHeight(), HORZ_CENTRE);
  // Nothing is divided here, unlike in the subtotal row, so the caller must pass the totals
  // already in the unit they print in.
  CellText(Centre(6 + m_nShift), y, FormatFixed3(dWeight), CellHeight(), HORZ_CENTRE);
  CellText(Centre(7 + m_nShift), y, FormatFixed3(dSurcharged), CellHeight(), HORZ_CENTRE);
}
