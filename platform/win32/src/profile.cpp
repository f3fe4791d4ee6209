// GetPrivateProfileStringW and WritePrivateProfileStringW over UTF-8 INI files, edited line by
// line so that every line the call does not concern is kept as it was.
#include <optional>
#include <string>
#include <vector>

#include "codepage_internal.h"
#include "file_update.h"
#include "korvane_registry.h"
#include "registry_hive.h"
#include "wcrt.h"
#include "winreg.h"

namespace {

using korvane::text::internal::DecodeUtf8;
using korvane::text::internal::EncodeUtf8;

// One line of the file. text is the line without its line end and is written back unchanged for
// any line a write does not concern; section and key are parsed from the trimmed text.
struct Line {
  std::u16string text;
  std::optional<std::u16string> section;  // for a [section] line: its name
  std::optional<std::u16string> key;      // for a key=value line: the key
  std::u16string value;
};

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && iswspace16(s[b])) ++b;
  while (e > b && iswspace16(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

bool SameName(const std::u16string& a, std::u16string_view b) {
  return korvane::registry::Fold(a) == korvane::registry::Fold(b);
}

// A UTF-8 BOM is dropped, and *crlf becomes true when any "\r\n" occurs. A final "\n" adds no
// empty line: "a\n" gives one line.
std::vector<Line> ParseIni(const std::string& bytes, bool* crlf) {
  std::u16string text =
      DecodeUtf8(bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes, nullptr);
  std::vector<Line> lines;
  size_t start = 0;
  if (crlf) *crlf = text.find(u"\r\n") != std::u16string::npos;
  while (start < text.size()) {
    size_t nl = text.find(u'\n', start);
    Line line;
    line.text = text.substr(start, nl == std::u16string::npos ? std::u16string::npos : nl - start);
    if (!line.text.empty() && line.text.back() == u'\r') line.text.pop_back();
    std::u16string t = Trim(line.text);
    // "[ Foo ]x" names section "Foo"; without "]" the rest of the line is the name. Lines starting
    // with ";" and lines without "=" are neither section nor key.
    if (!t.empty() && t[0] == u'[') {
      size_t close = t.find(u']');
      line.section = Trim(std::u16string_view(t).substr(
          1, close == std::u16string::npos ? std::u16string::npos : close - 1));
    } else if (!t.empty() && t[0] != u';') {
      size_t eq = t.find(u'=');
      if (eq != std::u16string::npos) {
        line.key = Trim(std::u16string_view(t).substr(0, eq));
        line.value = Trim(std::u16string_view(t).substr(eq + 1));
      }
    }
    lines.push_back(std::move(line));
    if (nl == std::u16string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// A null file name means "win.ini". A name holding "/" is used as given, and any other is taken
// inside KorvaneProfileFolder().
std::string ResolvePath(LPCWSTR fileName) {
  std::string name = EncodeUtf8(fileName != nullptr ? fileName : u"win.ini", nullptr);
  if (name.find('/') != std::string::npos) return name;
  return KorvaneProfileFolder() + "/" + name;
}

// A missing or unreadable file reads as no lines, so a get answers with the default text.
std::vector<Line> ReadIni(const std::string& path) {
  std::string bytes;
  if (korvane::files::ReadWholeFile(path, bytes, nullptr) != korvane::files::ReadStatus::kRead)
    return {};
  return ParseIni(bytes, nullptr);
}

// Copies one text; a text that does not fit is cut and size - 1 returned.
DWORD CopyText(const std::u16string& text, LPWSTR buffer, DWORD size) {
  // Needs size of at least 1, which GetPrivateProfileStringW checks before any copy. Example:
  // "hello" with size 3 gives "he" and returns 2.
  size_t n = std::min<size_t>(text.size(), size - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}

// Copies names, each with its null, and a final null; a list that does not fit is cut and
// ends in two nulls, size - 2 returned.
DWORD CopyList(const std::vector<std::u16string>& names, LPWSTR buffer, DWORD size) {
  std::u16string all;
  for (const auto& n : names) {
    all += n;
    all.push_back(0);
  }
  // Example: {"ab","c"} makes "ab\0c\0". Size 6 copies it with the final null and returns 5; size
  // 4 gives "ab\0\0" and returns 2; size 1 gives a single null and 0.
  if (all.size() + 1 <= size) {
    std::copy(all.begin(), all.end(), buffer);
    buffer[all.size()] = 0;
    return static_cast<DWORD>(all.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::copy_n(all.data(), size - 2, buffer);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

// Strips one pair of matching quotes, double or single: "'x'" gives x, while a value with
// mismatched quotes or a lone quote stays as it is.
std::u16string Unquoted(const std::u16string& v) {
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0])
    return v.substr(1, v.size() - 2);
  return v;
}

bool HasLineBreak(LPCWSTR s) {
  return s != nullptr && std::u16string_view(s).find_first_of(u"\r\n") != std::u16string_view::npos;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer,
                               DWORD size, LPCWSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  std::vector<Line> lines = ReadIni(ResolvePath(fileName));
  // A null section lists every section header in file order, and a header repeated in the file is
  // listed as often as it appears.
  if (section == nullptr) {
    std::vector<std::u16string> names;
    for (const auto& l : lines)
      if (l.section) names.push_back(*l.section);
    return CopyList(names, buffer, size);
  }
  bool inSection = false, found = false;
  std::vector<std::u16string> keys;
  std::u16string value;
  // Every header with a matching name reopens the section, so keys of repeated sections count too;
  // the first matching key wins for the value.
  for (const auto& l : lines) {
    if (l.section) {
      inSection = SameName(*l.section, section);
      continue;
    }
    if (!inSection || !l.key) continue;
    if (key == nullptr) {
      keys.push_back(*l.key);
    } else if (!found && SameName(*l.key, key)) {
      found = true;
      value = Unquoted(l.value);
    }
  }
  if (key == nullptr) return CopyList(keys, buffer, size);
  // Only spaces are trimmed, not tabs, and a null default gives an empty text.
  if (!found) {
    // The platform drops trailing blanks of the default text.
    value = defaultText != nullptr ? std::u16string(defaultText) : std::u16string();
    while (!value.empty() && value.back() == u' ') value.pop_back();
  }
  return CopyText(value, buffer, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR text, LPCWSTR fileName) {
  // The file is line based: a line break in any of the three would break it.
  if (section == nullptr || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string error;
  bool ok = korvane::files::LockedRewrite(
      ResolvePath(fileName),
      [&](const std::optional<std::string>& current) -> std::optional<std::string> {
        // Rebuilds all lines from the current file. With key null, every section of that name goes
        // with its lines; with text null, every matching key line goes; otherwise the first
        // matching key line is replaced and later duplicates in matching sections are dropped.
        bool crlf = false;
        std::vector<Line> lines = current ? ParseIni(*current, &crlf) : std::vector<Line>();
        std::vector<std::u16string> out;
        bool changed = false, inSection = false, seenSection = false, inFirst = false,
             written = false;
        size_t insertAt = 0;  // after the last non-blank line of the first matching section
        std::u16string newLine =
            key != nullptr && text != nullptr ? std::u16string(key) + u"=" + text : u"";
        for (const auto& l : lines) {
          if (l.section) {
            inSection = SameName(*l.section, section);
            inFirst = false;
            if (inSection && key == nullptr) {
              changed = true;  // the whole section goes
              continue;
            }
            if (inSection && !seenSection) {
              seenSection = inFirst = true;
              // insertAt starts right after the first matching header, so a section holding only
              // blank lines gets the new line first.
              insertAt = out.size() + 1;
            }
          } else if (inSection && key == nullptr) {
            continue;
          } else if (inSection && l.key && SameName(*l.key, key)) {
            changed = true;
            if (text != nullptr && !written) {
              out.push_back(newLine);
              written = true;
            }
            continue;
          }
          out.push_back(l.text);
          // Example: "[A]","x=1","","[B]" leaves insertAt at 2, so "k=v" lands after "x=1" and
          // before the blank line.
          if (inFirst && !Trim(l.text).empty()) insertAt = out.size();
        }
        if (key != nullptr && text != nullptr && !written) {
          if (seenSection) {
            out.insert(out.begin() + static_cast<ptrdiff_t>(insertAt), newLine);
          } else {
            // A missing section is appended after a separating blank line, unless the file is
            // empty or already ends in one.
            if (!out.empty() && !Trim(out.back()).empty()) out.push_back(u"");
            out.push_back(u"[" + std::u16string(section) + u"]");
            out.push_back(newLine);
          }
          changed = true;
        }
        // Deleting a key or section that is not there changes nothing, so the file is not
        // rewritten.
        if (!changed) return std::nullopt;
        std::string bytes;
        // Every line gets the line end found in the file ("\n" for a new file), and the file is
        // written as UTF-8 without a BOM.
        for (const auto& l : out) bytes += EncodeUtf8(l, nullptr) + (crlf ? "\r\n" : "\n");
        return bytes;
      },
      &error);
  if (!ok) {
    // ReportOnce prints a given failure text once per process, while each failing call still
    // returns FALSE with ERROR_WRITE_FAULT.
    korvane::files::ReportOnce("profile file: " + error);
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}
