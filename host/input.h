// Where cadhost's lines come from: a script file or standard input, one command or answer a line.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "status.h"

namespace cadhost {

// A source of UTF-8 lines without their line ends. Tracks the line number for messages.
class LineReader {
 public:
  virtual ~LineReader() = default;
  // The next line, or nullopt at the end of the input (also after a read error).
  virtual std::optional<std::string> next() = 0;
  // The next line if one is there without waiting for a person; a reader that never waits for
  // one gives next().
  virtual std::optional<std::string> poll() { return next(); }
  // The name to use in messages ("script.scr", "<stdin>").
  virtual std::string name() const = 0;
  // Number of the line last returned by next(), 1-based; 0 before the first.
  int lineNumber() const { return line_; }
  // True when a person types the lines (a terminal): mistakes are reported, not fatal.
  virtual bool interactive() const { return false; }
  // Why the line last returned was refused (it came back empty); empty when it was not.
  const std::string& refusal() const { return refusal_; }
  // A window that reads the lines also watches the commands they run. Before QUIT, CLOSE and
  // OPEN leave a drawing behind it may ask the person whether to save it: false stops the
  // command (the person cancelled, or the window runs other lines first). Scripts and the
  // terminal are never asked.
  virtual bool beforeLeavingDrawing(const std::string& command, const std::string& line) {
    return true;
  }
  // After each command line, with its name in capitals and whether it failed.
  virtual void commandDone(const std::string& command, bool failed) {}

 protected:
  int line_ = 0;
  std::string refusal_;
};

// Reads a stream (a script file or standard input). Strips a UTF-8 byte-order mark on the
// first line and a carriage return before each line end, so scripts written on Windows work.
// A line longer than kMaxLineBytes is refused without being held.
class StreamLineReader : public LineReader {
 public:
  static constexpr size_t kMaxLineBytes = size_t(1) << 20;

  // Takes ownership of `file` when `owned` is set.
  StreamLineReader(std::FILE* file, std::string name, bool owned, bool interactive);
  ~StreamLineReader() override;
  // A script file; refused with a message naming it when it is a folder or cannot be read.
  static Result<std::unique_ptr<StreamLineReader>> openFile(const std::string& path);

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
