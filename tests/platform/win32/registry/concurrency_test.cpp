// Two processes writing the registry file at once lose nothing, and readers only ever see a
// whole file: the old one or the new one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "registry_fixture.h"

namespace {

// Writes by each process; names carry three digits, so this must stay below 1000.
constexpr int kWrites = 200;
const WCHAR* const kSettings = u"software\\MirelIT\\Korvane\\Settings";

// Runs body in a child process that starts when the returned pipe's write end is closed.
pid_t ForkWaitingChild(int startPipe[2], const std::function<int()>& body) {
  // read returns 0 only when every write end of the pipe is closed; the child closes its own copy
  // first, so it waits on the parent alone.
  pid_t pid = fork();
  if (pid == 0) {
    close(startPipe[1]);
    char c;
    while (read(startPipe[0], &c, 1) > 0) {
    }
    // _exit ends the child without running the exit handlers it inherited from the test process.
    _exit(body());
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal maps to 128 plus the signal number, so it never reads as success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// "a007": the prefix and three digits.
std::u16string NameOf(char16_t prefix, int i) {
  // Prefix 'a' and i 7 give 'a','0','0','7'; i 199 gives "a199".
  return {prefix, static_cast<char16_t>(u'0' + i / 100), static_cast<char16_t>(u'0' + i / 10 % 10),
          static_cast<char16_t>(u'0' + i % 10)};
}

int WriteMany(char16_t prefix) {
  for (int i = 0; i < kWrites; ++i) {
    HKEY key = nullptr;
    // Each write opens, sets and closes the key, so the two processes take turns on the file once
    // per value.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettings, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return 1;
    std::u16string name = NameOf(prefix, i);
    std::vector<BYTE> bytes = SzBytes(name);
    LONG status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, bytes.data(),
                                 static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return 2;
  }
  return 0;
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  // Both children are forked while the parent still holds the write end, so neither starts until
  // the parent closes it.
  pid_t a = ForkWaitingChild(start, [] { return WriteMany(u'a'); });
  pid_t b = ForkWaitingChild(start, [] { return WriteMany(u'b'); });
  close(start[0]);
  close(start[1]);  // both go
  EXPECT_EQ(ExitCode(a), 0);
  EXPECT_EQ(ExitCode(b), 0);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key), ERROR_SUCCESS);
  int found = 0;
  for (char16_t prefix : {u'a', u'b'}) {
    for (int i = 0; i < kWrites; ++i) {
      std::u16string name = NameOf(prefix, i);
      DWORD size = 0;
      // A value counts only if it exists and its size is the name's units plus a terminator, two
      // bytes each: 4 + 1 units give 10 bytes.
      if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
          size == (name.size() + 1) * 2)
        ++found;
    }
  }
  RegCloseKey(key);
  EXPECT_EQ(found, 2 * kWrites);
  // After all writes only the file and its lock file remain; any other entry is a leftover.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_TRUE(entry.path().filename() == "hkcu.reg" || entry.path().filename() == "hkcu.reg.lock")
        << "left behind: " << entry.path();
}

TEST_F(RegistryTest, ReadersSeeTheOldFileOrTheNewOneNeverAPart) {
  HKEY key = CreateKey(kSettings);
  // A 20000-byte value makes each file write long, which gives readers time to catch a
  // part-written file.
  std::vector<BYTE> big(20000, 0x5a);
  ASSERT_EQ(RegSetValueExW(key, u"big", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);

  // A reader that opened the file before a write keeps reading the old file whole.
  std::ifstream before(path_, std::ios::binary);
  std::string old = FileBytes();
  key = CreateKey(kSettings);
  ASSERT_EQ(RegSetValueExW(key, u"other", 0, REG_BINARY, big.data(), 10), ERROR_SUCCESS);
  RegCloseKey(key);
  // The stream opened before the write still yields the old bytes exactly, while a fresh read sees
  // the change.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), old);
  EXPECT_NE(FileBytes(), old);

  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t writer = ForkWaitingChild(start, [&] {
    for (int i = 0; i < kWrites; ++i) {
      HKEY k = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_WRITE, &k) != ERROR_SUCCESS) return 1;
      // The length varies with i % 7, so successive files differ in size and a mix of two files is
      // easier to catch.
      std::vector<BYTE> data(20000 + i % 7, static_cast<BYTE>(i));
      LONG status =
          RegSetValueExW(k, u"big", 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
      RegCloseKey(k);
      if (status != ERROR_SUCCESS) return 2;
    }
    return 0;
  });
  close(start[0]);
  close(start[1]);
  int partial = 0, reads = 0;
  // The reader polls while the writer runs, capped at 100000 reads so the loop ends even if the
  // writer hangs.
  while (waitpid(writer, nullptr, WNOHANG) == 0 && reads < 100000) {
    std::string bytes = FileBytes();
    ++reads;
    // A whole file starts with the header line and ends in a blank line; any read that does not is
    // counted as partial.
    if (bytes.rfind("Windows Registry Editor Version 5.00\n", 0) != 0 || bytes.size() < 2 ||
        bytes.substr(bytes.size() - 2) != "\n\n")
      ++partial;
  }
  int code = 0;
  waitpid(writer, &code, 0);
  EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 0);
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"big", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // The last write has i = 199, and 199 % 7 = 3, so the final size is 20003.
  EXPECT_EQ(size, 20000u + (kWrites - 1) % 7);
  RegCloseKey(key);
}

}  // namespace

// A process that holds the registry file's lock stalls a write; past a second of waiting the
// person at the terminal learns which file it waits for, once, and the write then goes through.
TEST_F(RegistryTest, AWriteThatWaitsForAnotherProcessSaysWhichFile) {
  struct Case {
    const char* name;
    // How long the holder keeps the lock: 200 ms stays under the one-second wait, 1500 ms goes
    // past it.
    int holdMilliseconds;
    bool announced;
  } cases[] = {{"a short hold passes quietly", 200, false},
               {"a long hold is announced", 1500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const std::string lockPath = path_ + ".lock";
    pid_t holder = fork();
    if (holder == 0) {
      close(locked[0]);
      int fd = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
      // An exclusive flock on the lock file, the one the registry write has to wait for.
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      // Closing the write end gives the parent EOF, which tells it the lock is taken.
      close(locked[1]);  // the lock is held now
      usleep(c.holdMilliseconds * 1000);
      _exit(0);
    }
    close(locked[1]);
    char byte;
    // The write below starts only after EOF, so the lock is surely held when it begins.
    while (read(locked[0], &byte, 1) > 0) {
    }
    close(locked[0]);
    // Standard error is captured around the write so the announcement can be compared.
    testing::internal::CaptureStderr();
    HKEY key = CreateKey(kSettings);
    LONG status = SetSz(key, u"waited", u"yes");
    RegCloseKey(key);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ExitCode(holder), 0);
    EXPECT_EQ(status, ERROR_SUCCESS);
    const std::string message =
        "waiting for " + path_ + ": another process holds its lock " + lockPath + "\n";
    // The whole capture must equal one message line, so a repeated announcement fails as well.
    EXPECT_EQ(c.announced ? message : "", said);
  }
}
