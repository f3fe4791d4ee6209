// The view of cadhost --gui on drawings of 50,000 and 200,000 entities (bubbles among stray
// circles and attribute blocks): one wheel step and the paint it causes, zoomed in on a block
// and two texts, zoomed into empty space, and with the whole drawing in view. The goal: a step
// zoomed in costs under 0.1 s whatever the drawing's size; its cost follows what is visible.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <arx_db.h>
#include <dxf.h>
#include <scene.h>
#include <wx_backend.h>

#include "drawing_builder.h"
#include "gui/view.h"
#include "stray_drawing.h"
#include "virtual_display.h"

namespace {

using cadhost::gui::DrawingView;

struct Viewer {
  std::unique_ptr<AcDbDatabase> db;
  wxFrame* frame = nullptr;
  DrawingView* view = nullptr;
};

// One window per drawing size, built once.
Viewer& ViewerOf(int entities) {
  static std::map<int, Viewer> viewers;
  Viewer& v = viewers[entities];
  if (v.db) return v;
  v.db = dxf::newDrawing();
  acdbHostApplicationServices()->setWorkingDatabase(v.db.get());
  {
    DrawingBuilder builder(v.db.get());
    BuildDrawingWithStrayCircles(builder, entities);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  v.frame = new wxFrame(nullptr, wxID_ANY, "bench");
  v.view = new DrawingView(
      v.frame, [](const std::string&) {}, [](wxKeyEvent&) {});
  v.frame->SetClientSize(1280, 800);
  v.frame->Show();
  v.view->SetSize(v.frame->GetClientSize());
  v.view->ShowDrawing(v.db.get());
  wxTheApp->Yield(true);
  return v;
}

void WheelSteps(benchmark::State& state, const plot::Point2& center, double pixelsPerUnit) {
  Viewer& v = ViewerOf(int(state.range(0)));
  v.view->SetView(center, pixelsPerUnit);
  const wxSize size = v.view->GetClientSize();
  int step = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(v.view);
    wheel.m_x = size.x / 2;
    wheel.m_y = size.y / 2;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelRotation = step++ % 2 ? -120 : 120;  // in and out again: the same views
    v.view->GetEventHandler()->ProcessEvent(wheel);
    v.view->Update();  // the paint the step asks for, now
  }
  // Wall seconds a step takes, paint included (the window system's share is no processor time
  // of ours).
  state.counters["step_s"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["drawn"] = double(v.view->drawnItems());
  state.counters["items"] = double(v.view->scene().items.size());
}

// The attribute block of a cell in the middle of the drawing and its two texts.
void BM_WheelStepZoomedIn(benchmark::State& state) {
  const int cells = int(state.range(0)) / 20, middle = cells / 2;
  const double cx = (middle % 200) * 100.0, cy = (middle / 200) * 100.0;
  WheelSteps(state, {cx - 30, cy + 30}, 60);
}

// Far beyond the drawing's edge: nothing to draw.
void BM_WheelStepInEmptySpace(benchmark::State& state) { WheelSteps(state, {-5000, -5000}, 60); }

// Everything in view: what a paint of the whole drawing costs, for comparison.
void BM_WheelStepWholeDrawing(benchmark::State& state) {
  Viewer& v = ViewerOf(int(state.range(0)));
  const plot::Scene& s = v.view->scene();
  WheelSteps(state, {(s.min[0] + s.max[0]) / 2, (s.min[1] + s.max[1]) / 2},
             1200 / (s.max[0] - s.min[0]));
}

BENCHMARK(BM_WheelStepZoomedIn)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStepInEmptySpace)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStepWholeDrawing)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RunOnAVirtualDisplayIfNone(argc, argv, "BENCH_VIEW_XVFB");
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_view: no display and no xvfb-run; nothing measured\n");
    return 0;
  }
  std::string why;
  if (!wxui::StartToolkit(argc, argv, why)) {
    std::fprintf(stderr, "bench_view: %s; nothing measured\n", why.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
