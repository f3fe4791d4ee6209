// The README's own script, taken from README.md when the test runs and run as the README says
// on the sample drawing, prints what the README shows; the files the README links exist.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Indent(const std::string& line) {
  const size_t at = line.find_first_not_of(' ');
  return at == std::string::npos ? line.size() : at;
}

bool Blank(const std::string& line) { return Indent(line) == line.size(); }

// The first indented code block after the first line that holds `anchor`: its lines without
// their indentation, blank lines inside it kept (in a script they are Enter).
std::vector<std::string> BlockAfter(const std::vector<std::string>& readme,
                                    const std::string& anchor) {
  size_t at = 0;
  while (at < readme.size() && readme[at].find(anchor) == std::string::npos) ++at;
  if (at == readme.size()) return {};
  const size_t textIndent = Indent(readme[at]);
  // The block starts after a blank line, indented deeper than the paragraph by at least four.
  while (++at < readme.size() &&
         !(Blank(readme[at - 1]) && !Blank(readme[at]) && Indent(readme[at]) >= textIndent + 4)) {
  }
  std::vector<std::string> block;
  if (at == readme.size()) return block;
  const size_t indent = Indent(readme[at]);
  for (; at < readme.size() && (Blank(readme[at]) || Indent(readme[at]) >= indent); ++at)
    block.push_back(Blank(readme[at]) ? std::string() : readme[at].substr(indent));
  while (!block.empty() && block.back().empty()) block.pop_back();
  return block;
}

// The text between backticks that holds `part`.
std::string QuotedWith(const std::string& readme, const std::string& part) {
  const size_t at = readme.find(part);
  if (at == std::string::npos) return {};
  const size_t open = readme.rfind('`', at), close = readme.find('`', at);
  if (open == std::string::npos || close == std::string::npos) return {};
  return readme.substr(open + 1, close - open - 1);
}

const fs::path kSource = KORVANE_SOURCE_DIR;

class ReadmeScript : public ::testing::Test {
 protected:
  void SetUp() override {
    readmeText = Slurp(kSource / "README.md");
    readme = Lines(readmeText);
    ASSERT_FALSE(readme.empty());
  }
  std::string readmeText;
  std::vector<std::string> readme;
};

// The script of "Your own drawing" and the command that runs it, in a folder laid out as the
// top of the tree (the build folder and the samples, nothing else): it ends well, writes what it
// says, and prints the list and the result log the README shows, in that order.
TEST_F(ReadmeScript, RunsAsWrittenAndPrintsWhatTheReadmeShows) {
  const std::vector<std::string> script = BlockAfter(readme, "Write a script, `mine.scr`");
  ASSERT_GE(script.size(), 5u);
  EXPECT_EQ(script.back(), "QUIT");
  const std::string command = QuotedWith(readmeText, "--script mine.scr");
  ASSERT_FALSE(command.empty());
  const std::vector<std::string> shown = BlockAfter(readme, "the script prints");
  ASSERT_FALSE(shown.empty());

  const fs::path top = fs::temp_directory_path() / ("readme_script_" + std::to_string(::getpid()));
  fs::remove_all(top);
  fs::create_directories(top / "config");
  fs::create_directory_symlink(KORVANE_BINARY_DIR, top / "build");
  fs::create_directory_symlink(kSource / "samples", top / "samples");
  std::ofstream(top / "mine.scr") << [&] {
    std::string all;
    for (const std::string& line : script) all += line + "\n";
    return all;
  }();
  const std::string run = "cd '" + top.string() + "' && XDG_CONFIG_HOME='" +
                          (top / "config").string() + "' && export XDG_CONFIG_HOME && " + command +
                          " > stdout.txt 2> stderr.txt";
  const int raw = std::system(run.c_str());
  const std::string out = Slurp(top / "stdout.txt"), err = Slurp(top / "stderr.txt");
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << run << "\n" << out << err;
  EXPECT_EQ(err, "");

  const std::vector<std::string> printed = Lines(out);
  size_t at = 0;
  for (const std::string& line : shown) {
    SCOPED_TRACE(line);
    while (at < printed.size() && printed[at] != line) ++at;
    ASSERT_LT(at, printed.size()) << "not printed (in this order):\n" << out;
    ++at;
  }
  // Every file the script saves or plots is there.
  int written = 0;
  for (const std::string& line : script)
    for (const char* verb : {"SAVEAS ", "PLOT "})
      if (line.rfind(verb, 0) == 0) {
        const fs::path file = top / line.substr(std::string(verb).size());
        EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 0) << file;
        ++written;
      }
  EXPECT_EQ(written, 2);
  fs::remove_all(top);
}

// Every picture and file the README links is in the tree.
TEST_F(ReadmeScript, LinkedFilesExist) {
  int links = 0;
  // Markdown links and pictures: "](target)"; read by hand (std::regex draws a false warning
  // from GCC in the sanitizer build).
  for (size_t at = readmeText.find("]("); at != std::string::npos;
       at = readmeText.find("](", at + 2)) {
    const size_t end = readmeText.find(')', at + 2);
    if (end == std::string::npos) break;
    const std::string target = readmeText.substr(at + 2, end - at - 2);
    if (target.find("://") != std::string::npos || target.empty() || target[0] == '#') continue;
    SCOPED_TRACE(target);
    EXPECT_TRUE(fs::exists(kSource / target.substr(0, target.find('#'))));
    ++links;
  }
  EXPECT_GT(links, 0);
}

}  // namespace
