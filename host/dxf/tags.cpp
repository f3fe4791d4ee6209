// Reading group-code/value pairs and strict number parsing.
#include "tags.h"

#include <charconv>

namespace dxf {

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool parseDouble(std::string_view s, double& out) {
  s = trim(s);
  if (s.empty()) return false;
  if (s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseInt(std::string_view s, int64_t& out) {
  s = trim(s);
  if (s.empty()) return false;
  if (s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseHex(std::string_view s, uint64_t& out) {
  s = trim(s);
  if (s.empty() || s.size() > 16) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string_view TagReader::readLine(size_t& lineNo) {
  lineNo = m_line;
  size_t start = m_pos;
  size_t nl = m_text.find('\n', m_pos);
  size_t stop = nl == std::string_view::npos ? m_text.size() : nl;
  if (stop - start > kMaxLine)
    throw FormatError(m_line, "line longer than " + std::to_string(kMaxLine) + " characters");
  m_pos = nl == std::string_view::npos ? m_text.size() : nl + 1;
  ++m_line;
  std::string_view line = m_text.substr(start, stop - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool TagReader::next(Tag& tag) {
  if (m_hasPushed) {
    tag = m_pushed;
    m_hasPushed = false;
    return true;
  }
  if (m_pos >= m_text.size()) return false;
  // Only trailing white space may stand where a group code is due.
  if (m_text.find_first_not_of(" \t\r\n", m_pos) == std::string_view::npos) {
    m_pos = m_text.size();
    return false;
  }
  tag.begin = m_text.data() + m_pos;
  size_t codeLine;
  std::string_view code = readLine(codeLine);
  int64_t c;
  if (!parseInt(code, c) || c < -32768 || c > 32767)
    throw FormatError(codeLine,
                      "group code is not a number: \"" + std::string(code.substr(0, 40)) + "\"");
  if (m_pos >= m_text.size())
    throw FormatError(codeLine,
                      "group code " + std::to_string(c) + " has no value (the file ends)");
  size_t valueLine;
  tag.value = readLine(valueLine);
  tag.code = static_cast<int>(c);
  tag.line = codeLine;
  tag.end = m_text.data() + m_pos;
  return true;
}

void TagReader::unread(const Tag& tag) {
  m_pushed = tag;
  m_hasPushed = true;
}

}  // namespace dxf
