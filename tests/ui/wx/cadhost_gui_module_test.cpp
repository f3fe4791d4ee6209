// cadhost --gui as a person starts it: the host opens its window module, runs a script in the
// window, and a schedule comes out as it does without windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CadhostGuiModule, RunsTheSampleScriptInTheWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  char tmpl[] = "/tmp/cadhost_gui_XXXXXX";
  const std::string folder = mkdtemp(tmpl);
  const std::string bin = KORVANE_BINARY_DIR;
  {
    std::ofstream script(folder + "/run.scr");
    std::ifstream demo(std::string(KORVANE_SOURCE_DIR) + "/samples/demo.scr");
    for (std::string line; std::getline(demo, line);) {
      if (line.rfind("APPLOAD ", 0) == 0) line = "APPLOAD " + bin + "/lib/korvane.arx";
      if (line.rfind("SAVEAS ", 0) == 0) line = "SAVEAS " + folder + "/drawn.dxf";
      if (line.rfind("PLOT ", 0) == 0) continue;
      script << line << "\n";
    }
  }
  // Under the sanitizers the leak checker's tracer crashes at the child's exit once the toolkit
  // came in by dlopen and ran a dialog; the window code's leaks are checked in the tests that
  // link it.
  const std::string command = "cd " + std::string(KORVANE_SOURCE_DIR) +
                              " && CADHOST_WEB=off ASAN_OPTIONS=detect_leaks=0 " + bin +
                              "/bin/cadhost --gui --registry " + folder + "/hkcu.reg --script " +
                              folder + "/run.scr >" + folder + "/out.txt 2>" + folder + "/err.txt";
  EXPECT_EQ(std::system(command.c_str()), 0) << Slurp(folder + "/err.txt");
  // The schedule drawn into it makes the saved drawing larger than the sample.
  EXPECT_GT(Slurp(folder + "/drawn.dxf").size(),
            Slurp(std::string(KORVANE_SOURCE_DIR) + "/samples/beam-g1.dxf").size());
  EXPECT_NE(Slurp(folder + "/out.txt").find("입력할 포인터 선택"), std::string::npos);
  std::system(("rm -rf " + folder).c_str());
}
