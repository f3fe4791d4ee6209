// Crossing selection of a small window over 200,000 entities of model space: microseconds from
// the spatial index, not a scan. The first query builds the index and is timed on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include <arx_db.h>
#include <dbquery.h>

namespace {

// 200,000 lines and texts on a grid 5000 by 4000 units.
AcDbDatabase* makeDrawing() {
  {
    auto* d = new AcDbDatabase;
    AcDbBlockTable* table = nullptr;
    d->getSymbolTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* ms = nullptr;
    table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    for (int i = 0; i < 200000; ++i) {
      // 500 columns and 400 rows at 10-unit spacing; for example, i = 501 lands at (10, 10).
      double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
      // Odd indices become lines and even ones texts, so each kind has 100,000 entities.
      AcDbEntity* e = i % 2 ? static_cast<AcDbEntity*>(
                                  new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 7, y + 3, 0)))
                            : new AcDbText(AcGePoint3d(x, y, 0), u"L=1250", AcDbObjectId(), 2.5, 0);
      ms->appendAcDbEntity(e);
      e->close();
    }
    ms->close();
    table->close();
    return d;
  }
}

AcDbDatabase& drawing() {
  // Built on the first call and shared by every later call in the process.
  static AcDbDatabase* db = makeDrawing();
  return *db;
}

void BM_IndexBuild200k(benchmark::State& state) {
  for (auto _ : state) {
    // Only the first query on a new drawing is timed, not the building or destruction of that
    // drawing.
    state.PauseTiming();
    std::unique_ptr<AcDbDatabase> fresh(makeDrawing());
    state.ResumeTiming();
    // A 1-by-1 window at the origin, whose query also builds the index.
    benchmark::DoNotOptimize(
        arxdb::selectInRectangle(*fresh, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), true));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IndexBuild200k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrossingSmallWindow200k(benchmark::State& state) {
  // The first query builds the index outside the loop, so the timed iterations measure lookups
  // alone.
  arxdb::selectInRectangle(drawing(), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), true);
  size_t found = 0;
  int i = 0;
  for (auto _ : state) {
    // Steps of 37 and 53 scatter the windows across the grid; for example, i = 1 gives x = 370, y
    // = 530, and a 14-unit window from (368, 528) to (382, 542).
    double x = (i * 37 % 500) * 10.0, y = (i * 53 % 400) * 10.0;
    ++i;
    found += arxdb::selectInRectangle(drawing(), AcGePoint3d(x - 2, y - 2, 0),
                                      AcGePoint3d(x + 12, y + 12, 0), true)
                 .size();
  }
  // kAvgIterations divides the total found by the iteration count.
  state.counters["found_per_query"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrossingSmallWindow200k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
