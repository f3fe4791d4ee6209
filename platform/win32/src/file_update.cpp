// Locked replacement of small settings files: the file's writer under flock.
#include "file_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "korvane_files.h"

namespace korvane::files {

namespace {

// Reads errno at the moment of the call, so it has to be called straight after the failing system
// call, before anything else can change errno.
std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it when it leaves scope. Copying is deleted so the descriptor is
// closed once, and a negative value from a failed open is never closed.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A second of quiet waiting covers another process's ordinary write; longer, and the person
// at the terminal learns which file holds things up.
bool LockExclusively(int fd, const std::string& path, const std::string& lockPath,
                     std::string* error) {
  // Polls without blocking every 10 ms until the one-second deadline, then announces the wait and
  // blocks. EINTR is retried in both loops, and any other error fails with the lock file's name.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      *error = Describe("cannot lock", lockPath);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      std::fprintf(stderr, "waiting for %s: another process holds its lock %s\n", path.c_str(),
                   lockPath.c_str());
      while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
          *error = Describe("cannot lock", lockPath);
          return false;
        }
      }
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string* error) {
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return ReadStatus::kMissing;
    if (error) *error = Describe("cannot open", path);
    return ReadStatus::kFailed;
  }
  // Cleared only after a successful open, so on kMissing or a failed open the caller's bytes are
  // left untouched.
  bytes.clear();
  // Reads in 64 KiB pieces until read returns 0. error may be null, and then a failure shows only
  // in the returned status.
  char buffer[65536];
  while (true) {
    ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = Describe("cannot read", path);
      return ReadStatus::kFailed;
    }
    if (n == 0) return ReadStatus::kRead;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool LockedRewrite(
    const std::string& path,
    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& change,
    std::string* error) {
  // ec keeps create_directories from throwing; if the folder still cannot be had, the open below
  // fails and names the lock file.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // Example: "cfg/win.ini" is locked through "cfg/win.ini.lock", created with mode 0600 and left
  // in place. The replacement targets path, not this file, so the lock stays held across it.
  std::string lockPath = path + ".lock";
  Fd lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) {
    *error = Describe("cannot open the lock file", lockPath);
    return false;
  }
  if (!LockExclusively(lock.get(), path, lockPath, error)) return false;
  // The lock is released when `lock` closes, after the rename.
  std::string bytes;
  std::optional<std::string> current;
  // kMissing leaves current empty, so change sees nullopt for a file that does not exist yet,
  // which is distinct from an empty file.
  switch (ReadWholeFile(path, bytes, error)) {
    case ReadStatus::kFailed:
      return false;
    case ReadStatus::kRead:
      current = std::move(bytes);
      break;
    case ReadStatus::kMissing:
      break;
  }
  std::optional<std::string> replacement = change(current);
  // nullopt from change means there is nothing to write: the call succeeds without touching the
  // file.
  if (!replacement) return true;
  FileError failure;
  if (ReplaceFile(path, *replacement, &failure)) return true;
  *error = failure.message;
  return false;
}

// The mutex and the set are function statics shared by all threads; the set keeps every distinct
// message for the life of the process.
void ReportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(mutex);
  if (reported.insert(message).second) std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace korvane::files
