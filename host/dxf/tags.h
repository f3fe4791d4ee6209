// Group-code/value pairs of a text DXF file, read line by line with their line numbers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// A refusal of bad input: the message names the line; the reader adds the file.
struct FormatError : std::runtime_error {
  FormatError(size_t line, const std::string& what) : std::runtime_error(what), line(line) {}
  size_t line;
};

struct Tag {
  int code = 0;
  std::string_view value;       // without the line end; surrounding spaces kept
  size_t line = 0;              // line number of the group code (1-based); the value is on the next
  const char* begin = nullptr;  // start of the group-code line
  const char* end = nullptr;    // just past the value line's end
};

// Longest line accepted; DXF strings are far shorter, so anything longer is damage.
constexpr size_t kMaxLine = 1 << 16;

// A value of the input as a message quotes it: in double quotes, control characters escaped
// (\t, \x1b), cut after `max` bytes with "...".
std::string quoted(std::string_view value, size_t max = 40);

// Comments (group 999) may stand anywhere; the host drops them on reading and never writes them
// back, so they are cut out of the text before it is read. Returns, for each comment cut, the
// line number (in the text as it is afterwards) of the line that followed it: fileLine maps a
// line of the cut text back to the line of the file. A text without comments is left alone.
std::vector<size_t> removeComments(std::string& text);
size_t fileLine(const std::vector<size_t>& removed, size_t line);

class TagReader {
 public:
  explicit TagReader(std::string_view text) : m_text(text), m_pos(0), m_line(1) {}
  // The next pair; false at the end of the text. Throws FormatError for a group code that is no
  // number, a missing value line or an over-long line.
  bool next(Tag& tag);
  // Puts the last pair back (one level).
  void unread(const Tag& tag);
  size_t line() const { return m_line; }
  const char* position() const { return m_text.data() + m_pos; }

 private:
  std::string_view readLine(size_t& lineNo);
  std::string_view m_text;
  size_t m_pos;
  size_t m_line;
  bool m_hasPushed = false;
  Tag m_pushed;
};

std::string_view trim(std::string_view s);
// Strict numbers: the whole (trimmed) value must be the number.
bool parseDouble(std::string_view s, double& out);
bool parseInt(std::string_view s, int64_t& out);
bool parseHex(std::string_view s, uint64_t& out);

}  // namespace dxf
