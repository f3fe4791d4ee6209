// A schedule of 10,000 rows in 500 groups drawn through the entity primitives (one lock, one
// open of the block table and of model space, one append and the closes per entity) against a
// bare append of the same entities, made the same way, into model space opened once. Both run
// the same layout, so the ratio of their per-entity costs is what the protocol costs; the goal
// is at most 2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "arxHeaders.h"
#include "arx_host.h"
#include "schedule/EntityPrimitives.h"
#include "schedule/ScheduleLayout.h"

namespace {

const char16_t* const kCodes[] = {u"D10", u"D13", u"D16", u"D19", u"D22", u"D25", u"D29",
                                  u"D32", u"D35", u"H10", u"H13", u"H16", u"H19", u"H22"};
const char16_t* const kLayers[] = {u"CS-TBL1", u"CS-TBL2", u"CS-TBTC", u"CS-TTXS", u"CX-TTXS"};

std::vector<ScheduleRow> MakeRows() {
  std::vector<ScheduleRow> rows;
  for (int g = 0; g < 500; ++g)
    for (int i = 0; i < 20; ++i) {
      const std::u16string mark = u"M" + std::u16string(1, char16_t(u'A' + i));
      rows.push_back({{mark, kCodes[g % 14], u"12.345", u"7"}});
    }
  return rows;
}

const std::vector<ScheduleRow>& Rows() {
  static const std::vector<ScheduleRow> rows = MakeRows();
  return rows;
}

// A fresh drawing with the table layers, current and working.
AcApDocument* NewDrawing() {
  arxhost::resetHost();
  arxhost::setCommandLineWriter([](std::string_view) {});
  AcApDocument* pDoc = arxhost::openDocument(new AcDbDatabase(), u"bench.dxf");
  AcDbLayerTable* pTable = nullptr;
  pDoc->database()->getSymbolTable(pTable, AcDb::kForWrite);
  for (const char16_t* name : kLayers) {
    auto* pRecord = new AcDbLayerTableRecord();
    pRecord->setName(name);
    pTable->add(pRecord);
    pRecord->close();
  }
  pTable->close();
  return pDoc;
}

// The dialog's road: every primitive locks, opens, appends and closes on its own.
class PrimitiveSink : public ScheduleSink {
 public:
  void Line(double x1, double y1, double x2, double y2, int nColor,
            const std::u16string& strLayer) override {
    CreateLineEntity(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), nColor, strLayer.c_str());
  }
  void Text(double x, double y, const std::u16string& strText, double dHeight, double dRotation,
            int nHorzMode, int nColor, const std::u16string& strLayer) override {
    CreateTextEntity(AcGePoint3d(x, y, 0), strText.c_str(), dHeight, dRotation, nHorzMode, nColor,
                     strLayer.c_str());
  }
  void Rectangle(double x1, double y1, double x2, double y2, int nColor,
                 const std::u16string& strLayer) override {
    CreateRectangleEntity(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), nColor, strLayer.c_str());
  }
};

// The same entities made the same way, appended to model space that stays open for write
// from the first entity to the last: no lock, no per-entity open.
class BareSink : public ScheduleSink {
 public:
  explicit BareSink(AcDbDatabase* pDb) {
    pDb->getSymbolTable(m_pTable, AcDb::kForRead);
    m_pTable->getAt(ACDB_MODEL_SPACE, m_pSpace, AcDb::kForWrite);
  }
  ~BareSink() override {
    m_pSpace->close();
    m_pTable->close();
  }
  void Line(double x1, double y1, double x2, double y2, int nColor,
            const std::u16string& strLayer) override {
    Append(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)), nColor, strLayer);
  }
  void Text(double x, double y, const std::u16string& strText, double dHeight, double dRotation,
            int nHorzMode, int nColor, const std::u16string& strLayer) override {
    auto* pText = new AcDbText(AcGePoint3d(x, y, 0), strText.c_str(), AcDbObjectId::kNull, dHeight,
                               dRotation);
    pText->setHorizontalMode(static_cast<AcDb::TextHorzMode>(nHorzMode));
    pText->setAlignmentPoint(AcGePoint3d(x, y, 0));
    Append(pText, nColor, strLayer);
  }
  void Rectangle(double, double, double, double, int, const std::u16string&) override {}

 private:
  void Append(AcDbEntity* pEnt, int nColor, const std::u16string& strLayer) {
    ApplyLayerAndColor(pEnt, nColor, strLayer.c_str());
    m_pSpace->appendAcDbEntity(pEnt);
    pEnt->close();
  }
  AcDbBlockTable* m_pTable = nullptr;
  AcDbBlockTableRecord* m_pSpace = nullptr;
};

std::vector<SchedulePrimitive> Recorded() {
  ScheduleRecorder rec;
  DrawScheduleTable(TABLE_GENERAL, Rows(), ScheduleSettings{}, {0, 0}, rec);
  return rec.items;
}

void SetCounters(benchmark::State& state, size_t nEntities) {
  state.counters["entities"] = double(nEntities);
  state.counters["entities/s"] =
      benchmark::Counter(double(nEntities) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["s/entity"] =
      benchmark::Counter(double(nEntities) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SchedulePrimitives(benchmark::State& state) {
  const size_t nEntities = Recorded().size();
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    PrimitiveSink sink;
    state.ResumeTiming();
    DrawScheduleTable(TABLE_GENERAL, Rows(), ScheduleSettings{}, {0, 0}, sink);
  }
  SetCounters(state, nEntities);
  arxhost::resetHost();
}
BENCHMARK(BM_SchedulePrimitives)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareAppend(benchmark::State& state) {
  const size_t nEntities = Recorded().size();
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* pDoc = NewDrawing();
    state.ResumeTiming();
    BareSink sink(pDoc->database());
    DrawScheduleTable(TABLE_GENERAL, Rows(), ScheduleSettings{}, {0, 0}, sink);
  }
  SetCounters(state, nEntities);
  arxhost::resetHost();
}
BENCHMARK(BM_BareAppend)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real time per iteration of each benchmark, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto prim = m_times.find("BM_SchedulePrimitives/real_time");
    auto bare = m_times.find("BM_BareAppend/real_time");
    if (prim == m_times.end() || bare == m_times.end() || bare->second <= 0) return;
    std::printf("per-entity cost, primitives / bare append: %.2f (goal <= 2)\n",
                prim->second / bare->second);
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
