// SAVEAS and PLOT through the real binary against hostile targets: a failed save says which
// file and why, the old file stays and the exit status is 1.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_cadhost.h"

namespace fs = std::filesystem;

namespace {

std::string scratch() {
  char pattern[] = "/tmp/cadhost_save_XXXXXX";
  return mkdtemp(pattern);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t entriesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CadhostSaveTargets, WhatIsNoRegularFileIsRefused) {
  const std::string dir = scratch(), fifo = dir + "/pipe", folder = dir + "/folder";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  fs::create_directory(folder);
  struct Case {
    const char* command;
    std::string path, kind;
  } cases[] = {{"SAVEAS", fifo, "a FIFO"},
               {"PLOT", fifo, "a FIFO"},
               {"SAVEAS", folder, "a directory"},
               {"PLOT", folder, "a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.path);
    CadhostRun run = runCadhost({"NEW", std::string(c.command) + " " + c.path});
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(has(run.err, std::string(c.command) + ": " + c.path +
                                 ": cannot write: not a regular file (" + c.kind + ")"))
        << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(0u, entriesIn(folder));
    EXPECT_EQ(2u, entriesIn(dir));
  }
  fs::remove_all(dir);
}

TEST(CadhostSaveTargets, ASymlinkIsFollowedAndStaysALink) {
  const std::string dir = scratch();
  fs::create_directory(dir + "/real");
  std::ofstream(dir + "/real/plan.dxf") << "old";
  chmod((dir + "/real/plan.dxf").c_str(), 0600);
  fs::create_symlink("real/plan.dxf", dir + "/plan.dxf");
  CadhostRun run = runCadhost({"NEW", "SAVEAS " + dir + "/plan.dxf"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(fs::is_symlink(dir + "/plan.dxf"));
  EXPECT_TRUE(has(readText(dir + "/real/plan.dxf"), "SECTION"));
  EXPECT_EQ(fs::perms(0600), fs::status(dir + "/real/plan.dxf").permissions());
  EXPECT_EQ(1u, entriesIn(dir + "/real"));
  fs::remove_all(dir);
}

// The file-size limit cuts the save short: cadhost ignores SIGXFSZ, so the write fails with a
// message instead of the process dying, and the old drawing stays whole. The limit is set in a
// child, which runs cadhost and hands back what it said.
TEST(CadhostSaveTargets, AWriteCutShortByTheFileSizeLimit) {
  const std::string dir = scratch(), path = dir + "/plan.dxf";
  std::ofstream(path) << "old";
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    rlimit small{2048, 2048};
    setrlimit(RLIMIT_FSIZE, &small);
    CadhostRun run = runCadhost({"NEW", "SAVEAS " + path});
    std::string said = std::to_string(run.status) + "\n" + run.err;
    (void)!write(fds[1], said.data(), said.size());
    _exit(0);
  }
  close(fds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(has(said, "1\n")) << said;
  EXPECT_TRUE(has(said, "SAVEAS: " + path + ": cannot write: File too large")) << said;
  EXPECT_EQ("old", readText(path));
  EXPECT_EQ(1u, entriesIn(dir));
  fs::remove_all(dir);
}
