// rcc: compiles a resource script (.rc, UTF-8) into a C++ source of dialog templates.
//   rcc input.rc -o output.cpp [-I dir]...
// Writes the output only when it changed, through a temporary file; exit 1 with a message
// naming the file and line on a fault.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "rc_emit.h"
#include "rc_parser.h"

int main(int argc, char** argv) {
  std::string input, output;
  std::vector<std::string> includes;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "-I" && i + 1 < argc) {
      includes.push_back(argv[++i]);
    } else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) {
      includes.push_back(arg.substr(2));
    } else if (input.empty() && arg[0] != '-') {
      input = arg;
    } else {
      std::cerr << "usage: rcc input.rc -o output.cpp [-I dir]...\n";
      return 1;
    }
  }
  if (input.empty() || output.empty()) {
    std::cerr << "usage: rcc input.rc -o output.cpp [-I dir]...\n";
    return 1;
  }
  std::string text;
  try {
    rcc::Source source(includes);
    source.Load(input);
    text = rcc::Emit(rcc::Parse(source), std::filesystem::path(input).filename().string());
  } catch (const rcc::Error& e) {
    std::cerr << "rcc: " << e.what() << "\n";
    return 1;
  }
  std::ifstream old(output, std::ios::binary);
  std::stringstream oldText;
  oldText << old.rdbuf();
  if (old && oldText.str() == text) return 0;
  const std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << "rcc: cannot write " << temp << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, output, ec);
  if (ec) {
    std::cerr << "rcc: cannot write " << output << ": " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}
