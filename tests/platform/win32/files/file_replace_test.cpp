// The one file writer against the targets a save meets: links, devices, folders, modes,
// folders that take no new file, and a write cut short by the file-size limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "korvane_files.h"

namespace fs = std::filesystem;
using korvane::files::FileError;
using korvane::files::FileReplacement;
using korvane::files::ReplaceFile;

namespace {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "korvane-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() {
    // Folders made read-only by a test must be writable again to be removed.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path_, ec))
      if (e.symlink_status(ec).type() == fs::file_type::directory) chmod(e.path().c_str(), 0700);
    chmod(path_.c_str(), 0700);
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

// Every entry of the folder and its subfolders, by name: proves no temporary file stayed.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    names.push_back(e.path().string().substr(dir.size() + 1));
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(0, lstat(path.c_str(), &st)) << path;
  return st.st_mode;
}

mode_t UsualMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// What a child process wrote to `fd` until it closed it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Runs `save` as an ordinary user and returns what it returned. Root writes whatever the mode
// bits say, so under root the scratch folder goes to "nobody" and `save` runs in a child that
// became "nobody".
std::string AsOrdinaryUser(const Scratch& dir, const std::function<std::string()>& save) {
  if (geteuid() != 0) return save();
  constexpr uid_t kNobody = 65534;
  lchown(dir.path().c_str(), kNobody, kNobody);
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    lchown(e.path().c_str(), kNobody, kNobody);
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    const std::string result = save();
    (void)!write(fds[1], result.data(), result.size());
    _exit(0);
  }
  close(fds[1]);
  std::string result = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

std::string SaveAndSay(const std::string& path) {
  FileError error;
  return ReplaceFile(path, "new text", &error) ? "saved" : error.message;
}

}  // namespace

TEST(FileReplace, TargetsThatAreWritten) {
  struct Case {
    const char* name;
    std::function<void(const Scratch&)> make;  // what lies there before the save
    std::string path;                          // what the save names
    std::string written;                       // the regular file that gets the bytes
    mode_t mode;                               // its mode afterwards (0: the usual mode)
    std::vector<std::string> entries;          // the folder afterwards
  } cases[] = {
      {"new file", [](const Scratch&) {}, "plan.dxf", "plan.dxf", 0, {"plan.dxf"}},
      {"existing file keeps 0600",
       [](const Scratch& s) { Write(s / "plan.dxf", "old", 0600); },
       "plan.dxf",
       "plan.dxf",
       0600,
       {"plan.dxf"}},
      {"existing file keeps 0640",
       [](const Scratch& s) { Write(s / "plan.dxf", "old", 0640); },
       "plan.dxf",
       "plan.dxf",
       0640,
       {"plan.dxf"}},
      {"symlink to a file in another folder",
       [](const Scratch& s) {
         fs::create_directory(s / "real");
         Write(s / "real/plan.dxf", "old", 0600);
         fs::create_symlink("real/plan.dxf", s / "link.dxf");
       },
       "link.dxf",
       "real/plan.dxf",
       0600,
       {"link.dxf", "real", "real/plan.dxf"}},
      {"symlink to a symlink",
       [](const Scratch& s) {
         Write(s / "plan.dxf", "old", 0644);
         fs::create_symlink("plan.dxf", s / "one.dxf");
         fs::create_symlink(s / "one.dxf", s / "two.dxf");
       },
       "two.dxf",
       "plan.dxf",
       0644,
       {"one.dxf", "plan.dxf", "two.dxf"}},
      {"dangling symlink",
       [](const Scratch& s) { fs::create_symlink("made.dxf", s / "link.dxf"); },
       "link.dxf",
       "made.dxf",
       0,
       {"link.dxf", "made.dxf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch dir;
    c.make(dir);
    FileError error;
    ASSERT_TRUE(ReplaceFile(dir / c.path, "new text", &error)) << error.message;
    EXPECT_EQ("new text", Read(dir / c.written));
    EXPECT_TRUE(S_ISREG(ModeOf(dir / c.written)));
    EXPECT_EQ(c.mode ? c.mode : UsualMode(), ModeOf(dir / c.written) & 07777);
    if (c.path != c.written) {
      EXPECT_TRUE(S_ISLNK(ModeOf(dir / c.path))) << "the link stays";
    }
    EXPECT_EQ(c.entries, Entries(dir.path()));
  }
}

TEST(FileReplace, TargetsThatAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const Scratch&)> make;
    std::string path;
    std::string reason;
  } cases[] = {
      {"FIFO", [](const Scratch& s) { mkfifo((s / "pipe").c_str(), 0600); }, "pipe",
       "not a regular file (a FIFO)"},
      {"directory", [](const Scratch& s) { fs::create_directory(s / "dir.dxf"); }, "dir.dxf",
       "not a regular file (a directory)"},
      {"symlink to a FIFO",
       [](const Scratch& s) {
         mkfifo((s / "pipe").c_str(), 0600);
         fs::create_symlink("pipe", s / "link.svg");
       },
       "link.svg", "not a regular file (a FIFO)"},
      {"read-only file", [](const Scratch& s) { Write(s / "plan.dxf", "old", 0444); }, "plan.dxf",
       "Permission denied"},
      {"missing folder", [](const Scratch&) {}, "none/plan.dxf", "No such file or directory"},
      {"new file in a read-only folder",
       [](const Scratch& s) {
         fs::create_directory(s / "ro");
         chmod((s / "ro").c_str(), 0555);
       },
       "ro/plan.dxf", "Permission denied"},
      {"symlink loop", [](const Scratch& s) { fs::create_symlink("loop", s / "loop"); }, "loop",
       "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch dir;
    c.make(dir);
    const std::vector<std::string> before = Entries(dir.path());
    const mode_t mode = fs::exists(fs::symlink_status(dir / c.path)) ? ModeOf(dir / c.path) : 0;
    const std::string path = dir / c.path;
    EXPECT_EQ(path + ": cannot write: " + c.reason +
                  (c.reason.rfind("not a regular", 0) == 0 ? "; it is left as it is" : ""),
              AsOrdinaryUser(dir, [&] { return SaveAndSay(path); }));
    EXPECT_EQ(before, Entries(dir.path())) << "nothing made, nothing replaced";
    if (mode) {
      EXPECT_EQ(mode, ModeOf(dir / c.path));
    }
    if (c.name == std::string("read-only file")) {
      EXPECT_EQ("old", Read(dir / c.path));
    }
  }
}

// A folder that takes no new file but holds a file the user may write: the file is written
// in place and keeps its mode.
TEST(FileReplace, WritableFileInAFolderThatTakesNoNewFile) {
  Scratch dir;
  fs::create_directory(dir / "ro");
  Write(dir / "ro/plan.dxf", "an old and longer text", 0600);
  chmod((dir / "ro").c_str(), 0555);
  const std::string path = dir / "ro/plan.dxf";
  EXPECT_EQ("in place, committed", AsOrdinaryUser(dir, [&]() -> std::string {
              FileReplacement out;
              FileError error;
              if (!out.Open(path, &error)) return error.message;
              std::string how = out.inPlace() ? "in place" : "through a temporary file";
              if (!out.Write("new", &error) || !out.Commit(&error)) return error.message;
              return how + ", committed";
            }));
  EXPECT_EQ("new", Read(dir / "ro/plan.dxf"));
  EXPECT_EQ(0600u, ModeOf(dir / "ro/plan.dxf") & 07777);
  EXPECT_EQ((std::vector<std::string>{"ro", "ro/plan.dxf"}), Entries(dir.path()));
}

TEST(FileReplace, AnAbandonedFileLeavesTheOldOne) {
  Scratch dir;
  Write(dir / "plan.dxf", "old");
  {
    FileReplacement out;
    FileError error;
    ASSERT_TRUE(out.Open(dir / "plan.dxf", &error)) << error.message;
    EXPECT_FALSE(out.inPlace());
    ASSERT_TRUE(out.Write("partial", &error));
    EXPECT_EQ("old", Read(dir / "plan.dxf")) << "untouched while written";
  }
  EXPECT_EQ("old", Read(dir / "plan.dxf"));
  EXPECT_EQ(std::vector<std::string>{"plan.dxf"}, Entries(dir.path()));
}

// Past the file-size limit the write fails with EFBIG instead of SIGXFSZ ending the process,
// the message names the file, the temporary file goes and the old file stays. The limit is set
// in a child so that the test process keeps its own.
TEST(FileReplace, AWriteCutShortByTheFileSizeLimit) {
  Scratch dir;
  Write(dir / "plan.dxf", "old");
  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    FileError error;
    const bool ok = ReplaceFile(dir / "plan.dxf", std::string(100000, 'x'), &error);
    (void)!write(pipeFds[1], error.message.data(), error.message.size());
    _exit(ok ? 2 : 0);
  }
  close(pipeFds[1]);
  const std::string message = ReadAll(pipeFds[0]);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the write must fail";
  EXPECT_EQ(dir / "plan.dxf" + ": cannot write: File too large", message);
  EXPECT_EQ("old", Read(dir / "plan.dxf"));
  EXPECT_EQ(std::vector<std::string>{"plan.dxf"}, Entries(dir.path()));
}
