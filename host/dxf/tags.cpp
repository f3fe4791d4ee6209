// Reading group-code/value pairs and strict number parsing.
#include "tags.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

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

std::string quoted(std::string_view value, size_t max) {
  std::string out = "\"";
  for (size_t i = 0; i < value.size() && i < max; ++i) {
    unsigned char c = static_cast<unsigned char>(value[i]);
    if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out += value.size() > max ? "\"..." : "\"";
  return out;
}

namespace {
// The end of the line that starts at `start`, looking no further than one byte past the longest
// line accepted, so damage is found without walking a huge line.
size_t lineEnd(std::string_view text, size_t start) {
  size_t window = std::min(text.size() - start, kMaxLine + 2);
  size_t nl = text.substr(start, window).find('\n');
  if (nl != std::string_view::npos) return start + nl;
  return window == text.size() - start ? text.size() : std::string_view::npos;
}
}  // namespace

namespace {
// Whether some line that the tag pass would read as a group code says 999. Group codes stand on
// the odd lines, so a 999 on an even line is a value (a handle, a count): a drawing almost never
// holds a comment, and this look at the few lines that say 999 spares it the pass over every tag.
bool mayHaveComments(std::string_view text) {
  size_t pos = 0, counted = 0, line = 1;
  while (pos < text.size()) {
    size_t at = text.find("999", pos);
    if (at == std::string_view::npos) return false;
    size_t begin = text.rfind('\n', at);
    begin = begin == std::string_view::npos ? 0 : begin + 1;
    size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end;
    std::string_view code = text.substr(begin, end - begin);
    if (!code.empty() && code.back() == '\r') code.remove_suffix(1);
    int64_t c;
    if (parseInt(code, c) && c == 999) {
      line += static_cast<size_t>(std::count(text.data() + counted, text.data() + begin, '\n'));
      counted = begin;
      if (line % 2 == 1) return true;
    }
    pos = end;
  }
  return false;
}
}  // namespace

std::vector<size_t> removeComments(std::string& text) {
  std::vector<size_t> removed;
  if (!mayHaveComments(text)) return removed;
  std::string out;
  size_t pos = 0, kept = 0, line = 1;
  while (pos < text.size()) {
    size_t codeEnd = lineEnd(text, pos);
    if (codeEnd == std::string::npos || codeEnd == text.size()) break;
    std::string_view code(text.data() + pos, codeEnd - pos);
    if (!code.empty() && code.back() == '\r') code.remove_suffix(1);
    int64_t c;
    if (!parseInt(code, c)) break;  // the reader reports it
    size_t valueEnd = lineEnd(text, codeEnd + 1);
    if (valueEnd == std::string::npos) break;
    size_t next = valueEnd == text.size() ? valueEnd : valueEnd + 1;
    if (c == 999) {
      out.append(text, kept, pos - kept);
      kept = next;
      removed.push_back(line);
    } else {
      line += 2;
    }
    pos = next;
  }
  if (removed.empty()) return removed;
  out.append(text, kept, std::string::npos);
  text.swap(out);
  return removed;
}

size_t fileLine(const std::vector<size_t>& removed, size_t line) {
  auto before = std::upper_bound(removed.begin(), removed.end(), line) - removed.begin();
  return line + 2 * static_cast<size_t>(before);
}

namespace {
// A group code as writers put it: right-aligned digits. Anything else (a sign, a tab, a value
// past the digits a code may have) takes the general parse, which gives the same answer.
bool parseGroupCode(std::string_view s, int64_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  const size_t first = i;
  int64_t value = 0;
  for (; i < s.size() && i - first < 6 && s[i] >= '0' && s[i] <= '9'; ++i)
    value = value * 10 + (s[i] - '0');
  if (i == first || i != s.size()) return parseInt(s, out);
  out = value;
  return true;
}
}  // namespace

std::string_view TagReader::readLine(size_t& lineNo) {
  lineNo = m_line;
  size_t start = m_pos;
  size_t nl = lineEnd(m_text, m_pos);
  if (nl == std::string_view::npos)
    throw FormatError(m_line, "line longer than " + std::to_string(kMaxLine) + " characters");
  size_t stop = nl;
  if (stop - start > kMaxLine)
    throw FormatError(m_line, "line longer than " + std::to_string(kMaxLine) + " characters");
  nl = nl == m_text.size() ? std::string_view::npos : nl;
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
  size_t p = m_pos;
  while (p < m_text.size() &&
         (m_text[p] == ' ' || m_text[p] == '\t' || m_text[p] == '\r' || m_text[p] == '\n'))
    ++p;
  if (p == m_text.size()) {
    m_pos = m_text.size();
    return false;
  }
  tag.begin = m_text.data() + m_pos;
  size_t codeLine;
  std::string_view code = readLine(codeLine);
  int64_t c;
  if (!parseGroupCode(code, c) || c < -32768 || c > 32767)
    throw FormatError(codeLine, "group code is not a number: " + quoted(code));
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
