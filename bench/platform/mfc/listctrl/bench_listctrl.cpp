// Cell access of the list control at 10,000 and 100,000 rows: CListCtrl::GetItemText and the
// row exchange of the sort (texts and item data), against the same work on a plain vector.
// Goal: reading a cell costs the same at any row (no growth with the row count).
#include <benchmark/benchmark.h>

#include <afxcmn.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u16string Mark(int i) {
  std::string s =
      std::string(1, char('A' + i % 3)) + std::to_string(i % 997) + "-" + std::to_string(i % 7);
  return std::u16string(s.begin(), s.end());
}

struct Filled {
  CWnd parent;
  CListCtrl list;
  std::vector<std::u16string> plain;
  explicit Filled(int rows) {
    parent.CreateEx(0, u"Static", u"", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0);
    list.Create(LVS_REPORT | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 1007);
    for (int c = 0; c < 4; ++c) list.InsertColumn(c, u"h", LVCFMT_LEFT, 100);
    for (int i = 0; i < rows; ++i) {
      plain.push_back(Mark(i));
      list.InsertItem(i, plain.back().c_str());
      list.SetItemText(i, 3, u"12");
    }
  }
};

void BM_GetItemText(benchmark::State& state) {
  Filled f(int(state.range(0)));
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> row(0, int(state.range(0)) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(f.list.GetItemText(row(rng), 0));
}
BENCHMARK(BM_GetItemText)->Arg(10000)->Arg(100000);

void BM_PlainVectorCopy(benchmark::State& state) {
  Filled f(int(state.range(0)));
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> row(0, int(state.range(0)) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(CString(f.plain[row(rng)].c_str()));
}
BENCHMARK(BM_PlainVectorCopy)->Arg(10000)->Arg(100000);

// The exchange of two rows as the sort does it: four texts each way and the item data.
void BM_SwapRows(benchmark::State& state) {
  Filled f(int(state.range(0)));
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> row(0, int(state.range(0)) - 1);
  for (auto _ : state) {
    int a = row(rng), b = row(rng);
    CString texts[4];
    for (int c = 0; c < 4; ++c) texts[c] = f.list.GetItemText(a, c);
    LVITEM ia{}, ib{};
    ia.mask = ib.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    ia.stateMask = ib.stateMask = 0xFF0F;
    ia.iItem = a;
    ib.iItem = b;
    f.list.GetItem(&ia);
    f.list.GetItem(&ib);
    for (int c = 0; c < 4; ++c) f.list.SetItemText(a, c, f.list.GetItemText(b, c));
    ib.iItem = a;
    f.list.SetItem(&ib);
    for (int c = 0; c < 4; ++c) f.list.SetItemText(b, c, texts[c]);
    ia.iItem = b;
    f.list.SetItem(&ia);
  }
}
BENCHMARK(BM_SwapRows)->Arg(10000)->Arg(100000);

}  // namespace
