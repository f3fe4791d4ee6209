// Deleting and moving the selected rows of a 100,000-row list through the dialog's commands,
// against the same work without the command: filling the list and selecting every other row.
// Goal: the command at most doubles that work (counter x_without: with the command / without).
#include <benchmark/benchmark.h>
#include <korvane_registry.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "list_rows.h"
#include "plugin/KorvaneDlg.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The dialog reads its settings: from a registry file of the benchmark's own.
struct Registry {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_editing.reg";
  Registry() {
    std::ofstream(path, std::ios::binary)
        << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n";
    KorvaneSetRegistryFile(path.c_str());
  }
  ~Registry() {
    KorvaneSetRegistryFile(nullptr);
    std::filesystem::remove(path);
  }
};

// Fills the list with rows of four texts and selects every other row between the first and the
// last (so that neither move stops at an end).
void FillAndSelect(CListCtrl& list, int rows) {
  for (int i = 0; i < rows; ++i) {
    const std::string mark = "A" + std::to_string(i % 997) + "-" + std::to_string(i % 7);
    const int row = list.InsertItem(i, CString(mark.c_str()));
    list.SetItemText(row, 1, u"D13");
    list.SetItemText(row, 2, u"1.250");
    list.SetItemText(row, 3, u"12");
  }
  for (int i = 1; i < rows - 1; i += 2) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void RunCommand(benchmark::State& state, void (CKorvaneDlg::*command)()) {
  Registry registry;
  const int rows = static_cast<int>(state.range(0));
  double without = 0, with = 0;
  int left = 0;
  for (auto _ : state) {
    CKorvaneDlg dlg;
    if (!dlg.Create(IDD_KORVANE)) {
      state.SkipWithError("the main dialog could not be made");
      break;
    }
    AddRebarColumns(dlg.m_listRebar);
    const auto t0 = Clock::now();
    FillAndSelect(dlg.m_listRebar, rows);
    const double filled = Since(t0);
    const auto t1 = Clock::now();
    (dlg.*command)();
    left = dlg.m_listRebar.GetItemCount();
    // Reading a row after the command counts with it: whatever it left for later is done.
    benchmark::DoNotOptimize(dlg.m_listRebar.GetItemText(left / 2, 0));
    const double commanded = Since(t1);
    state.SetIterationTime(commanded);
    without += filled;
    with += filled + commanded;
    dlg.DestroyWindow();
  }
  state.counters["rows"] = rows;
  state.counters["rows_left"] = left;
  state.counters["x_without"] = without > 0 ? with / without : 0;
}

void BM_DeleteSelected(benchmark::State& state) {
  RunCommand(state, &CKorvaneDlg::OnDeleteSelected);
}
void BM_MoveUp(benchmark::State& state) { RunCommand(state, &CKorvaneDlg::OnMoveUp); }
void BM_MoveDown(benchmark::State& state) { RunCommand(state, &CKorvaneDlg::OnMoveDown); }

BENCHMARK(BM_DeleteSelected)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveUp)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveDown)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
