// Writes a Hive in the text form "Windows Registry Editor Version 5.00", sorted and stable.
#include <cstdio>

#include "codepage_internal.h"
#include "registry_hive.h"
#include "winreg.h"

namespace korvane::registry {

namespace {

std::string Quoted(std::u16string_view text) {
  std::string out = "\"";
  for (char c : text::internal::EncodeUtf8(text, nullptr)) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// A REG_SZ is written as "text" only when that form gives back exactly its bytes: whole
// UTF-16 units, one terminator at the end and none before it, no line breaks or other control
// characters, no lone surrogates. Anything else is written as hex(1):.
bool AsQuotedText(const Value& v, std::u16string& text) {
  if (v.type != REG_SZ || v.data.size() < 2 || v.data.size() % 2 != 0) return false;
  text.clear();
  for (size_t i = 0; i + 2 < v.data.size(); i += 2)
    text.push_back(static_cast<char16_t>(v.data[i] | (v.data[i + 1] << 8)));
  if (v.data[v.data.size() - 2] != 0 || v.data.back() != 0) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x20 && c != '\t') return false;
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

std::string HexBytes(const std::vector<BYTE>& data, size_t column) {
  std::string out;
  char item[4];
  for (size_t i = 0; i < data.size(); ++i) {
    std::snprintf(item, sizeof item, "%02x", data[i]);
    out += item;
    if (i + 1 < data.size()) {
      out.push_back(',');
      column += 3;
      if (column > 76) {  // regedit's way of keeping lines short
        out += "\\\n  ";
        column = 2;
      }
    }
  }
  return out;
}

std::string ValueText(const Value& v) {
  if (!v.source.empty()) return v.source;
  std::string out = v.name.empty() ? "@" : Quoted(v.name);
  out.push_back('=');
  std::u16string text;
  if (AsQuotedText(v, text)) return out + Quoted(text);
  if (v.type == REG_DWORD && v.data.size() == 4) {
    char d[16];
    std::snprintf(d, sizeof d, "dword:%08x",
                  static_cast<unsigned>(v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                                        (static_cast<DWORD>(v.data[3]) << 24)));
    return out + d;
  }
  char prefix[24];
  if (v.type == REG_BINARY)
    std::snprintf(prefix, sizeof prefix, "hex:");
  else
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(v.type));
  out += prefix;
  return out + HexBytes(v.data, out.size());
}

void WriteKey(std::string& out, const std::u16string& path, const Key& key) {
  out += "[HKEY_CURRENT_USER";
  if (!path.empty()) out += "\\" + text::internal::EncodeUtf8(path, nullptr);
  out += "]\n";
  for (const auto& [folded, value] : key.values) out += ValueText(value) + "\n";
  out += "\n";
}

}  // namespace

std::string Write(const Hive& hive) {
  std::string out = "Windows Registry Editor Version 5.00\n\n";
  if (!hive.root.values.empty()) WriteKey(out, u"", hive.root);
  for (const auto& [folded, key] : hive.keys) WriteKey(out, key.path, key);
  return out;
}

}  // namespace korvane::registry
