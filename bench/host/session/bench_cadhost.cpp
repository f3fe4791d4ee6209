// cadhost as a whole process, as a user runs it, each figure against its twin in the same run:
//   EmptyHost   a script that only quits: peak memory (goal: below 30 MB, counter peak_MB);
//   OpenDrawing opening a drawing of 200,000 entities against ezdxf.readfile of the same file,
//               also a whole python process (goal: at least 30 times faster, counter x_ezdxf);
//   MainJob     open the drawing, recognise ALL its marks, draw the schedule, SAVEAS, against
//               opening it alone (goal: at most 3 times, counter x_open).
//   IdleAtThePromptInWindows
//               the drawing open with --gui and nobody typing: processor time as a share of a
//               core (goal: nothing to speak of, below 1%, counter cpu_share).
//   RecognizeAllInWindows
//               open the drawing and recognise ALL its marks with --gui, against the same script
//               without windows (goal: at most 2 times, counter x_script). Needs a display; the
//               program runs itself under xvfb-run when there is none.
// The drawing holds 10,000 rebar bubbles among stray circles and attribute blocks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dbsymtb.h>
#include <dxf.h>

#include "stray_drawing.h"
#include "virtual_display.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double wall = 0;
  long peakKiB = 0;
  int status = -1;
};

// Starts the command with its output thrown away; 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs the command to its end; the figures are the system's own of the child.
Run RunProcess(const std::vector<std::string>& args) {
  Run run;
  const auto t0 = std::chrono::steady_clock::now();
  if (pid_t pid = Spawn(args)) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.peakKiB = usage.ru_maxrss;
    }
  }
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return run;
}

// Processor seconds a running process has used so far (user and system), from /proc; -1 when
// it cannot be read.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // After the command's name, which may hold blanks, in parentheses: utime and stime are the
  // 12th and 13th fields.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string skipped;
  for (int i = 0; i < 11; ++i) fields >> skipped;
  long user = 0, system = 0;
  if (!(fields >> user >> system)) return -1;
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// Files live in memory where the machine has a memory file system: a save waits for the disk to
// take the file, which is the machine's time, not the program's, and varies from run to run.
fs::path TemporaryFolder() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// The files of one benchmark run, in a folder of its own.
struct Files {
  fs::path dir;
  explicit Files(const std::string& tag)
      : dir(TemporaryFolder() / ("bench_cadhost." + std::to_string(getpid()) + "." + tag)) {
    fs::create_directories(dir);
  }
  ~Files() { fs::remove_all(dir); }
  std::string Script(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string Registry() const { return (dir / "hkcu.reg").string(); }
};

// Writes the drawing to path; false (the reason on stderr) when it cannot.
bool WriteDrawing(const std::string& path) {
  auto db = dxf::newDrawing();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  {
    DrawingBuilder builder(db.get());
    BuildDrawingWithStrayCircles(builder, 200000);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  cadhost::Status written = dxf::writeFile(*db, path);
  if (written) return true;
  std::fprintf(stderr, "%s\n", written.message().c_str());
  return false;
}

// The drawing, written once per process by our writer into a folder that lasts as long.
const std::string& Drawing() {
  static const Files files("drawing");
  static const std::string path = [&] {
    const std::string p = (files.dir / "bubbles.dxf").string();
    WriteDrawing(p);
    return p;
  }();
  return path;
}

std::vector<std::string> Cadhost(const Files& files, const std::string& script,
                                 const std::string& drawing = "") {
  std::vector<std::string> args = {KORVANE_CADHOST, "--registry", files.Registry(), "--script",
                                   script};
  if (!drawing.empty()) args.push_back(drawing);
  return args;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs a and b in turn; counters: b's median seconds, and b's median over a's. Medians, since a
// machine busy with other work now and then slows one run down.
void Pair(benchmark::State& state, const std::vector<std::string>& a,
          const std::vector<std::string>& b, const char* ratio) {
  std::vector<double> wallA, wallB;
  long peakA = 0;
  for (auto _ : state) {
    const Run ra = RunProcess(a);
    const Run rb = RunProcess(b);
    if (ra.status != 0 || rb.status != 0) {
      const std::string message = "exit status " + std::to_string(ra.status) + " of " + a[0] + " " +
                                  a.back() + ", " + std::to_string(rb.status) + " of " + b[0] +
                                  " " + b.back();
      state.SkipWithError(message.c_str());
      break;
    }
    state.SetIterationTime(ra.wall);
    wallA.push_back(ra.wall);
    wallB.push_back(rb.wall);
    peakA = std::max(peakA, ra.peakKiB);
  }
  const double medianA = Median(wallA);
  state.counters["peak_MB"] = double(peakA) / 1024;
  state.counters["twin_s"] = Median(wallB);
  state.counters[ratio] = medianA > 0 ? Median(wallB) / medianA : 0;
}

// As Pair, the ratio read the other way: a's time over b's, for goals that bound a's cost.
void PairOver(benchmark::State& state, const std::vector<std::string>& a,
              const std::vector<std::string>& b, const char* ratio) {
  const std::string inverse = std::string(ratio) + "_inverse";
  Pair(state, a, b, inverse.c_str());
  const double value = state.counters[inverse];
  state.counters.erase(inverse);
  state.counters[ratio] = value > 0 ? 1 / value : 0;
}

void BM_EmptyHost(benchmark::State& state) {
  Files files("run");
  const auto args = Cadhost(files, files.Script("quit.scr", "QUIT\n"));
  long peak = 0;
  for (auto _ : state) {
    const Run run = RunProcess(args);
    if (run.status != 0) {
      state.SkipWithError("cadhost failed");
      break;
    }
    state.SetIterationTime(run.wall);
    peak = std::max(peak, run.peakKiB);
  }
  state.counters["peak_MB"] = double(peak) / 1024;
}
BENCHMARK(BM_EmptyHost)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenDrawing(benchmark::State& state) {
  Files files("run");
  const std::string& drawing = Drawing();
  const auto ours = Cadhost(files, files.Script("quit.scr", "QUIT\n"), drawing);
  const std::vector<std::string> ezdxf = {
      "/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", drawing};
  Pair(state, ours, ezdxf, "x_ezdxf");
  state.counters["file_MB"] = double(fs::file_size(drawing)) / 1e6;
}
BENCHMARK(BM_OpenDrawing)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The script's lines that load the plug-in, open its dialog and recognise every mark.
std::string RecognizeAll() {
  return std::string("APPLOAD ") + KORVANE_MODULE + "\nKORVANE\nDLG CLICK 1008\nALL\n\n";
}

void BM_MainJob(benchmark::State& state) {
  Files files("run");
  const std::string& drawing = Drawing();
  const std::string saved = (files.dir / "saved.dxf").string();
  const std::string job = files.Script(
      "job.scr",
      RecognizeAll() + "DLG COMBO 1038 0\nDLG CLICK 1011\n0,-2000\nSAVEAS " + saved + "\nQUIT\n");
  const auto open = Cadhost(files, files.Script("quit.scr", "QUIT\n"), drawing);
  PairOver(state, Cadhost(files, job, drawing), open, "x_open");
}
BENCHMARK(BM_MainJob)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RecognizeAllInWindows(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Files files("run");
  const std::string& drawing = Drawing();
  const std::string job = files.Script("job.scr", RecognizeAll() + "QUIT\n");
  std::vector<std::string> windows = Cadhost(files, job, drawing);
  windows.insert(windows.begin() + 1, "--gui");
  PairOver(state, windows, Cadhost(files, job, drawing), "x_script");
}
BENCHMARK(BM_RecognizeAllInWindows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The drawing open in the window and the host waiting for a person: after a settling time, the
// processor time it takes over a few seconds, as a share of one core (goal: nothing to speak of,
// counter cpu_share).
void BM_IdleAtThePromptInWindows(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Files files("run");
  const std::vector<std::string> args = {KORVANE_CADHOST, "--gui", "--registry", files.Registry(),
                                         Drawing()};
  constexpr auto kSettle = std::chrono::seconds(3), kWatched = std::chrono::seconds(4);
  double share = 0;
  for (auto _ : state) {
    const pid_t pid = Spawn(args);
    if (!pid) {
      state.SkipWithError("cadhost could not be started");
      break;
    }
    std::this_thread::sleep_for(kSettle);
    const double before = ProcessorSeconds(pid);
    std::this_thread::sleep_for(kWatched);
    const double after = ProcessorSeconds(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (before < 0 || after < 0) {
      state.SkipWithError("cadhost ended before it was watched");
      break;
    }
    share = std::max(share, (after - before) / std::chrono::duration<double>(kWatched).count());
  }
  state.counters["cpu_share"] = share;
}
BENCHMARK(BM_IdleAtThePromptInWindows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// `--write-drawing PATH` only writes the drawing, to look at a run by hand.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-drawing") return WriteDrawing(argv[2]) ? 0 : 1;
  // The cases with windows need a display; the others do not look at it.
  RunOnAVirtualDisplayIfNone(argc, argv, "BENCH_CADHOST_XVFB");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
