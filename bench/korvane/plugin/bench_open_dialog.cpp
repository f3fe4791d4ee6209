// Opening the main dialog, which reads its settings from the registry, with a registry file of
// 20 MB (other programs' keys and values around ours) against one that holds our key alone.
// Goal: the large file costs at most 1 s more (counter extra_s). Counter parses: how often the
// file was parsed during the open.
#include <benchmark/benchmark.h>
#include <korvane_registry.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "plugin/KorvaneDlg.h"
#include "winreg.h"

namespace {

namespace fs = std::filesystem;

const char kOurs[] =
    "[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane\\Settings]\n"
    "\"m_dPer\"=\"3.000\"\n\"m_dPer2\"=\"6.000\"\n\"m_dRowHeight\"=\"1.000\"\n"
    "\"m_dScale\"=\"50.000\"\n\"m_dTextHeight\"=\"1.500\"\n\"m_dTextHeight2\"=\"1.250\"\n"
    "\"m_dWidthBottom\"=\"1.000\"\n\"m_dWidthScale\"=\"1.000\"\n\"m_nAddType\"=\"3\"\n"
    "\"m_nArr1\"=\"1\"\n\"m_nArr2\"=\"0\"\n\"m_nTableType\"=\"0\"\n\"m_nUpDn\"=\"2\"\n\n";

// A registry file of about `megabytes` MB as the registry writes it (keys sorted, every key on
// its own line): our key among keys of other programs, each with a few values of text.
std::string RegistryText(int megabytes) {
  std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\n";
  text += "[HKEY_CURRENT_USER\\Software\\MirelIT]\n\n";
  text += "[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane]\n\n";
  text += kOurs;
  const size_t target = size_t(megabytes) * 1000 * 1000;
  char vendor[64], program[64];
  for (int v = 0; text.size() < target; ++v) {
    std::snprintf(vendor, sizeof vendor, "[HKEY_CURRENT_USER\\Software\\Vendor%05d", v);
    text += std::string(vendor) + "]\n\n";
    for (int p = 0; p < 10 && text.size() < target; ++p) {
      std::snprintf(program, sizeof program, "\\Program%02d]\n", p);
      text += vendor + std::string(program);
      for (int o = 0; o < 8; ++o)
        text += "\"Option" + std::to_string(o) + "\"=\"C:\\\\Program Files\\\\Vendor\\\\value " +
                std::to_string(v * 80 + p * 8 + o) + " of some length\"\n";
      text += "\n";
    }
  }
  return text;
}

HKEY OpenSoftware() {
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key);
  return key;
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OpenDialog(benchmark::State& state) {
  static double smallSeconds = 0;
  const int megabytes = static_cast<int>(state.range(0));
  const fs::path path =
      fs::temp_directory_path() / ("bench_open_dialog." + std::to_string(getpid()) + ".reg");
  const std::string text = RegistryText(megabytes);
  const fs::path small = fs::path(path).concat(".small");
  std::ofstream(small, std::ios::binary) << RegistryText(0);
  double total = 0;
  long parses = 0;
  int opens = 0;
  for (auto _ : state) {
    // A file just written, as another program leaves it: nothing of it is known yet. It is left
    // to age a moment, as a file of a previous session has.
    {
      std::ofstream(fs::path(path).concat(".new"), std::ios::binary) << text;
      fs::rename(fs::path(path).concat(".new"), path);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The hive kept from the round before goes now, not inside the open.
    KorvaneSetRegistryFile(small.c_str());
    RegCloseKey(OpenSoftware());
    KorvaneSetRegistryFile(path.c_str());
    const long before = KorvaneRegistryFileParses();
    const auto t0 = std::chrono::steady_clock::now();
    CKorvaneDlg dlg;
    if (!dlg.Create(IDD_KORVANE)) {
      state.SkipWithError("the main dialog could not be made");
      break;
    }
    const double seconds = Since(t0);
    state.SetIterationTime(seconds);
    total += seconds;
    parses += KorvaneRegistryFileParses() - before;
    ++opens;
    dlg.DestroyWindow();
  }
  KorvaneSetRegistryFile(nullptr);
  fs::remove(path);
  fs::remove(fs::path(path).concat(".lock"));
  fs::remove(small);
  const double mean = opens > 0 ? total / opens : 0;
  if (megabytes == 0) smallSeconds = mean;
  state.counters["file_MB"] = double(text.size()) / 1e6;
  state.counters["parses"] = opens > 0 ? double(parses) / opens : 0;
  if (megabytes > 0) state.counters["extra_s"] = mean - smallSeconds;
}
BENCHMARK(BM_OpenDialog)
    ->Arg(0)
    ->Arg(20)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
