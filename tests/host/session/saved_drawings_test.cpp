// Every drawing that cadhost saves opens again, in cadhost and in an independent reader
// (ezdxf), also when a number typed into the plug-in, or kept in the registry, was "nan" or too
// large: the database refuses such entities, so the saved file holds only finite numbers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_cadhost.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = std::string(KORVANE_TEST_DIR) + "/../../..";

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The demo's steps: open the sample beam, recognise its marks, draw the schedule, save it.
std::vector<std::string> scheduleScript(const std::string& scale, const std::string& saved) {
  std::vector<std::string> lines = {"OPEN " + kSource + "/samples/beam-g1.dxf",
                                    "APPLOAD " + libFolder() + "/korvane.arx", "KORVANE"};
  if (!scale.empty()) lines.push_back("DLG SET 1015 " + scale);
  for (const char* l : {"DLG CLICK 1008", "ALL", "", "DLG CLICK 1033", "ALL", "",
                        "DLG COMBO 1038 0", "DLG CLICK 1011", "7500,1200"})
    lines.push_back(l);
  lines.push_back("SAVEAS " + saved);
  return lines;
}

// The number of problems ezdxf's audit finds, or its complaint when it cannot read the file.
std::string ezdxfAudit(const std::string& path) {
  std::string command =
      "/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
      "print(len(d.audit().errors))\" '" +
      path + "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// Whether a line of the file is a value such as "nan", "-inf" or "INF" (std::regex would do, but
// GCC warns falsely inside it in the sanitizer build).
bool HoldsNonFiniteLine(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find_first_not_of(' ');
    if (at != std::string::npos && line[at] == '-') ++at;
    std::string word = line.substr(std::min(at, line.size()), 3);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "nan" || word == "inf") return true;
  }
  return false;
}

}  // namespace

TEST(CadhostSavedDrawings, OpenAgainInCadhostAndEzdxf) {
  char pattern[] = "/tmp/cadhost_saved_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  // A registry that holds "nan" where the plug-in keeps its scale and text height.
  const std::string nanRegistry = dir + "/nan.reg";
  std::ofstream(nanRegistry) << "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane\\Settings]\n"
                                "\"m_dScale\"=\"nan\"\n\"m_dTextHeight\"=\"nan\"\n";
  struct Case {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> extra;
  } cases[] = {
      {"a new drawing", {"NEW", "SAVEAS " + dir + "/new.dxf"}, {}},
      {"the schedule", scheduleScript("50", dir + "/schedule.dxf"), {}},
      {"scale typed as nan", scheduleScript("nan", dir + "/typed_nan.dxf"), {}},
      {"scale typed as 1e400", scheduleScript("1e400", dir + "/typed_huge.dxf"), {}},
      {"nan in the registry",
       scheduleScript("", dir + "/registry_nan.dxf"),
       {"--registry", nanRegistry}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string saved = c.script.back().substr(7);
    CadhostRun run = runCadhost(c.script, c.extra);
    EXPECT_EQ(0, run.status) << run.err;
    ASSERT_TRUE(fs::exists(saved));
    const std::string text = readText(saved);
    EXPECT_FALSE(HoldsNonFiniteLine(text)) << "a number that is not finite was written";
    CadhostRun again = runCadhost({"OPEN " + saved, "SAVEAS " + saved + ".again.dxf"});
    EXPECT_EQ(0, again.status) << again.err;
    EXPECT_EQ(text, readText(saved + ".again.dxf")) << "read and written back unchanged";
    EXPECT_EQ("0\n", ezdxfAudit(saved));
  }
  fs::remove_all(dir);
}
