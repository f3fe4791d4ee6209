// The maker-type table: eight columns of fixed base widths, fixed row heights in units of the
// scale, a two-line header and one title above the right edge.
#include <iterator>

#include "schedule/BracketRateLayout.h"

namespace {

// Band heights: the header and item bands in units of the scale, the subtotal and total bands
// in cell text heights.
constexpr double kHeaderBand = 6;
constexpr double kItemBand = 3;
constexpr double kShortBandFactor = 2.4;

// Base widths of the eight columns, times the width ratio; the labels span the first two.
constexpr double kBaseWidths[] = {7.5, 7.5, 10, 7.5, 12.5, 10, 10, 12.5};
constexpr int kLabelColumns = 2;

class MakerLayout : public BracketRateLayout {
 public:
  MakerLayout(const ScheduleSettings& st, SchedulePoint pt, ScheduleSink& sink)
      : BracketRateLayout(st, pt, sink, {std::begin(kBaseWidths), std::end(kBaseWidths)},
                          kLabelColumns,
                          /*nShift=*/0) {}

  double HeaderBand() const override { return kHeaderBand * Scale(); }
  double ItemBand() const override { return kItemBand * Scale(); }
  double AfterSubtotalBand() const override { return ShortBand(); }
  double LastSubtotalBand() const override { return ShortBand(); }
  double TotalBand() const override { return ShortBand(); }
  const std::u16string& HeaderLineLayer() const override { return kLayerGrid; }
  int HeaderLineColor() const override { return kColorFrame; }

  void DrawTitles(const std::vector<ScheduleRow>& rows) override {
    Sink().Text(X(8), Origin().y + 1.5 * Scale(), TitleOf(rows), 2.5 * Scale(), 0.0, HORZ_RIGHT,
                kColorTitle, u"CX-TTXS");
  }

  // Header texts are as high as the cell texts.
  void DrawHeader(double b) override {
    static const char16_t* const kLine1[8] = {u"기 호",  u"직 경",    u"길 이",  u"개 수",
                                              u"총길이", u"단위중량", u"총중량", u"할 증"};
    static const char16_t* const kLine2[8] = {nullptr, nullptr,   u"(MM)",  nullptr,
                                              u"(M)",  u"(KG/M)", u"(TON)", u"(%,TON)"};
    const double H2 = Settings().dTextHeight2;
    const double dBase = b + (3 - H2 / 2) * Scale();
    const double d = (H2 / 2 + 0.3) * Scale();
    HeaderTexts(kLine1, kLine2, dBase, d, CellHeight());
  }

 protected:
  double CellBase(double b) const override { return b + Settings().dWidthBottom * Scale(); }

 private:
  double ShortBand() const { return kShortBandFactor * Settings().dTextHeight2 * Scale(); }
};

}  // namespace

void DrawScheduleMakerTable(const std::vector<ScheduleRow>& rows, const ScheduleSettings& settings,
                            SchedulePoint ptOrigin, ScheduleSink& sink) {
  MakerLayout layout(settings, ptOrigin, sink);
  RunSchedulePass(layout, rows);
}
