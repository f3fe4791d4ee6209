// 10,000 circle bubbles with leaders among 200,000 other entities, recognised in one pass of
// button 1008 (goal: well under a second), with the crossing windows answered by the spatial
// index and the merges by the pass's row index.
//
// The same pass over drawings of 20,000 to 400,000 entities where stray circles (each a line of
// the result log, and an exchange of the dialog after it) and attribute blocks lie among the
// bubbles. Goal: linear, at most x2.2 per doubling of the drawing (counter x_per_doubling,
// against the next smaller size).
#include <benchmark/benchmark.h>
#include <korvane_registry.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <time.h>

#include "arx_host.h"
#include "drawing_builder.h"
#include "list_rows.h"
#include "plugin/KorvaneDlg.h"
#include "queued_lines.h"
#include "stray_drawing.h"

namespace {

constexpr int kBubbles = 10000;
constexpr int kOthersPerBubble = 20;
constexpr double kCell = 100;

const char16_t* const kDiameters[] = {u"D10", u"D13", u"D16", u"D19", u"D22",
                                      u"D25", u"D29", u"D32", u"H13", u"H16"};

// A grid of cells, one bubble each, its other entities in the lower half of the cell where no
// search window reaches. Every mark occurs twice, so half the records merge.
void BuildDrawing(DrawingBuilder& d) {
  for (int i = 0; i < kBubbles; ++i) {
    double cx = (i % 100) * kCell, cy = (i / 100) * kCell;
    int n = i % (kBubbles / 2);
    std::u16string mark = u"A" + std::u16string(1, u'0' + n % 10) +
                          std::u16string(1, u'0' + n / 10 % 10) + u"-" +
                          std::u16string(1, u'0' + n / 100 % 10);
    std::u16string diameter = kDiameters[n / 1000 % 10];
    std::u16string length = u"L=" + std::u16string(1, u'1' + n / 100 % 9) + u",250";
    d.Bubble(cx, cy, {mark}, std::vector<std::u16string>{diameter, length, u"N=4"});
    for (int k = 0; k < kOthersPerBubble; ++k) {
      double x = cx - 45 + 4.5 * k, y = cy - 20 - (k % 5) * 5;
      if (k % 10 < 5)
        d.Line(x, y, x + 3, y - 2);
      else if (k % 10 < 9)
        d.Text(u"note", x, y);
      else
        d.MText(u"A1:D13,L=1200(2EA)", x, y);
    }
  }
}

// A main dialog as a new command opens it: empty list, empty log, no corner points.
CKorvaneDlg* NewDialog() {
  auto* pDlg = new CKorvaneDlg();
  if (!pDlg->Create(IDD_KORVANE)) {
    delete pDlg;
    return nullptr;
  }
  AddRebarColumns(pDlg->m_listRebar);
  return pDlg;
}

void DeleteDialog(CKorvaneDlg* pDlg) {
  pDlg->DestroyWindow();
  delete pDlg;
}

// The registry of the benchmark's own, the host reset, and a new drawing to fill.
struct Session {
  std::filesystem::path registry = std::filesystem::temp_directory_path() / "bench_recognition.reg";
  AcApDocument* pDoc = nullptr;
  Session() {
    std::ofstream(registry, std::ios::binary)
        << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n";
    KorvaneSetRegistryFile(registry.c_str());
    arxhost::resetHost();
    arxhost::setCommandLineWriter([](std::string_view) {});
    pDoc = arxhost::openDocument(new AcDbDatabase(), u"bench.dxf");
  }
  ~Session() {
    arxhost::resetHost();
    arxhost::setCommandLineWriter(nullptr);
    KorvaneSetRegistryFile(nullptr);
    std::filesystem::remove(registry);
  }
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Passes of button 1008 over everything, each on a new dialog, timed by hand around the pass
// alone. Returns the processor seconds of the fastest pass, which a machine busy with other work
// disturbs least; rows and log length are those of the last pass.
double RunPasses(benchmark::State& state, int& rows, int& logLength) {
  double fastest = 0;
  int passes = 0;
  for (auto _ : state) {
    CKorvaneDlg* pDlg = NewDialog();
    if (pDlg == nullptr) {
      state.SkipWithError("the main dialog could not be made");
      break;
    }
    cadhost::QueuedLines answers(std::vector<std::string>{"ALL", ""});
    arxhost::setAnswerSource(&answers);
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    pDlg->OnAddObjects();
    const double seconds = CpuSeconds() - cpu0;
    fastest = passes == 0 ? seconds : std::min(fastest, seconds);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++passes;
    arxhost::setAnswerSource(nullptr);
    rows = pDlg->m_listRebar.GetItemCount();
    logLength = pDlg->m_strResult.GetLength();
    DeleteDialog(pDlg);
  }
  return fastest;
}

void BM_RecognizeBubbles(benchmark::State& state) {
  Session session;
  DrawingBuilder drawing(session.pDoc->database());
  BuildDrawing(drawing);
  int rows = 0, logLength = 0;
  RunPasses(state, rows, logLength);
  state.counters["rows"] = rows;
  state.counters["entities"] = kBubbles * (6 + kOthersPerBubble);
}
BENCHMARK(BM_RecognizeBubbles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_RecognizeWithStrayCircles(benchmark::State& state) {
  static std::map<int, double> secondsBySize;  // the sizes run so far in this process
  const int entities = static_cast<int>(state.range(0));
  Session session;
  DrawingBuilder drawing(session.pDoc->database());
  BuildDrawingWithStrayCircles(drawing, entities);
  int rows = 0, logLength = 0;
  const double seconds = RunPasses(state, rows, logLength);
  state.counters["entities"] = entities;
  state.counters["rows"] = rows;
  state.counters["log_units"] = logLength;
  // The growth of the processor time from the next smaller size, brought to one doubling:
  // t'/t = (n'/n)^k gives 2^k per doubling.
  auto smaller = secondsBySize.lower_bound(entities);
  if (smaller != secondsBySize.begin() && seconds > 0) {
    --smaller;
    const double doublings = std::log2(double(entities) / smaller->first);
    state.counters["x_per_doubling"] = std::pow(seconds / smaller->second, 1 / doublings);
  }
  secondsBySize[entities] = seconds;
}
BENCHMARK(BM_RecognizeWithStrayCircles)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
