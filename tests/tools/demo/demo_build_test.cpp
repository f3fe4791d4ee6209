// What `make demo` builds on a clean clone: the targets it names, configured in a fresh build
// folder, need cadhost, the plug-in and their libraries (and the resource compiler they are
// built with), never a test, benchmark or fuzz program. Ninja answers from the dependency graph
// without building anything, so the check is quick and does not depend on what was built.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KORVANE_SOURCE_DIR;

struct ShellRun {
  int status = -1;
  std::string out;
};

// Runs a shell command; its standard output, and its standard error after it.
ShellRun Shell(const std::string& command) {
  const fs::path out = fs::path(KORVANE_BINARY_DIR) / ("demo_build_" + std::to_string(getpid()));
  const int raw = std::system((command + " > '" + out.string() + "' 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(out);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DemoBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v ninja").status != 0)
      GTEST_SKIP() << "ninja is missing (tools/setup installs ninja-build)";
    fresh = fs::path(KORVANE_BINARY_DIR) / ("demo-build-check-" + std::to_string(getpid()));
    fs::remove_all(fresh);
    const ShellRun configure = Shell("cmake -S '" + kSource.string() + "' -B '" + fresh.string() +
                                     "' -G Ninja -DCMAKE_BUILD_TYPE=Release");
    ASSERT_EQ(configure.status, 0) << configure.out;
  }
  void TearDown() override {
    if (!fresh.empty()) fs::remove_all(fresh);
  }

  // The targets the Makefile's demo builds, from what make would run (-n runs nothing).
  std::vector<std::string> DemoTargets() {
    const ShellRun dry = Shell("make -s --no-print-directory -n -C '" + kSource.string() +
                               "' demo BUILD='" + fresh.string() + "'");
    EXPECT_EQ(dry.status, 0) << dry.out;
    std::vector<std::string> targets;
    for (const std::string& line : Lines(dry.out)) {
      if (line.find("cmake --build") == std::string::npos) continue;
      EXPECT_NE(line.find("--target"), std::string::npos) << "the demo builds everything: " << line;
      const std::vector<std::string> words = Words(line);
      for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == "--target")
          for (size_t j = i + 1; j < words.size() && words[j][0] != '-'; ++j)
            targets.push_back(words[j]);
    }
    return targets;
  }

  // Every file the targets need, as Ninja lists them (sources, objects, programs, libraries).
  std::vector<std::string> Inputs(const std::vector<std::string>& targets) {
    std::string command = "ninja -C '" + fresh.string() + "' -t inputs";
    for (const std::string& t : targets) command += " " + t;
    const ShellRun inputs = Shell(command);
    EXPECT_EQ(inputs.status, 0) << inputs.out;
    return Lines(inputs.out);
  }

  static bool IsTestInput(const std::string& path) {
    for (const char* part : {"/tests/", "/bench/", "/fuzz/", "gtest", "gmock", "benchmark"})
      if (path.find(part) != std::string::npos) return true;
    return path.rfind("tests/", 0) == 0 || path.rfind("bench/", 0) == 0 ||
           path.rfind("fuzz/", 0) == 0;
  }

  fs::path fresh;
};

TEST_F(DemoBuild, BuildsTheHostAndThePlugInAndNoTestProgram) {
  const std::vector<std::string> targets = DemoTargets();
  ASSERT_FALSE(targets.empty());
  const std::vector<std::string> inputs = Inputs(targets);
  ASSERT_FALSE(inputs.empty());
  bool module = false;
  for (const std::string& path : inputs) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(IsTestInput(path));
    // The only program built on the way is the resource compiler the plug-in needs.
    if (path.rfind("bin/", 0) == 0) {
      EXPECT_EQ(path, "bin/rcc");
    }
    module = module || path.find("korvane/plugin/") != std::string::npos;
  }
  EXPECT_TRUE(module);
  for (const char* wanted : {"cadhost", "korvane"}) {
    SCOPED_TRACE(wanted);
    EXPECT_NE(std::find(targets.begin(), targets.end(), wanted), targets.end());
  }
}

// The check can see test programs: the whole build needs them.
TEST_F(DemoBuild, TheWholeBuildHasTestPrograms) {
  size_t tests = 0;
  for (const std::string& path : Inputs({"all"})) tests += IsTestInput(path) ? 1 : 0;
  EXPECT_GT(tests, 10u);
}

}  // namespace
