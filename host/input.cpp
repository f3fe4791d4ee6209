// Line readers for scripts, standard input and tests.
#include "input.h"

#include <cerrno>
#include <cstring>

namespace cadhost {

StreamLineReader::StreamLineReader(std::FILE* file, std::string name, bool owned, bool interactive)
    : file_(file), name_(std::move(name)), owned_(owned), interactive_(interactive) {}

StreamLineReader::~StreamLineReader() {
  if (owned_ && file_) std::fclose(file_);
}

std::unique_ptr<StreamLineReader> StreamLineReader::openFile(const std::string& path,
                                                             std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<StreamLineReader>(f, path, true, false);
}

std::optional<std::string> StreamLineReader::next() {
  if (!file_) return std::nullopt;
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line_ == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  ++line_;
  return line;
}

std::optional<std::string> VectorLineReader::next() {
  if (pos_ >= lines_.size()) return std::nullopt;
  ++line_;
  return lines_[pos_++];
}

}  // namespace cadhost
