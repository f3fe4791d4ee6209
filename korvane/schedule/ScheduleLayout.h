// The schedule pass shared by the three table layouts, and the layouts' share of it.
//
// Example:
//   ScheduleRecorder rec;
//   DrawScheduleTable(TABLE_GENERAL, rows, settings, {0.0, 0.0}, rec);
//   // rec.items: the titles, header, item, subtotal and total rows and the lines, in order.
#pragma once

#include <string>
#include <vector>

#include "list/RebarTypes.h"
#include "schedule/ScheduleTypes.h"

// Texts of the tables that more than one layout uses.
inline const std::u16string kLayerFrame = u"CS-TBL2";
inline const std::u16string kLayerGrid = u"CS-TBL1";
inline const std::u16string kLayerCell = u"CS-TBTC";
inline const std::u16string kDittoMark = u"\"";

// Colour indices of the tables' entities, which an entity takes only when its layer is missing.
inline constexpr int kColorGrid = 1;   // grid lines
inline constexpr int kColorCell = 3;   // cell texts
inline constexpr int kColorFrame = 4;  // frame lines and the line under the header
inline constexpr int kColorTitle = 7;  // titles above the table

// Weights are summed in kilograms and shown in tonnes.
inline constexpr double kKilogramsPerTonne = 1000;

// The numbers of one closed group, each computed once: its length L (metres), unit weight U
// (kilograms per metre), rate R (per cent), weight L x U and surcharged weight
// L x U x (1 + R / 100), both in kilograms.
struct GroupNumbers {
  double dLength = 0.0;
  double dUnitWeight = 0.0;
  double dRate = 0.0;
  double dWeight = 0.0;
  double dSurcharged = 0.0;
};

// One layout: its columns, band heights and the texts of each row. The pass decides where
// the bands lie; a layout draws inside the band whose bottom edge it is given.
class ScheduleLayout {
 public:
  ScheduleLayout(const ScheduleSettings& settings, SchedulePoint ptOrigin, ScheduleSink& sink,
                 std::vector<double> arrBaseWidths, double dWidthFactor, int nLabelColumns);
  virtual ~ScheduleLayout() = default;

  const ScheduleSettings& Settings() const { return m_settings; }
  ScheduleSink& Sink() const { return m_sink; }
  double Scale() const { return m_settings.dScale; }
  SchedulePoint Origin() const { return m_ptOrigin; }
  int ColumnCount() const { return static_cast<int>(m_arrWidths.size()); }
  // Columns 0 to LabelColumns() - 1 hold the subtotal and total labels as one cell.
  int LabelColumns() const { return m_nLabelColumns; }
  // Left edge of column j in the drawing; X(ColumnCount()) is the table's right edge.
  double X(int j) const;
  // Width of column j in the drawing, and its centre.
  double Width(int j) const { return m_arrWidths[j] * Scale(); }
  double Centre(int j) const { return X(j) + m_arrWidths[j] * Scale() / 2; }
  // Centre of the label cell of the subtotal and total rows.
  double LabelCentre() const;

  virtual double HeaderBand() const = 0;
  virtual double ItemBand() const = 0;
  virtual double AfterSubtotalBand() const = 0;
  virtual double LastSubtotalBand() const = 0;
  virtual double TotalBand() const = 0;
  // Layer and colour index of the line under the header row.
  virtual const std::u16string& HeaderLineLayer() const = 0;
  virtual int HeaderLineColor() const = 0;

  virtual void DrawTitles(const std::vector<ScheduleRow>& rows) {}
  virtual void DrawHeader(double dBottom) = 0;
  // The item cells of one row, its row total t included.
  virtual void DrawItem(double dBottom, const ScheduleRow& row, const std::u16string& strShown,
                        double dRowTotal) = 0;
  // Called after each item row; the general layout writes its surcharge notes here.
  virtual void DrawItemNote(size_t nRow, const ScheduleRow& row, double dBottom) {}
  virtual void DrawSubtotal(double dBottom, const GroupNumbers& group, bool bLast) = 0;
  virtual void DrawTotal(double dBottom, double dWeight, double dSurcharged) = 0;

 protected:
  // A text of the table on "CS-TBTC" with colour index 3 and rotation 0.
  void CellText(double x, double y, const std::u16string& strText, double dHeight,
                int nHorzMode) const;
  // The header texts, centred in every column from left to right: line 1 at dBase, or, for
  // a column with a line 2 (non-null), line 1 at dBase + dGap and line 2 at dBase - dGap.
  void HeaderTexts(const char16_t* const* arrLine1, const char16_t* const* arrLine2, double dBase,
                   double dGap, double dHeight) const;
  // "(SD40)" when row 0's diameter begins with a capital H, else (also with no rows) "(SD30)".
  static std::u16string TitleOf(const std::vector<ScheduleRow>& rows);

 private:
  ScheduleSettings m_settings;
  SchedulePoint m_ptOrigin;
  ScheduleSink& m_sink;
  std::vector<double> m_arrWidths;  // base width x factor, before the scale
  std::vector<double> m_arrLefts;   // running sums of m_arrWidths
  int m_nLabelColumns;
};

// Horizontal modes of the texts.
enum { HORZ_LEFT = 0, HORZ_CENTRE = 1, HORZ_RIGHT = 2 };

// Runs the pass over the rows with one layout: titles, header, item rows with ditto marks and
// row totals, a subtotal row at each change of diameter text, the last subtotal row, the total
// row and the column lines.
void RunSchedulePass(ScheduleLayout& layout, const std::vector<ScheduleRow>& rows);

// Draws the table of a table type (0 general, 1 maker type, any other value architecture)
// with its top-left frame corner at ptOrigin.
void DrawScheduleTable(int nTableType, const std::vector<ScheduleRow>& rows,
                       const ScheduleSettings& settings, SchedulePoint ptOrigin,
                       ScheduleSink& sink);

// The three layouts, each run through the pass.
using ScheduleTableDrawer = void (*)(const std::vector<ScheduleRow>& rows,
                                     const ScheduleSettings& settings, SchedulePoint ptOrigin,
                                     ScheduleSink& sink);
void DrawScheduleGeneralTable(const std::vector<ScheduleRow>& rows,
                              const ScheduleSettings& settings, SchedulePoint ptOrigin,
                              ScheduleSink& sink);
void DrawScheduleMakerTable(const std::vector<ScheduleRow>& rows, const ScheduleSettings& settings,
                            SchedulePoint ptOrigin, ScheduleSink& sink);
void DrawScheduleArchitectureTable(const std::vector<ScheduleRow>& rows,
                                   const ScheduleSettings& settings, SchedulePoint ptOrigin,
                                   ScheduleSink& sink);

// The check rectangles: one for each pair of points, corners i and i + 1, on layer "0" with
// colour index 2. A last unpaired point is left out.
void DrawCheckRectangles(const std::vector<SchedulePoint>& arrCorners, ScheduleSink& sink);
