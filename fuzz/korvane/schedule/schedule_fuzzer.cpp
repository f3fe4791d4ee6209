// Feeds arbitrary rows to the three table layouts: the pass must neither crash nor lose a
// group, whatever the cell texts hold (numbers out of range, "nan", empty texts, surrogates).
//
// Input: a first byte choosing the table type (low two bits), the scale and the threshold
// index; then UTF-8 text, one row a line, cells separated by TABs (missing cells are empty).
#include <korvane_text.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/ScheduleLayout.h"

namespace {

// Counts the subtotal and total labels, and every text.
class CountingSink : public ScheduleSink {
 public:
  void Line(double, double, double, double, int, const std::u16string&) override {}
  void Text(double, double, const std::u16string& strText, double, double, int, int,
            const std::u16string&) override {
    if (strText == u"소         계" || strText == u"소   계") ++subtotals;
    if (strText == u"총         계" || strText == u"총   계") ++totals;
  }
  void Rectangle(double, double, double, double, int, const std::u16string&) override {}
  int subtotals = 0;
  int totals = 0;
};

std::vector<ScheduleRow> Rows(std::u16string_view text) {
  std::vector<ScheduleRow> rows;
  while (!text.empty()) {
    const size_t end = std::min(text.find(u'\n'), text.size());
    std::u16string_view line = text.substr(0, end);
    ScheduleRow row;
    for (int j = 0; j < 4 && !line.empty(); ++j) {
      const size_t tab = std::min(line.find(u'\t'), line.size());
      row.texts[j] = std::u16string(line.substr(0, tab));
      line.remove_prefix(std::min(tab + 1, line.size()));
    }
    rows.push_back(row);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const double kScales[] = {1.0, 50.0, 0.0, -2.5, 1e300};
  ScheduleSettings settings;
  settings.dScale = kScales[(data[0] >> 2) % 5];
  settings.nAddType = (data[0] >> 5) - 1;  // -1 to 6
  const int nType = data[0] & 3;
  const std::vector<ScheduleRow> rows = Rows(korvane::text::Utf8ToUtf16(
      std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
  if (rows.size() > 2000) return 0;

  int groups = 1;  // an empty list still has its last subtotal row
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].texts[1] != rows[i - 1].texts[1]) ++groups;
  CountingSink sink;
  DrawScheduleTable(nType, rows, settings, {0.0, 0.0}, sink);
  if (sink.subtotals != groups || sink.totals != 1) std::abort();
  return 0;
}
