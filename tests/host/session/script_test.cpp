// Scripts as cadhost reads them: errors named by script and line, scripts that cannot be read,
// lines refused whole, a module loaded twice, and the help.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_cadhost.h"

namespace {

// Substring test, used where only part of cadhost's output matters, since its full streams also
// hold prompts and echoes.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(Scripts, ErrorsNameTheScriptAndTheLine) {
  // The last line of each script is the one that fails, so the number in the message is that
  // line's 1-based position; in the first case the empty second line still counts, which gives 3.
  struct Case {
    std::vector<std::string> script;
    std::string says;
  } cases[] = {
      {{"NEW", "", "FROB"}, "script.scr:3: Unknown command \"FROB\".\n"},
      {{"NEW", "DOC 7"}, "script.scr:2: DOC: no document \"7\" (2 open)\n"},
      {{"DLG FROB 1"}, "script.scr:1: DLG FROB 1: not a dialog command"},
      {{"NEW", "APPLOAD /nonexistent/x.arx"}, "script.scr:2: APPLOAD: cannot read module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    CadhostRun run = runCadhost(c.script);
    // Any of these errors ends a script run with exit status 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
  }
}

TEST(Scripts, StandardInputIsNamedAsACompilerNamesIt) {
  // The script reaches the host through a shell redirection, so the host reads standard input and
  // names it <stdin> in the message.
  CadhostRun run = runCadhostShell("<script.scr", {"NEW", "FROB"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "<stdin>:2: Unknown command \"FROB\".\n");
}

TEST(Scripts, AScriptThatCannotBeReadEndsTheRunWithStatusOne) {
  struct Case {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"--script .", "cadhost: --script: cannot read .: Is a directory\n"},
      {"--script missing.scr", "cadhost: --script: cannot read missing.scr: No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // No script lines are given; the arguments alone name what the host must read.
    CadhostRun run = runCadhostShell(c.arguments, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
  }
}

TEST(Scripts, AScriptThatMayNotBeReadEndsTheRunWithStatusOne) {
  // Permission bits do not stop the superuser, so the unreadable file would be read and the test
  // could not fail as meant.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // A first run leaves script.scr in lastRunFolder(); the chmod below only succeeds if the file is
  // there, and mode 0 then keeps the second run from reading it.
  CadhostRun made = runCadhostShell("--script script.scr", {"NEW"});
  ASSERT_EQ(made.status, 0);
  ASSERT_EQ(chmod((lastRunFolder() + "/script.scr").c_str(), 0), 0);
  CadhostRun run = runCadhostShell("--script " + lastRunFolder() + "/script.scr", {});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "Permission denied")) << run.err;
}

// Nothing after a refused line runs; the message quotes none of it.
TEST(Scripts, ALineTooLongOrWithANulByteIsRefusedWhole) {
  const std::string module = libFolder() + "/fixture_good.arx";
  // The first case puts a NUL byte after the module path; the second pads it with 1 << 20 =
  // 1048576 spaces, which puts it just over 1 MB. Either way, the command in the line would load
  // the module if it ran.
  struct Case {
    std::string line;
    std::string says;
  } cases[] = {
      {"APPLOAD " + module + std::string(1, '\0') + "junk",
       "script.scr:2: line refused: it holds a NUL byte\n"},
      {"APPLOAD " + module + std::string(size_t(1) << 20, ' '),
       "script.scr:2: line refused: it is longer than 1 MB\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    CadhostRun run = runCadhost({"NEW", c.line, "HELLO", "1,2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.says);
    EXPECT_FALSE(Contains(run.out, "loaded")) << run.out;
    EXPECT_FALSE(Contains(run.out, "[fixture]")) << run.out;
  }
  // A line of just 1 MB is no refusal.
  CadhostRun run = runCadhost({"NEW", "APPLOAD " + module, std::string(size_t(1) << 20, ' ')});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Scripts, EchoesOfLongAnswersAreCut) {
  // "x" repeated 5000 times is not a point, so the prompt echoes it, cut to its first 256
  // characters plus "...", and then reports the answer as invalid.
  const std::string answer(5000, 'x');
  CadhostRun run = runCadhost({"NEW", "HELLO", answer, "1,2"}, {"--load", "fixture_good.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\nWhere? " + std::string(256, 'x') + "...\nInvalid point.\n"))
      << run.out.substr(0, 400);
  EXPECT_FALSE(Contains(run.out, std::string(257, 'x')));
}

TEST(Scripts, AModuleLoadedAlreadyIsSaidSoAndTheScriptGoesOn) {
  // The module is loaded on the command line and again by APPLOAD; the second load is only
  // reported, so HELLO still runs, the status stays 0 and nothing goes to stderr.
  CadhostRun run =
      runCadhost({"APPLOAD fixture_good.arx", "HELLO", "1,2"}, {"--load", "fixture_good.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "fixture_good.arx is loaded already.\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "[fixture] hello at 1,2")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(Help, TheCommandLineAndThePromptListTheSameCommands) {
  CadhostRun help = runCadhostShell("--help", {});
  EXPECT_EQ(help.status, 0);
  // The same list is read twice: once from --help on the command line and once from HELP at the
  // prompt.
  CadhostRun prompt = runCadhost({"HELP"});
  EXPECT_EQ(prompt.status, 0) << prompt.err;
  // These are options and the registry path, which only the --help output is checked for.
  for (const char* says : {"usage: cadhost", "--gui", "--registry FILE", "--load MODULE",
                           "--script FILE", "--help", "Registry file: ", "/hkcu.reg"}) {
    SCOPED_TRACE(says);
    EXPECT_TRUE(Contains(help.out, says)) << help.out;
  }
  for (const char* says :
       {"OPEN file", "NEW", "SAVEAS file", "CLOSE", "DOC n", "APPLOAD module", "UNDO",
        "PLOT file.svg", "HELP", "QUIT", "DLG CLICK id", "DLG SET id text", "DLG CHECK id 0|1",
        "DLG COMBO id n", "DLG SELECT id row", "DLG KEY ESC|ENTER|TAB", "DLG CLOSE", "DLG ROWS id",
        "DLG TEXT id"}) {
    SCOPED_TRACE(says);
    // Each command is listed indented by two spaces in both outputs.
    EXPECT_TRUE(Contains(help.out, std::string("  ") + says)) << help.out;
    EXPECT_TRUE(Contains(prompt.out, std::string("  ") + says)) << prompt.out;
  }
  // The block from "Commands" up to the first blank line in the --help output must appear in the
  // HELP output unchanged.
  const size_t list = help.out.find("Commands");
  ASSERT_NE(list, std::string::npos);
  EXPECT_TRUE(Contains(prompt.out, help.out.substr(list, help.out.find("\n\n", list) - list)));
}

// The windows are a module beside the host's libraries; a host without it says so for --gui
// and runs without windows as before.
TEST(Windows, AHostWithoutItsWindowModuleSaysSoForGui) {
  // The host is copied into an empty bin folder beside an empty lib folder, so the window module
  // it looks for at bin/../lib/cadhost_gui.so is absent.
  char tmpl[] = "/tmp/cadhost_nogui_XXXXXX";
  const std::string folder = mkdtemp(tmpl);
  ASSERT_EQ(mkdir((folder + "/bin").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/lib").c_str(), 0755), 0);
  const std::string host = folder + "/bin/cadhost";
  ASSERT_EQ(std::system(("cp " + std::string(KORVANE_BINARY_DIR) + "/bin/cadhost " + host).c_str()),
            0);
  const std::string run = "cd " + folder + " && echo QUIT > quit.scr && " + host +
                          " --registry hkcu.reg --script quit.scr";
  // std::system returns a wait status; on POSIX an exit status of 1 shows as 1 << 8 = 256.
  EXPECT_EQ(std::system((run + " --gui 2>err.txt").c_str()), 256);
  std::ifstream in(folder + "/err.txt");
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find("cadhost: --gui: this cadhost has no window module (" + folder +
                     "/bin/../lib/cadhost_gui.so)"),
            std::string::npos)
      << err;
  // The same run without --gui exits with 0, so a missing window module only matters when windows
  // are asked for.
  EXPECT_EQ(std::system(run.c_str()), 0);
  std::system(("rm -rf " + folder).c_str());
}
