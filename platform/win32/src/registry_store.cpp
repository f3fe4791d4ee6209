// Which file holds HKEY_CURRENT_USER, and the read and the locked rewrite of it.
#include "registry_store.h"

#include <pwd.h>
#include <unistd.h>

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

}  // namespace

std::optional<Hive> Load() {
  std::string path = KorvaneRegistryFile();
  std::string bytes, error;
  switch (files::ReadWholeFile(path, bytes, &error)) {
    case files::ReadStatus::kMissing:
      return WithStandardKeys(Hive());
    case files::ReadStatus::kFailed:
      ReportFileFailure("registry file: " + error);
      return std::nullopt;
    case files::ReadStatus::kRead:
      break;
  }
  auto parsed = Parse(bytes);
  if (auto* e = std::get_if<ParseError>(&parsed)) {
    ReportFileFailure(Located(*e, path));
    return std::nullopt;
  }
  return WithStandardKeys(std::move(std::get<Hive>(parsed)));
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
  if (!ok) {
    ReportFileFailure("registry file: " + error);
    return status == ERROR_SUCCESS ? ERROR_WRITE_FAULT : status;
  }
  return status;
}

}  // namespace korvane::registry
