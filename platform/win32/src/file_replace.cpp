// Replacing a file through a temporary file beside it, by the save rules in korvane_files.h.
#include "korvane_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace korvane::files {

namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path after following symlinks in its last part; the file need not exist. Links inside
// the folders are left to the kernel: the rename happens in the folder they lead to anyway.
bool FollowLinks(std::string path, std::string& out, int& code) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = path;
      return true;
    }
    char buffer[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0 || n == static_cast<ssize_t>(sizeof buffer)) {
      code = n < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    std::string link(buffer, static_cast<size_t>(n));
    path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  code = ELOOP;
  return false;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Past the file-size limit the kernel sends SIGXFSZ, whose default ends the process before the
// write can report EFBIG and the temporary file can go. A handler someone installed stays.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction old;
    if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
      signal(SIGXFSZ, SIG_IGN);
  });
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Fail(int code, FileError* error, const std::string& reason) {
  Abandon();
  if (error) {
    error->code = code;
    error->message = path_ + ": cannot write: " + (reason.empty() ? std::strerror(code) : reason);
  }
  return false;
}

bool FileReplacement::Open(const std::string& path, FileError* error) {
  Abandon();
  IgnoreFileSizeSignal();
  path_ = path;
  int code = 0;
  if (path.empty()) return Fail(ENOENT, error);
  if (!FollowLinks(path, target_, code)) return Fail(code, error);

  struct stat st;
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(errno, error);
  if (exists && !S_ISREG(st.st_mode)) {
    return Fail(
        S_ISDIR(st.st_mode) ? EISDIR : EINVAL, error,
        std::string("not a regular file (") + KindOf(st.st_mode) + "); it is left as it is");
  }
  // Opening the file itself asks the kernel whether this process may write it (mode bits,
  // ACLs, read-only mounts); the descriptor serves the in-place write below.
  int existing = -1;
  if (exists) {
    existing = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (existing < 0) return Fail(errno, error);
  }

  // The name stays short of NAME_MAX whatever the target's length.
  std::string temp = DirectoryOf(target_) + "/." + NameOf(target_).substr(0, 200) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    code = errno;
    if (existing >= 0 && (code == EACCES || code == EPERM)) {
      // The folder takes no new file but the file may be written: write it in place, as the
      // platform's create-or-truncate open does. This path cannot keep the old content when
      // the write fails midway.
      if (ftruncate(existing, 0) != 0) {
        code = errno;
        close(existing);
        return Fail(code, error);
      }
      fd_ = existing;
      return true;
    }
    if (existing >= 0) close(existing);
    return Fail(code, error);
  }
  if (existing >= 0) close(existing);
  fd_ = fd;
  temp_ = temp;
  if (exists) {
    // The owner first: changing it may clear set-id bits that the mode then restores.
    // Only a privileged process may give a file away; the mode is kept either way.
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
        fchown(fd_, st.st_uid, st.st_gid) != 0)
      errno = 0;
    if (fchmod(fd_, st.st_mode & 07777) != 0) return Fail(errno, error);
  } else if (fchmod(fd_, NewFileMode()) != 0) {
    return Fail(errno, error);
  }
  return true;
}

bool FileReplacement::Write(std::string_view bytes, FileError* error) {
  if (fd_ < 0) return Fail(EBADF, error);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : EIO, error);
    done += static_cast<size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(FileError* error) {
  if (fd_ < 0) return Fail(EBADF, error);
  // The new content must be on disk before it takes the old file's place.
  if (fsync(fd_) != 0) return Fail(errno, error);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return Fail(errno, error);
  if (temp_.empty()) return true;
  if (rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno, error);
  temp_.clear();
  // Make the rename itself durable; a failure here leaves a correct file, so it is not one.
  const int dir = open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, FileError* error) {
  FileReplacement out;
  return out.Open(path, error) && out.Write(bytes, error) && out.Commit(error);
}

}  // namespace korvane::files
