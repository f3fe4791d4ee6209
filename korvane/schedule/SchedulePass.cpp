// The one pass over the rows that the three schedule layouts share.
#include <cmath>

#include "schedule/ScheduleLayout.h"
#include "schedule/ScheduleNumbers.h"
#include "schedule/UnitWeights.h"

ScheduleLayout::ScheduleLayout(const ScheduleSettings& settings, SchedulePoint ptOrigin,
                               ScheduleSink& sink, std::vector<double> arrBaseWidths,
                               double dWidthFactor, int nLabelColumns)
    : m_settings(settings), m_ptOrigin(ptOrigin), m_sink(sink), m_nLabelColumns(nLabelColumns) {
  // Lefts hold one more entry than the widths, so X(ColumnCount()) is the right edge; base widths
  // {7.5, 15} with factor 1 give lefts {0, 7.5, 22.5}.
  double dLeft = 0.0;
  for (double dBase : arrBaseWidths) {
    m_arrLefts.push_back(dLeft);
    m_arrWidths.push_back(dBase * dWidthFactor);
    dLeft += m_arrWidths.back();
  }
  m_arrLefts.push_back(dLeft);
}

// Only the offset from the origin is scaled, not the origin itself.
double ScheduleLayout::X(int j) const { return m_ptOrigin.x + m_arrLefts[j] * Scale(); }

// The label cell starts at the origin, so its centre is half the scaled left edge of column
// m_nLabelColumns; maker widths 7.5 and 7.5 at scale 2 put it at origin.x + 15.
double ScheduleLayout::LabelCentre() const {
  return m_ptOrigin.x + m_arrLefts[m_nLabelColumns] * Scale() / 2;
}

void ScheduleLayout::CellText(double x, double y, const std::u16string& strText, double dHeight,
                              int nHorzMode) const {
  m_sink.Text(x, y, strText, dHeight, 0.0, nHorzMode, kColorCell, kLayerCell);
}

void ScheduleLayout::HeaderTexts(const char16_t* const* arrLine1, const char16_t* const* arrLine2,
                                 double dBase, double dGap, double dHeight) const {
  for (int j = 0; j < ColumnCount(); ++j) {
    // A null line-2 array, or a null entry in it, gives that column a single line at dBase.
    if (!arrLine2 || !arrLine2[j]) {
      CellText(Centre(j), dBase, arrLine1[j], dHeight, HORZ_CENTRE);
      continue;
    }
    CellText(Centre(j), dBase + dGap, arrLine1[j], dHeight, HORZ_CENTRE);
    CellText(Centre(j), dBase - dGap, arrLine2[j], dHeight, HORZ_CENTRE);
  }
}

std::u16string ScheduleLayout::TitleOf(const std::vector<ScheduleRow>& rows) {
  const bool bH = !rows.empty() && !rows[0].texts[COL_DIAMETER].empty() &&
                  rows[0].texts[COL_DIAMETER][0] == u'H';
  return bH ? u"(SD40)" : u"(SD30)";
}

namespace {

// Row totals enter the group length rounded to three decimals.
constexpr double kThreeDecimals = 1000;

// y is the bottom edge of the latest band and moves down from the origin; dGroupTop is where the
// current group's label-column lines begin.
struct PassState {
  double y = 0.0;
  double dGroupTop = 0.0;
  std::u16string strGroupDiameter;
  std::u16string strLastShown;
  double dLength = 0.0;      // L: the group's row totals, each rounded to three decimals
  double dWeight = 0.0;      // W1
  double dSurcharged = 0.0;  // W2
};

void LineAcross(const ScheduleLayout& layout, double y, int nColor,
                const std::u16string& strLayer) {
  layout.Sink().Line(layout.Origin().x, y, layout.X(layout.ColumnCount()), y, nColor, strLayer);
}

// Subtotal row of the group that ended with diameter text strDiameter, in the band whose
// bottom is s.y and whose height is dBand; then the line under it and the group lines.
void CloseGroup(ScheduleLayout& layout, PassState& s, const std::u16string& strDiameter,
                double dBand, bool bLast) {
  const ScheduleSettings& st = layout.Settings();
  GroupNumbers group;
  group.dLength = s.dLength;
  group.dRate = SurchargeRateOf(strDiameter, st.nAddType, st.dPer, st.dPer2);
  group.dUnitWeight = UnitWeightOf(strDiameter);
  group.dWeight = group.dLength * group.dUnitWeight;
  // L = 10, U = 0.995 and R = 3 give W1 = 9.95 and W2 = 10.2485 kg.
  group.dSurcharged = group.dWeight * (1 + group.dRate / 100);
  layout.DrawSubtotal(s.y, group, bLast);
  LineAcross(layout, s.y, kColorGrid, kLayerGrid);
  // Inner label-column lines are drawn per group, from the group top to the top of the subtotal
  // band, because subtotal labels span those columns.
  for (int j = 1; j < layout.LabelColumns(); ++j)
    layout.Sink().Line(layout.X(j), s.dGroupTop, layout.X(j), s.y + dBand, kColorGrid, kLayerGrid);
  s.dWeight += group.dWeight;
  s.dSurcharged += group.dSurcharged;
}

}  // namespace

void RunSchedulePass(ScheduleLayout& layout, const std::vector<ScheduleRow>& rows) {
  PassState s;
  s.y = layout.Origin().y;
  s.dGroupTop = s.y;
  layout.DrawTitles(rows);

  for (size_t k = 0; k < rows.size(); ++k) {
    const ScheduleRow& row = rows[k];
    const std::u16string& strDiameter = row.texts[COL_DIAMETER];
    if (k == 0)
      LineAcross(layout, s.y, kColorFrame, kLayerFrame);
    else
      LineAcross(layout, s.y, kColorGrid, kLayerGrid);
    // Row 0 takes the header band here and an item band below the header line; every later row
    // takes one item band.
    s.y -= k == 0 ? layout.HeaderBand() : layout.ItemBand();

    if (k == 0) {
      layout.DrawHeader(s.y);
      LineAcross(layout, s.y, layout.HeaderLineColor(), layout.HeaderLineLayer());
      s.y -= layout.ItemBand();
      s.strGroupDiameter = strDiameter;
    }

    // Row 0 sets the group diameter just above, so a group can only close from row 1 on, using the
    // previous row's diameter text. The subtotal fills the item band just reserved, and the item
    // row drops by AfterSubtotalBand.
    if (strDiameter != s.strGroupDiameter) {
      CloseGroup(layout, s, rows[k - 1].texts[COL_DIAMETER], layout.ItemBand(), false);
      // The next group's label lines start below the subtotal row.
      s.dGroupTop = s.y;
      s.y -= layout.AfterSubtotalBand();
      s.dLength = 0.0;
      s.strGroupDiameter = strDiameter;
    }

    std::u16string strShown = kDittoMark;
    // Only a change from the last shown text prints the diameter; a repeat shows the ditto mark,
    // and the first row of a new group always shows it in full.
    if (strDiameter != s.strLastShown) {
      s.strLastShown = strDiameter;
      strShown = strDiameter;
    }
    const double dRowTotal =
        ReadCellNumber(row.texts[COL_LENGTH]) * ReadCellNumber(row.texts[COL_COUNT]);
    layout.DrawItem(s.y, row, strShown, dRowTotal);
    // The total is shown unrounded but added to L rounded: 1.23456 adds 1.235.
    s.dLength += std::round(dRowTotal * kThreeDecimals) / kThreeDecimals;
    layout.DrawItemNote(k, row, s.y);
  }

  LineAcross(layout, s.y, kColorGrid, kLayerGrid);
  // The last group is always closed; with no rows no header is drawn and an empty group with an
  // empty diameter text gets the subtotal.
  s.y -= layout.LastSubtotalBand();
  const std::u16string strLast = rows.empty() ? u"" : rows.back().texts[COL_DIAMETER];
  CloseGroup(layout, s, strLast, layout.LastSubtotalBand(), true);

  s.y -= layout.TotalBand();
  // Group weights are summed in kilograms and converted to tonnes only here.
  layout.DrawTotal(s.y, s.dWeight / kKilogramsPerTonne, s.dSurcharged / kKilogramsPerTonne);
  LineAcross(layout, s.y, kColorFrame, kLayerFrame);

  const double dTop = layout.Origin().y;
  layout.Sink().Line(layout.X(0), dTop, layout.X(0), s.y, kColorFrame, kLayerFrame);
  // Column lines start at LabelColumns(), since the label columns' inner lines were drawn group by
  // group in CloseGroup.
  for (int j = layout.LabelColumns(); j < layout.ColumnCount(); ++j)
    layout.Sink().Line(layout.X(j), dTop, layout.X(j), s.y, kColorGrid, kLayerGrid);
  const int n = layout.ColumnCount();
  layout.Sink().Line(layout.X(n), dTop, layout.X(n), s.y, kColorFrame, kLayerFrame);
}

void DrawScheduleTable(int nTableType, const std::vector<ScheduleRow>& rows,
                       const ScheduleSettings& settings, SchedulePoint ptOrigin,
                       ScheduleSink& sink) {
  if (nTableType == TABLE_GENERAL)
    DrawScheduleGeneralTable(rows, settings, ptOrigin, sink);
  else if (nTableType == TABLE_MAKER)
    DrawScheduleMakerTable(rows, settings, ptOrigin, sink);
  else
    DrawScheduleArchitectureTable(rows, settings, ptOrigin, sink);
}

void DrawCheckRectangles(const std::vector<SchedulePoint>& arrCorners, ScheduleSink& sink) {
  // Testing i + 1 < size avoids unsigned wrap of size - 1 on an empty list.
  for (size_t i = 0; i + 1 < arrCorners.size(); i += 2)
    sink.Rectangle(arrCorners[i].x, arrCorners[i].y, arrCorners[i + 1].x, arrCorners[i + 1].y,
                   kCheckRectangleColor, kCheckRectangleLayer);
}
