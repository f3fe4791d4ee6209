// Reads the text form "Windows Registry Editor Version 5.00" into a Hive, refusing anything
// it cannot read whole with the line and the reason.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "codepage_internal.h"
#include "registry_hive.h"
#include "winreg.h"

namespace korvane::registry {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

// Thrown by the readers below and caught per line in Parse, which turns it into a ParseError
// carrying that line's number.
struct Failure {
  std::string reason;
};

// '\r' is trimmed too, so a stray carriage return never ends up in key names or data.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::u16string Utf16(std::string_view utf8) {
  bool invalid = false;
  std::u16string out = text::internal::DecodeUtf8(utf8, &invalid);
  // Any invalid sequence reported by the decoder makes the whole line fail.
  if (invalid) throw Failure{"text that is not UTF-8"};
  return out;
}

// Compares ASCII letters only, without regard to case, so "DWORD:" matches "dword:".
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// A quoted text with the escapes \\ and \"; s starts at the opening quote and is left after
// the closing one.
std::u16string ReadQuoted(std::string_view& s) {
  // Collects the raw UTF-8 bytes with escapes removed and decodes once at the end: "a\"b" gives
  // a"b.
  std::string text;
  size_t i = 1;
  for (;; ++i) {
    if (i >= s.size()) throw Failure{"a quoted text without its closing quote"};
    if (s[i] == '"') break;
    if (s[i] == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"'))
        throw Failure{"a backslash that is not \\\\ or \\\" in a quoted text"};
      ++i;
    }
    text.push_back(s[i]);
  }
  s.remove_prefix(i + 1);
  return Utf16(text);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to 8 hex digits, nothing else.
DWORD ReadHexNumber(std::string_view s, const char* what) {
  // At most 8 digits, so the value always fits a DWORD: "1f" gives 31, and "ffffffff" gives
  // 0xFFFFFFFF.
  if (s.empty() || s.size() > 8)
    throw Failure{std::string("a ") + what + " that is not 1 to 8 hex digits"};
  DWORD v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) throw Failure{std::string("a ") + what + " that is not 1 to 8 hex digits"};
    v = v * 16 + static_cast<DWORD>(d);
  }
  return v;
}

std::vector<BYTE> ReadHexBytes(std::string_view s) {
  std::vector<BYTE> bytes;
  s = TrimRight(TrimLeft(s));
  // Example: " 01, ff " gives bytes 0x01 and 0xFF, and "a" gives 0x0A. Blank data is an empty
  // value, but an empty item, as in "01,,02" or after a trailing comma, fails.
  if (s.empty()) return bytes;
  while (true) {
    size_t comma = s.find(',');
    std::string_view item = TrimRight(TrimLeft(s.substr(0, comma)));
    if (item.empty() || item.size() > 2 || HexDigit(item[0]) < 0 ||
        (item.size() == 2 && HexDigit(item[1]) < 0))
      throw Failure{"a hex byte list with an item that is not 1 or 2 hex digits"};
    bytes.push_back(static_cast<BYTE>(
        item.size() == 1 ? HexDigit(item[0]) : HexDigit(item[0]) * 16 + HexDigit(item[1])));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return bytes;
}

// REG_SZ data is UTF-16LE with a closing null: "A" becomes 41 00 00 00.
std::vector<BYTE> Utf16LeWithNull(const std::u16string& text) {
  std::vector<BYTE> data;
  data.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xFF));
    data.push_back(static_cast<BYTE>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

void ReadData(std::string_view s, Value& v) {
  s = TrimLeft(s);
  if (!s.empty() && s[0] == '"') {
    std::u16string text = ReadQuoted(s);
    if (!TrimRight(s).empty()) throw Failure{"text after the closing quote of a value"};
    v.type = REG_SZ;
    v.data = Utf16LeWithNull(text);
  } else if (StartsWithNoCase(s, "dword:")) {
    // The number is stored little-endian: dword:12345678 becomes 78 56 34 12.
    DWORD d = ReadHexNumber(TrimRight(s.substr(6)), "dword");
    v.type = REG_DWORD;
    v.data = {static_cast<BYTE>(d), static_cast<BYTE>(d >> 8), static_cast<BYTE>(d >> 16),
              static_cast<BYTE>(d >> 24)};
  } else if (StartsWithNoCase(s, "hex:")) {
    v.type = REG_BINARY;
    v.data = ReadHexBytes(s.substr(4));
  } else if (StartsWithNoCase(s, "hex(")) {
    size_t close = s.find("):");
    if (close == std::string_view::npos) throw Failure{"a hex(type) without \"):\""};
    v.type = ReadHexNumber(s.substr(4, close - 4), "value type");
    v.data = ReadHexBytes(s.substr(close + 2));
  } else if (TrimRight(s) == "-") {
    throw Failure{"a deletion mark (=-), which a saved registry does not hold"};
  } else {
    throw Failure{"value data that is neither \"text\", dword:, hex: nor hex(type):"};
  }
}

std::vector<std::u16string> ReadKeyPath(std::string_view line) {
  // Called only for a line that starts with "[" and ends with "]", so inner is the text between
  // them.
  std::string_view inner = line.substr(1, line.size() - 2);
  if (!inner.empty() && inner[0] == '-')
    throw Failure{"a key deletion mark ([-...]), which a saved registry does not hold"};
  // The root is matched without regard to case and must end the path or be followed by a
  // backslash, so "HKEY_CURRENT_USERX" is refused. Example: "[HKEY_CURRENT_USER\Software\X]" gives
  // Software and X.
  if (!StartsWithNoCase(inner, kRoot) ||
      (inner.size() > kRoot.size() && inner[kRoot.size()] != '\\'))
    throw Failure{"a key outside HKEY_CURRENT_USER"};
  std::vector<std::u16string> names;
  if (inner.size() <= kRoot.size()) return names;
  std::u16string rest = Utf16(inner.substr(kRoot.size() + 1));
  size_t start = 0;
  while (true) {
    size_t slash = rest.find(u'\\', start);
    std::u16string name =
        rest.substr(start, slash == std::u16string::npos ? std::u16string::npos : slash - start);
    if (name.empty() || !IsWritableName(name))
      throw Failure{"a key path with an empty or unreadable name"};
    names.push_back(name);
    if (slash == std::u16string::npos) break;
    start = slash + 1;
  }
  return names;
}

// The file's lines, without their line ends ("\n" or "\r\n").
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A final "\n" adds no empty line, since the loop stops when nothing is left.
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// Whether `path` is `prefix` or lies below it.
bool IsAtOrBelow(const FoldedPath& path, const FoldedPath& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// The key of a [key] line, made with any parent still missing, as Hive::Create makes them.
// A large file is read in one lookup a key: a saved file lists its keys sorted, so a new key
// most often goes after every other one and its parent is the last key or above it (every
// key's parents are in the hive); otherwise one search finds its place and one its parent.
Key* AddKey(Hive& hive, const std::vector<std::u16string>& names) {
  if (names.empty()) return &hive.root;
  FoldedPath folded = Fold(names);
  const FoldedPath parent(folded.begin(), folded.end() - 1);
  auto& keys = hive.keys;
  auto place = keys.end();
  bool haveParent = parent.empty();
  // A key sorting after every stored key goes at the end. If the last key is the parent or lies
  // below it, the parent exists already, because every key's parents are present.
  if (!keys.empty() && std::prev(keys.end())->first < folded) {
    haveParent = haveParent || IsAtOrBelow(std::prev(keys.end())->first, parent);
  } else {
    // An existing key, such as a [key] line seen twice, is returned as it is, so later values join
    // its earlier ones.
    place = keys.lower_bound(folded);
    if (place != keys.end() && place->first == folded) return &place->second;
  }
  // The parent is looked up only when it is not already known to exist; missing parents are made
  // from these names in their spelling.
  if (!haveParent && keys.count(parent) == 0)
    hive.Create(std::vector<std::u16string>(names.begin(), names.end() - 1));
  // The parents made just now sort before the key, so `place` is still where it goes.
  return &keys.emplace_hint(place, std::move(folded), Key())->second;
}

}  // namespace

std::variant<Hive, ParseError> Parse(std::string_view bytes) {
  std::string converted;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    bool invalid = false;
    converted = text::internal::EncodeUtf8(units, &invalid);
    if (invalid || bytes.size() % 2 != 0)
      return ParseError{1, "UTF-16 text that is cut off or holds a lone surrogate"};
    bytes = converted;
  } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    // A UTF-8 BOM is dropped, and bytes without any BOM are taken as UTF-8.
    bytes.remove_prefix(3);
  }
  Hive hive;
  std::vector<std::string_view> lines = Lines(bytes);
  // Blank lines may come before the header, and a file with nothing but blanks is an empty hive.
  size_t first = 0;
  while (first < lines.size() && TrimLeft(TrimRight(lines[first])).empty()) ++first;
  if (first == lines.size()) return hive;  // an empty file: nothing stored yet
  if (TrimRight(lines[first]) != kHeader)
    return ParseError{first + 1, "the first line is not \"Windows Registry Editor Version 5.00\""};
  Key* current = nullptr;
  for (size_t i = first + 1; i < lines.size(); ++i) {
    // The line number is taken before continued lines are read, so a failure in a continued value
    // names the value's first line.
    size_t lineNumber = i + 1;
    try {
      std::string_view line = TrimLeft(TrimRight(lines[i]));
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        if (line.back() != ']') throw Failure{"a key line without its closing ]"};
        std::vector<std::u16string> names = ReadKeyPath(line);
        current = AddKey(hive, names);
        // Each [key] line rewrites the stored spelling, so a key listed twice keeps the spelling
        // of its last line.
        if (current != &hive.root) {  // the key is written back as its own line spells it
          current->path.clear();
          for (const auto& name : names)
            current->path += (current->path.empty() ? u"" : u"\\") + name;
        }
        continue;
      }
      if (line[0] != '"' && line[0] != '@')
        throw Failure{"a line that is neither a [key] nor a \"value\"="};
      // A value needs a [key] line above it, so values straight after the header fail here.
      if (current == nullptr) throw Failure{"a value before the first [key]"};
      Value v;
      std::string_view rest = line;
      if (line[0] == '@') {
        rest.remove_prefix(1);
      } else {
        v.name = ReadQuoted(rest);
        // An empty quoted name would collide with the default value, which is written as @.
        if (v.name.empty()) throw Failure{"an empty quoted value name (the default value is @)"};
      }
      rest = TrimLeft(rest);
      if (rest.empty() || rest[0] != '=') throw Failure{"a value name without ="};
      rest.remove_prefix(1);
      // hex data may go on over lines that end in a backslash
      std::string joined(rest);
      // source keeps the value's lines as they stand, continuations included and joined with "\n",
      // so the value can be written back as read.
      v.source = std::string(line);
      // Only unquoted data continues over lines; data starting with a quote is never joined with
      // the next line.
      bool quoted = TrimLeft(rest).substr(0, 1) == "\"";
      while (!quoted && !TrimRight(joined).empty() && TrimRight(joined).back() == '\\') {
        // Example: "hex:01,02,\" followed by "  03" joins to "hex:01,02,03".
        joined = std::string(TrimRight(joined));
        joined.pop_back();
        if (++i >= lines.size()) throw Failure{"a value whose continued line is missing"};
        std::string_view next = TrimRight(lines[i]);
        joined += TrimLeft(next);
        v.source += "\n";
        v.source += next;
      }
      ReadData(joined, v);
      // A later value with the same name, in any case, replaces the earlier one in the key.
      current->values[Fold(v.name)] = std::move(v);
    } catch (const Failure& f) {
      return ParseError{lineNumber, f.reason};
    }
  }
  return hive;
}

}  // namespace korvane::registry
