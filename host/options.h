// cadhost's command line: cadhost [--gui] [--registry FILE] [--load MODULE]... [--script FILE]
// [DRAWING], and the help that --help and the HELP command print.
#pragma once

#include <string>
#include <vector>

#include "status.h"

namespace cadhost {

struct Options {
  bool gui = false;
  std::string registry;              // empty: the default file
  std::vector<std::string> modules;  // --load, in order
  std::string script;                // empty: standard input
  std::string drawing;               // empty: a new drawing
  bool help = false;
};

// The options, or why they cannot be used.
Result<Options> parseOptions(const std::vector<std::string>& args);

// The one usage line, printed after a wrong option.
const char* usageText();
// Every host command and dialog command with one line each (HELP at the command prompt).
const char* commandHelpText();
// --help: the usage, every option, the commands, and where the registry file lives now
// (`registryFile`).
std::string helpText(const std::string& registryFile);

}  // namespace cadhost
