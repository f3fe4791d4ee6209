// cadhost as a whole process, without windows: start, a new drawing, QUIT. Reports the peak
// resident memory of the child against the goal for a host that loads no window toolkit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// A host without windows needs no toolkit: its peak stays below this.
constexpr double kGoalMegabytes = 30;

// Runs cadhost on the script; the child's peak resident set in kilobytes, or -1.
long RunCadhost(const std::string& script, const std::string& registry) {
  const std::string cadhost = std::string(KORVANE_BINARY_DIR) + "/bin/cadhost";
  const char* argv[] = {cadhost.c_str(), "--registry",   registry.c_str(),
                        "--script",      script.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, cadhost.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

void BM_EmptyHeadlessRun(benchmark::State& state) {
  char folder[] = "/tmp/bench_cadhost_XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string script = std::string(folder) + "/empty.scr";
  std::ofstream(script) << "QUIT\n";
  long peak = 0;
  for (auto _ : state) {
    const long kilobytes = RunCadhost(script, std::string(folder) + "/hkcu.reg");
    if (kilobytes < 0) {
      state.SkipWithError("cadhost failed");
      break;
    }
    peak = std::max(peak, kilobytes);
  }
  const double megabytes = double(peak) / 1024;
  state.counters["peak_MB"] = megabytes;
  state.counters["goal_MB"] = kGoalMegabytes;
  state.counters["of_goal"] = megabytes / kGoalMegabytes;
}
BENCHMARK(BM_EmptyHeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
