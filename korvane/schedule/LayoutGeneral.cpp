// The general table: eight columns sized by the cell text height, two titles, surcharge notes
// and tonne marks.
#include <iterator>

#include "schedule/ScheduleLayout.h"
#include "schedule/ScheduleNumbers.h"
#include "schedule/UnitWeights.h"

namespace {

// Band heights in title or cell text heights; the header's is the decimal 2.666666667, not 8/3.
constexpr double kHeaderBandFactor = 2.666666667;
constexpr double kItemBandFactor = 2.4;
// Right-aligned cells end this far (x S) before their column's right edge.
constexpr double kRightGap = 2;
// The raised "T" after a weight stands this many cell text heights (x S) before the edge.
constexpr double kTonneMarkOffset = 4.5;

// Base widths of the eight columns, in cell text heights times the width ratio; the subtotal
// and total labels span the first three.
constexpr double kBaseWidths[] = {8, 8, 12, 8, 12, 10, 12, 12};
constexpr int kLabelColumns = 3;

class GeneralLayout : public ScheduleLayout {
 public:
  GeneralLayout(const ScheduleSettings& st, SchedulePoint pt, ScheduleSink& sink)
      : ScheduleLayout(st, pt, sink, {std::begin(kBaseWidths), std::end(kBaseWidths)},
                       st.dTextHeight2 * st.dWidthScale, kLabelColumns) {}

  double HeaderBand() const override {
    return kHeaderBandFactor * Settings().dTextHeight * Scale() * Settings().dRowHeight;
  }
  double ItemBand() const override {
    return kItemBandFactor * Settings().dTextHeight2 * Scale() * Settings().dRowHeight;
  }
  double AfterSubtotalBand() const override { return ItemBand(); }
  double LastSubtotalBand() const override { return ItemBand(); }
  double TotalBand() const override { return ItemBand(); }
  const std::u16string& HeaderLineLayer() const override { return kLayerFrame; }
  int HeaderLineColor() const override { return kColorFrame; }

  void DrawTitles(const std::vector<ScheduleRow>& rows) override {
    const double y = Origin().y + Settings().dWidthBottom * Scale();
    const double h = Settings().dTextHeight * Scale();
    Sink().Text(X(0), y, TitleOf(rows), h, 0.0, HORZ_LEFT, kColorTitle, u"CS-TTXS");
    Sink().Text(X(8), y, u"(전체분)", h, 0.0, HORZ_RIGHT, kColorTitle, u"CS-TTXS");
  }

  void DrawHeader(double b) override {
    static const char16_t* const kHeaders[8] = {u"번 호",    u"직 경",    u"길 이",    u"수 량",
                                                u"총 길 이", u"단위중량", u"총 중 량", u"비  고"};
    const double h = Settings().dTextHeight * Scale();
    HeaderTexts(kHeaders, nullptr, Base(b), 0.0, h);
  }

  void DrawItem(double b, const ScheduleRow& row, const std::u16string& strShown,
                double dRowTotal) override {
    const double h = CellHeight();
    const double y = Base(b);
    CellText(Centre(0), y, row.texts[COL_MARK], h, HORZ_CENTRE);
    CellText(Centre(1), y, strShown, h, HORZ_CENTRE);
    CellText(X(3) - kRightGap * Scale(), y, row.texts[COL_LENGTH], h, HORZ_RIGHT);
    CellText(X(4) - kRightGap * Scale(), y, row.texts[COL_COUNT], h, HORZ_RIGHT);
    CellText(X(5) - kRightGap * Scale(), y, FormatFixed3(dRowTotal), h, HORZ_RIGHT);
  }

  // A note is written in row 0 and wherever the diameter's first character or its rate
  // changes from the last note. An empty diameter text has the first character U+0000.
  void DrawItemNote(size_t nRow, const ScheduleRow& row, double b) override {
    const std::u16string& strDiameter = row.texts[COL_DIAMETER];
    const char16_t chLetter = strDiameter.empty() ? u'\0' : strDiameter[0];
    const ScheduleSettings& st = Settings();
    const double dRate = SurchargeRateOf(strDiameter, st.nAddType, st.dPer, st.dPer2);
    if (nRow != 0 && chLetter == m_chNoteLetter && dRate == m_dNoteRate) return;
    m_chNoteLetter = chLetter;
    m_dNoteRate = dRate;
    if (nRow == 0) CellText(Centre(5), Base(b), u"(kgf/m)", CellHeight(), HORZ_CENTRE);
    CellText(Centre(7), Base(b), FormatSurchargeNote(dRate), CellHeight(), HORZ_CENTRE);
  }

  void DrawSubtotal(double b, const GroupNumbers& group, bool bLast) override {
    const double h = CellHeight();
    const double y = Base(b);
    CellText(LabelCentre(), y, u"소         계", h, HORZ_CENTRE);
    CellText(X(5) - kRightGap * Scale(), y, FormatFixed3(group.dLength), h, HORZ_RIGHT);
    CellText(X(6) - kRightGap * Scale(), y, FormatFixed3(group.dUnitWeight), h, HORZ_RIGHT);
    Tonnes(7, b, group.dWeight / kKilogramsPerTonne);
    Tonnes(8, b, group.dSurcharged / kKilogramsPerTonne);
  }

  void DrawTotal(double b, double dWeight, double dSurcharged) override {
    CellText(LabelCentre(), Base(b), u"총         계", CellHeight(), HORZ_CENTRE);
    Tonnes(7, b, dWeight);
    Tonnes(8, b, dSurcharged);
  }

 private:
  double CellHeight() const { return Settings().dTextHeight2 * Scale(); }
  double Base(double b) const { return b + Settings().dWidthBottom * Scale(); }
  // A weight right-aligned 2 x S before the edge at X(nEdge), and its raised "T".
  void Tonnes(int nEdge, double b, double dValue) const {
    CellText(X(nEdge) - kRightGap * Scale(), Base(b), FormatFixed3(dValue), CellHeight(),
             HORZ_RIGHT);
    CellText(X(nEdge) - kTonneMarkOffset * Settings().dTextHeight2 * Scale(),
             b + (Settings().dWidthBottom + 1) * Scale(), u"T", CellHeight() / 2, HORZ_CENTRE);
  }

  char16_t m_chNoteLetter = 0;
  double m_dNoteRate = 0.0;
};

}  // namespace

void DrawScheduleGeneralTable(const std::vector<ScheduleRow>& rows,
                              const ScheduleSettings& settings, SchedulePoint ptOrigin,
                              ScheduleSink& sink) {
  GeneralLayout layout(settings, ptOrigin, sink);
  RunSchedulePass(layout, rows);
}
