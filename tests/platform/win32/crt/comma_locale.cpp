// Builds de_DE.UTF-8 into a temporary folder (the machine has no locales installed) and sets it.
#include "comma_locale.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool EnterCommaLocale() {
  static const bool built = [] {
    fs::path dir = fs::temp_directory_path() / "korvane-crt-locales";
    fs::path locale = dir / "de_DE.UTF-8";
    if (!fs::exists(locale)) {
      // Tests run in parallel: build privately, then move into place; the first one wins.
      fs::path mine = dir / ("building-" + std::to_string(getpid()));
      fs::create_directories(dir);
      std::string command = "localedef -i de_DE -f UTF-8 '" + mine.string() + "' >/dev/null 2>&1";
      std::error_code ignored;
      if (std::system(command.c_str()) == 0) fs::rename(mine, locale, ignored);
      fs::remove_all(mine, ignored);
    }
    if (!fs::exists(locale)) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return true;
  }();
  return built && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
         std::string(std::localeconv()->decimal_point) == ",";
}

void LeaveCommaLocale() { std::setlocale(LC_ALL, "C"); }
