// The registry tree of HKEY_CURRENT_USER in memory, and its text form
// "Windows Registry Editor Version 5.00" (read and written here, nowhere else).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "windef.h"

namespace korvane::registry {

// A key's path below HKEY_CURRENT_USER as its names, upper-cased for comparison.
using FoldedPath = std::vector<std::u16string>;

struct Value {
  std::u16string name;  // as first written; empty for the key's default value
  DWORD type = 0;
  std::vector<BYTE> data;
  // The file's own lines for a value read and not changed since, written back byte for byte.
  std::string source;
};

struct Key {
  std::u16string path;                     // as created; empty for HKEY_CURRENT_USER itself
  std::map<std::u16string, Value> values;  // by upper-cased name, so sorted and stable
};

struct Hive {
  std::map<FoldedPath, Key> keys;  // every key but the root; parents always present

  const Key* Find(const FoldedPath& path) const;
  Key* Find(const FoldedPath& path);
  // Creates the key and every missing parent; names are the caller's, in the caller's case.
  // Returns whether anything was created.
  bool Create(const std::vector<std::u16string>& names);
  bool HasSubkeys(const FoldedPath& path) const;
  Key root;  // HKEY_CURRENT_USER's own values
};

struct ParseError {
  size_t line;  // 1-based
  std::string reason;
};

std::u16string Fold(std::u16string_view name);
FoldedPath Fold(const std::vector<std::u16string>& names);
// Whether a key or value name can be held by the text form (no line breaks, no control
// characters, no lone surrogates).
bool IsWritableName(std::u16string_view name);

// UTF-8 (with or without BOM) or UTF-16LE with BOM. An empty file is an empty hive.
std::variant<Hive, ParseError> Parse(std::string_view bytes);
// Sorted by key path and value name, UTF-8, "\n" line ends.
std::string Write(const Hive& hive);

}  // namespace korvane::registry
