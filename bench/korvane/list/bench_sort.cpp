// The list control's natural-order quicksort against std::sort of the same texts with the
// same comparison on a plain vector. The counter "x_plain" is the ratio (goal: 3 or less).
#include <benchmark/benchmark.h>

#include <afxcmn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "list/NaturalOrder.h"
#include "list/RebarTypes.h"
#include "list/SortListCtrl.h"

namespace {

// Each byte becomes one char16_t, which is enough for the ASCII texts built here.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Rows as drawings give them: marks of a letter or two, a number and sometimes a dash part;
// the usual diameters; lengths in metres with three decimals; counts.
std::vector<std::vector<std::u16string>> Rows(size_t n) {
  static const char* const kPrefixes[] = {"A", "B", "C", "D", "F", "G", "HD", "S", "W"};
  static const char* const kDiameters[] = {"D10", "D13", "D16",  "D19",
                                           "D22", "D25", "HD13", "HD16"};
  // A fixed seed makes every run sort the same rows.
  std::mt19937 rng(20261214);
  std::vector<std::vector<std::u16string>> rows;
  rows.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Mark numbers run from 1 to 300, and about one mark in three gets a dash part from 1 to 12,
    // e.g. "HD57-4".
    std::string mark = kPrefixes[rng() % std::size(kPrefixes)] + std::to_string(rng() % 300 + 1);
    if (rng() % 3 == 0) mark += "-" + std::to_string(rng() % 12 + 1);
    char length[32];
    // Lengths run from 500 to 12,499 thousandths, printed as metres, e.g. 3250 becomes "3.250".
    std::snprintf(length, sizeof length, "%.3f", (rng() % 12000 + 500) / 1000.0);
    rows.push_back({Wide(mark), Wide(kDiameters[rng() % std::size(kDiameters)]), Wide(length),
                    Wide(std::to_string(rng() % 80 + 1))});
  }
  return rows;
}

void BM_SortRowsByColumn(benchmark::State& state) {
  const auto rows = Rows(static_cast<size_t>(state.range(0)));
  std::vector<std::u16string> marks;
  // A copy of the mark column gives std::sort exactly the texts the list sorts.
  for (const auto& row : rows) marks.push_back(row[COL_MARK]);
  CWnd parent;
  parent.CreateEx(0, u"Static", u"", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0);
  CSortListCtrl list;
  list.Create(LVS_REPORT | WS_VISIBLE, RECT{0, 0, 500, 300}, &parent, 1007);
  for (const char16_t* heading : {u"철근 ID", u"직경", u"길이", u"수량"})
    list.InsertColumn(list.GetHeaderCtrl()->GetItemCount(), heading, LVCFMT_CENTER, 100);

  using Clock = std::chrono::steady_clock;
  double listSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    // The list is refilled from the unsorted rows each round, so every sort starts from the same
    // order; the fill falls outside the timed span.
    list.DeleteAllItems();
    for (const auto& texts : rows) {
      const int row = list.InsertItem(list.GetItemCount(), texts[COL_MARK].c_str());
      for (int col = COL_DIAMETER; col <= COL_COUNT; ++col)
        list.SetItemText(row, col, texts[static_cast<size_t>(col)].c_str());
    }
    auto plain = marks;

    const auto t0 = Clock::now();
    // Only this call's time becomes the reported iteration time.
    list.SortRowsByColumn(COL_MARK, TRUE, 0, -1);
    const auto t1 = Clock::now();
    std::sort(plain.begin(), plain.end(), [](const std::u16string& a, const std::u16string& b) {
      // NaturalIsLess gives a BOOL, and std::sort needs a bool.
      return NaturalIsLess(a.c_str(), b.c_str()) != FALSE;
    });
    const auto t2 = Clock::now();

    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    listSeconds += seconds;
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    // This keeps the sorted vector from being optimised away.
    benchmark::DoNotOptimize(plain.data());
  }
  // The ratio is the sum of the list's times over the sum of the plain times; 0.6 s against 0.2 s
  // gives 3, the goal. It is 0 when no plain time was measured.
  state.counters["x_plain"] = plainSeconds > 0 ? listSeconds / plainSeconds : 0;
  state.counters["rows"] = static_cast<double>(marks.size());
  // The list is destroyed before the window that holds it.
  list.DestroyWindow();
  parent.DestroyWindow();
}
BENCHMARK(BM_SortRowsByColumn)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
