// cadhost's command line: cadhost [--gui] [--registry FILE] [--load MODULE]... [--script FILE]
// [DRAWING]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cadhost {

struct Options {
  bool gui = false;
  std::string registry;              // empty: the default file
  std::vector<std::string> modules;  // --load, in order
  std::string script;                // empty: standard input
  std::string drawing;               // empty: a new drawing
  bool help = false;
};

struct OptionsParse {
  std::optional<Options> options;
  std::string error;
};

OptionsParse parseOptions(const std::vector<std::string>& args);

// The usage text printed for --help and after a wrong option.
const char* usageText();

}  // namespace cadhost
