// Reading and writing a drawing of 200,000 entities (about 30 MB), against ezdxf's readfile on
// the same file in the same run, with the peak memory of a read against the file's size.
//
// Goals: reading at least 30 times faster than ezdxf; peak memory of a read at most 3 times the
// file size. Counters: ezdxf_ratio (ezdxf's time / ours), peak_per_file_size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include <dbents.h>
#include <dbsymtb.h>
#include <dxf.h>

namespace {

constexpr int kEntities = 200000;

// A drawing of lines, texts, circles and closed rectangles on a grid, written by our writer.
const std::string& drawingPath() {
  static const std::string path = [] {
    auto db = dxf::newDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbBlockTable* table = nullptr;
    db->getSymbolTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* ms = nullptr;
    table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
      double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
      // Of every 20 entities: 12 lines, 5 texts, 2 circles, 1 closed rectangle.
      AcDbEntity* e;
      int kind = i % 20;
      if (kind < 12) {
        e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 7.5, y + 3.25, 0));
      } else if (kind < 17) {
        e = new AcDbText(AcGePoint3d(x, y, 0), u"A12:D13,L=1250(8EA) 철근", AcDbObjectId(), 2.5, 0);
      } else if (kind < 19) {
        e = new AcDbCircle(AcGePoint3d(x + 5, y + 5, 0), AcGeVector3d::kZAxis, 2.5);
      } else {
        auto* pl = new AcDb2dPolyline;
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {6.0, 4.0}, {0.0, 4.0}})
          pl->appendVertex(new AcDb2dVertex(AcGePoint3d(x + dx, y + dy, 0)));
        pl->makeClosed();
        e = pl;
      }
      ms->appendAcDbEntity(e);
      e->close();
    }
    ms->close();
    table->close();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    std::string p = "/tmp/bench_dxf_200k." + std::to_string(getpid()) + ".dxf";
    if (cadhost::Status s = dxf::writeFile(*db, p); !s)
      std::fprintf(stderr, "%s\n", s.message().c_str());
    return p;
  }();
  return path;
}

long peakKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The peak memory of a fresh process of this program that reads the file (or, with an empty
// path, reads nothing), so that the drawing made for the benchmark does not count.
long childPeakKiB(const std::string& path) {
  std::string cmd = "/proc/" + std::to_string(getpid()) + "/exe --peak-read '" + path + "'";
  FILE* p = popen(cmd.c_str(), "r");
  long kib = 0;
  if (p) {
    if (std::fscanf(p, "%ld", &kib) != 1) kib = 0;
    pclose(p);
  }
  return kib;
}

// Seconds ezdxf takes to read the file, timed inside python so start-up does not count.
double ezdxfSeconds(const std::string& path) {
  std::string cmd =
      "/usr/bin/python3 -c \"import time, ezdxf; t = time.perf_counter(); ezdxf.readfile('" + path +
      "'); print(time.perf_counter() - t)\"";
  FILE* p = popen(cmd.c_str(), "r");
  double s = 0;
  if (p) {
    if (std::fscanf(p, "%lf", &s) != 1) s = 0;
    pclose(p);
  }
  return s;
}

void BM_ReadDxf200k(benchmark::State& state) {
  const std::string& path = drawingPath();
  double ours = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto db = dxf::readFile(path);
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!db) state.SkipWithError(db.message().c_str());
    benchmark::DoNotOptimize(db);
  }
  size_t size = static_cast<size_t>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
  long peak = childPeakKiB(path) - childPeakKiB("");
  double ezdxf = ezdxfSeconds(path);
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["ezdxf_s"] = ezdxf;
  state.counters["ezdxf_ratio"] = ours > 0 ? ezdxf / ours : 0;
  state.counters["peak_per_file_size"] = size ? peak * 1024.0 / static_cast<double>(size) : 0;
}
BENCHMARK(BM_ReadDxf200k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDxf200k(benchmark::State& state) {
  auto read = dxf::readFile(drawingPath());
  if (!read) return state.SkipWithError(read.message().c_str());
  std::unique_ptr<AcDbDatabase> db = std::move(read).value();
  // A change forces the writer to visit every object and add a new one.
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcDbBlockTable* table = nullptr;
  db->getSymbolTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* ms = nullptr;
  table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ms->appendAcDbEntity(line);
  line->close();
  ms->close();
  table->close();
  std::string out = drawingPath() + ".out", error;
  for (auto _ : state)
    if (cadhost::Status s = dxf::writeFile(*db, out); !s) state.SkipWithError(s.message().c_str());
  std::remove(out.c_str());
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_WriteDxf200k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peak-read") {
    std::unique_ptr<AcDbDatabase> db;
    if (argv[2][0]) {
      auto read = dxf::readFile(argv[2]);
      if (read) db = std::move(read).value();
    }
    std::printf("%ld\n", peakKiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::remove(drawingPath().c_str());
  return 0;
}
