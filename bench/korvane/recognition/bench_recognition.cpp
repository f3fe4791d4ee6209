// 10,000 circle bubbles with leaders among 200,000 other entities, recognised in one pass of
// button 1008 (goal: well under a second), with the crossing windows answered by the spatial
// index and the merges by the pass's row index.
#include <benchmark/benchmark.h>
#include <korvane_registry.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "arx_host.h"
#include "drawing_builder.h"
#include "list_rows.h"
#include "plugin/KorvaneDlg.h"
#include "queued_lines.h"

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

void BM_RecognizeBubbles(benchmark::State& state) {
  // The dialog reads its settings: from a registry file of the benchmark's own.
  std::filesystem::path registry = std::filesystem::temp_directory_path() / "bench_recognition.reg";
  std::ofstream(registry, std::ios::binary)
      << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n";
  KorvaneSetRegistryFile(registry.c_str());
  arxhost::resetHost();
  arxhost::setCommandLineWriter([](std::string_view) {});
  AcApDocument* pDoc = arxhost::openDocument(new AcDbDatabase(), u"bench.dxf");
  DrawingBuilder drawing(pDoc->database());
  BuildDrawing(drawing);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CKorvaneDlg* pDlg = NewDialog();
    if (pDlg == nullptr) {
      state.SkipWithError("the main dialog could not be made");
      break;
    }
    cadhost::QueuedLines answers(std::vector<std::string>{"ALL", ""});
    arxhost::setAnswerSource(&answers);
    state.ResumeTiming();
    pDlg->OnAddObjects();
    state.PauseTiming();
    arxhost::setAnswerSource(nullptr);
    rows = pDlg->m_listRebar.GetItemCount();
    DeleteDialog(pDlg);
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["entities"] = kBubbles * (6 + kOthersPerBubble);
  arxhost::resetHost();
  arxhost::setCommandLineWriter(nullptr);
  KorvaneSetRegistryFile(nullptr);
  std::filesystem::remove(registry);
}
BENCHMARK(BM_RecognizeBubbles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
