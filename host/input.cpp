// Line readers for scripts, standard input and tests.
#include "input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace cadhost {

StreamLineReader::StreamLineReader(std::FILE* file, std::string name, bool owned, bool interactive)
    : file_(file), name_(std::move(name)), owned_(owned), interactive_(interactive) {}

StreamLineReader::~StreamLineReader() {
  if (owned_ && file_) std::fclose(file_);
}

Result<std::unique_ptr<StreamLineReader>> StreamLineReader::openFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Status::Error("cannot read " + path + ": " + std::strerror(errno));
  // A folder opens for reading here, and then reads as an empty script.
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    const int why = S_ISDIR(st.st_mode) ? EISDIR : errno;
    std::fclose(f);
    return Status::Error("cannot read " + path + ": " + std::strerror(why));
  }
  return std::make_unique<StreamLineReader>(f, path, true, false);
}

std::optional<std::string> StreamLineReader::next() {
  refusal_.clear();
  if (!file_) return std::nullopt;
  std::string line;
  bool any = false;
  bool tooLong = false;
  for (int c; (c = std::fgetc(file_)) != EOF;) {
    any = true;
    if (c == '\n') break;
    // Past the limit the rest of the line is skipped, not held: one line never costs more.
    if (line.size() > kMaxLineBytes) {
      tooLong = true;
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line_ == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  ++line_;
  if (tooLong || line.size() > kMaxLineBytes) {
    refusal_ = "it is longer than " + std::to_string(kMaxLineBytes >> 20) + " MB";
    line.clear();
  }
  return line;
}

std::optional<std::string> VectorLineReader::next() {
  if (pos_ >= lines_.size()) return std::nullopt;
  ++line_;
  return lines_[pos_++];
}

}  // namespace cadhost
