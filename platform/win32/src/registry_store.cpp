// Which file holds HKEY_CURRENT_USER, and the read and the locked rewrite of it.
#include "registry_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "file_update.h"
#include "korvane_registry.h"
#include "winreg.h"

namespace {

std::mutex g_pathMutex;
std::string g_path;  // empty: the default
std::atomic<bool> g_fileFailed{false};
std::atomic<long> g_parses{0};

// A registry file that could not be read or written: the message once, and the mark the host
// turns into its exit status.
void ReportFileFailure(const std::string& message) {
  g_fileFailed = true;
  korvane::files::ReportOnce(message);
}

std::string DefaultPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string config;
  if (xdg != nullptr && *xdg == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == 0) {
      const passwd* pw = getpwuid(getuid());
      home = pw != nullptr ? pw->pw_dir : ".";
    }
    config = std::string(home) + "/.config";
  }
  return config + "/cadhost/hkcu.reg";
}

std::string Located(const korvane::registry::ParseError& e, const std::string& path) {
  return "registry file " + path + ", line " + std::to_string(e.line) + ": " + e.reason +
         "; the file is left as it is: settings read as their defaults and are not saved";
}

}  // namespace

void KorvaneSetRegistryFile(const char* path) {
  std::lock_guard<std::mutex> guard(g_pathMutex);
  g_path = path != nullptr ? path : "";
}

std::string KorvaneRegistryFile() {
  std::lock_guard<std::mutex> guard(g_pathMutex);
  return g_path.empty() ? DefaultPath() : g_path;
}

bool KorvaneRegistryFileFailed() { return g_fileFailed; }

long KorvaneRegistryFileParses() { return g_parses; }

std::string KorvaneProfileFolder() {
  std::string folder = std::filesystem::path(KorvaneRegistryFile()).parent_path().string();
  return folder.empty() ? "." : folder;
}

namespace korvane::registry {

namespace {

// A user's registry always holds HKEY_CURRENT_USER\Software, so programs open it without
// creating it; a new or hand-written file gets it here.
Hive WithStandardKeys(Hive hive) {
  hive.Create({u"Software"});
  return hive;
}

// What identifies one state of the file: a rename gives a new inode, an edit in place new
// times or a new size.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The last file parsed, and what came of it (null: it could not be parsed).
struct Cache {
  std::mutex mutex;
  bool valid = false;
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const Hive> hive;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void ForgetCache() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.mutex);
  cache.valid = false;
  cache.hive.reset();
}

// Reads and parses the file; null when it cannot be read or parsed.
std::shared_ptr<const Hive> ReadHive(const std::string& path) {
  std::string bytes, error;
  switch (files::ReadWholeFile(path, bytes, &error)) {
    case files::ReadStatus::kMissing:
      return std::make_shared<const Hive>(WithStandardKeys(Hive()));
    case files::ReadStatus::kFailed:
      ReportFileFailure("registry file: " + error);
      return nullptr;
    case files::ReadStatus::kRead:
      break;
  }
  ++g_parses;
  auto parsed = Parse(bytes);
  if (auto* e = std::get_if<ParseError>(&parsed)) {
    ReportFileFailure(Located(*e, path));
    return nullptr;
  }
  return std::make_shared<const Hive>(WithStandardKeys(std::move(std::get<Hive>(parsed))));
}

// File times advance in ticks of the kernel's clock, so a file changed in place, to the same
// size, within a tick of the last change would keep its stamp. A stamp that young when it was
// taken is not trusted: the file is read again until its last change is older than this.
constexpr long long kRacyNanoseconds = 100'000'000;

bool IsSettled(const FileStamp& stamp, const timespec& now) {
  auto ns = [](const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
  return ns(now) - std::max(ns(stamp.modified), ns(stamp.changed)) > kRacyNanoseconds;
}

}  // namespace

std::shared_ptr<const Hive> Load() {
  const std::string path = KorvaneRegistryFile();
  // The stamp is taken before the read: a file that changes during the read then no longer
  // matches it, and the next Load reads again.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::optional<FileStamp> stamp = StampOf(path);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.mutex);
  if (stamp && cache.valid && cache.path == path && cache.stamp == *stamp) return cache.hive;
  std::shared_ptr<const Hive> hive = ReadHive(path);
  cache.valid = stamp.has_value() && IsSettled(*stamp, now);
  cache.path = path;
  cache.stamp = stamp.value_or(FileStamp{});
  cache.hive = hive;
  return hive;
}

LONG Update(const std::function<LONG(Hive&, bool&)>& change) {
  std::string path = KorvaneRegistryFile();
  LONG status = ERROR_SUCCESS;
  std::string error;
  bool ok = files::LockedRewrite(
      path,
      [&](const std::optional<std::string>& current) -> std::optional<std::string> {
        Hive hive = WithStandardKeys(Hive());
        if (current) {
          ++g_parses;
          auto parsed = Parse(*current);
          if (auto* e = std::get_if<ParseError>(&parsed)) {
            ReportFileFailure(Located(*e, path));
            status = ERROR_BADDB;
            return std::nullopt;
          }
          hive = WithStandardKeys(std::move(std::get<Hive>(parsed)));
        }
        bool changed = false;
        status = change(hive, changed);
        if (status != ERROR_SUCCESS || !changed) return std::nullopt;
        return Write(hive);
      },
      &error);
  // Whatever happened, the file may differ from what was parsed last.
  ForgetCache();
  if (!ok) {
    ReportFileFailure("registry file: " + error);
    return status == ERROR_SUCCESS ? ERROR_WRITE_FAULT : status;
  }
  return status;
}

}  // namespace korvane::registry
