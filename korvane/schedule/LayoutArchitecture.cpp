// The architecture table: nine columns with an empty shape column, every band 8 x row height
// x scale high, no title.
#include <iterator>

#include "schedule/BracketRateLayout.h"

namespace {

// Every band's height in row height ratios (x S).
constexpr double kBand = 8;

// Base widths of the nine columns, times the width ratio; the labels span the first five. The
// empty shape column moves every later column one to the right of the maker-type table's.
constexpr double kBaseWidths[] = {7.5, 15, 7.5, 10, 7.5, 12.5, 10, 10, 12.5};
constexpr int kLabelColumns = 5;
constexpr int kShapeColumns = 1;

class ArchitectureLayout : public BracketRateLayout {
 public:
  ArchitectureLayout(const ScheduleSettings& st, SchedulePoint pt, ScheduleSink& sink)
      : BracketRateLayout(st, pt, sink, {std::begin(kBaseWidths), std::end(kBaseWidths)},
                          kLabelColumns, kShapeColumns) {}

  double HeaderBand() const override { return Band(); }
  double ItemBand() const override { return Band(); }
  double AfterSubtotalBand() const override { return Band(); }
  double LastSubtotalBand() const override { return Band(); }
  double TotalBand() const override { return Band(); }
  const std::u16string& HeaderLineLayer() const override { return kLayerGrid; }
  int HeaderLineColor() const override { return kColorFrame; }

  // The text height enters the insertion height unscaled; the bracket follows the row height.
  void DrawHeader(double b) override {
    static const char16_t* const kLine1[9] = {u"부 호",    u"형 상",    u"철근경",
                                              u"길이(M)",  u"수량(EA)", u"총길이(M)",
                                              u"단위중량", u"총중량",   u"할 증(3%)"};
    static const char16_t* const kLine2[9] = {nullptr, nullptr,   nullptr,  nullptr, nullptr,
                                              nullptr, u"(KG/M)", u"(TON)", nullptr};
    const ScheduleSettings& st = Settings();
    const double h = st.dTextHeight * Scale();
    const double c = b + (4 - st.dTextHeight / 4) * st.dRowHeight * Scale();
    const double d = (st.dTextHeight / 4 + 0.3) * st.dRowHeight * Scale();
    HeaderTexts(kLine1, kLine2, c, d, h);
  }

 protected:
  double CellBase(double b) const override {
    return b + (4 - Settings().dTextHeight2 / 4) * Settings().dRowHeight * Scale();
  }

 private:
  double Band() const { return kBand * Settings().dRowHeight * Scale(); }
};

}  // namespace

void DrawScheduleArchitectureTable(const std::vector<ScheduleRow>& rows,
                                   const ScheduleSettings& settings, SchedulePoint ptOrigin,
                                   ScheduleSink& sink) {
  ArchitectureLayout layout(settings, ptOrigin, sink);
  RunSchedulePass(layout, rows);
}
