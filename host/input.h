// Where cadhost's lines come from: a script file or standard input, one command or answer a line.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cadhost {

// A source of UTF-8 lines without their line ends. Tracks the line number for messages.
class LineReader {
 public:
  virtual ~LineReader() = default;
  // The next line, or nullopt at the end of the input (also after a read error).
  virtual std::optional<std::string> next() = 0;
  // The name to use in messages ("script.scr", "standard input").
  virtual std::string name() const = 0;
  // Number of the line last returned by next(), 1-based; 0 before the first.
  int lineNumber() const { return line_; }
  // True when a person types the lines (a terminal): mistakes are reported, not fatal.
  virtual bool interactive() const { return false; }

 protected:
  int line_ = 0;
};

// Reads a stream (a script file or standard input). Strips a UTF-8 byte-order mark on the
// first line and a carriage return before each line end, so scripts written on Windows work.
class StreamLineReader : public LineReader {
 public:
  // Takes ownership of `file` when `owned` is set.
  StreamLineReader(std::FILE* file, std::string name, bool owned, bool interactive);
  ~StreamLineReader() override;
  static std::unique_ptr<StreamLineReader> openFile(const std::string& path, std::string& error);

  std::optional<std::string> next() override;
  std::string name() const override { return name_; }
  bool interactive() const override { return interactive_; }

 private:
  std::FILE* file_;
  std::string name_;
  bool owned_;
  bool interactive_;
};

// Lines held in memory; for tests and for answers queued by a program.
class VectorLineReader : public LineReader {
 public:
  explicit VectorLineReader(std::vector<std::string> lines, std::string name = "lines")
      : lines_(std::move(lines)), name_(std::move(name)) {}
  std::optional<std::string> next() override;
  std::string name() const override { return name_; }

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
  std::string name_;
};

}  // namespace cadhost
