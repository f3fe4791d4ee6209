// Atomic, locked replacement of small settings files (temporary file + rename under flock).
#include "file_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace korvane::files {

namespace {

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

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

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReplaceAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::string temp = path + ".XXXXXX";
  Fd fd(mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    *error = Describe("cannot create a temporary file beside", path);
    return false;
  }
  struct stat st;
  mode_t mode = stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0600;
  if (fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), bytes) || fsync(fd.get()) != 0) {
    *error = Describe("cannot write", temp);
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    *error = Describe("cannot replace", path);
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here leaves a correct file, so it is not one.
  std::string folder = std::filesystem::path(path).parent_path().string();
  Fd dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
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
  bytes.clear();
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
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::string lockPath = path + ".lock";
  Fd lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) {
    *error = Describe("cannot open the lock file", lockPath);
    return false;
  }
  while (flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      *error = Describe("cannot lock", lockPath);
      return false;
    }
  }
  // The lock is released when `lock` closes, after the rename.
  std::string bytes;
  std::optional<std::string> current;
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
  if (!replacement) return true;
  return ReplaceAtomically(path, *replacement, error);
}

void ReportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(mutex);
  if (reported.insert(message).second) std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace korvane::files
