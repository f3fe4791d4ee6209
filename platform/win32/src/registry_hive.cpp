// The registry tree: lookups without regard to case, creation of key paths, name rules.
#include <locale.h>
#include <wctype.h>

#include "registry_hive.h"

namespace korvane::registry {

namespace {

// The platform compares names upper-cased code unit by code unit, over all of Unicode.
locale_t UnicodeLocale() {
  // Made once on first use; if "C.UTF-8" cannot be had, the "C" locale is used instead.
  static locale_t l = [] {
    locale_t u = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return u != locale_t(0) ? u : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
  }();
  return l;
}

}  // namespace

std::u16string Fold(std::u16string_view name) {
  std::u16string out(name);
  for (auto& c : out) {
    // ASCII is upper-cased directly, so "Run" becomes "RUN". Surrogate halves are left as they
    // are, and a mapping that would leave the 16-bit range is not applied.
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') c = static_cast<char16_t>(c - 32);
    } else if (c < 0xD800 || c > 0xDFFF) {
      auto upper = towupper_l(static_cast<wint_t>(c), UnicodeLocale());
      if (upper <= 0xFFFF) c = static_cast<char16_t>(upper);
    }
  }
  return out;
}

FoldedPath Fold(const std::vector<std::u16string>& names) {
  FoldedPath out;
  out.reserve(names.size());
  for (const auto& n : names) out.push_back(Fold(n));
  return out;
}

bool IsWritableName(std::u16string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    // Refuses control characters (a tab included), DEL, and any surrogate not in a high-low pair;
    // a valid pair is stepped over as one.
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

const Key* Hive::Find(const FoldedPath& path) const {
  // The empty path is HKEY_CURRENT_USER, held in root rather than in keys.
  if (path.empty()) return &root;
  auto it = keys.find(path);
  return it == keys.end() ? nullptr : &it->second;
}

Key* Hive::Find(const FoldedPath& path) {
  return const_cast<Key*>(static_cast<const Hive*>(this)->Find(path));
}

bool Hive::Create(const std::vector<std::u16string>& names) {
  bool created = false;
  FoldedPath folded;
  std::u16string parentPath;
  for (const auto& name : names) {
    folded.push_back(Fold(name));
    // Each prefix of the path is made if missing. A new key's path joins its parent's stored
    // spelling with the caller's name, so with "Soft" present, {"SOFT","New"} makes "Soft\New".
    auto [it, inserted] = keys.try_emplace(folded);
    if (inserted) {
      it->second.path = parentPath.empty() ? name : parentPath + u"\\" + name;
      created = true;
    }
    parentPath = it->second.path;
  }
  return created;
}

bool Hive::HasSubkeys(const FoldedPath& path) const {
  // Map order is lexicographic over names, so a key's descendants come right after it, and the
  // first key above path is a child exactly when any exists. For the empty path, any key at all
  // counts.
  auto it = path.empty() ? keys.begin() : keys.upper_bound(path);
  return it != keys.end() && it->first.size() > path.size() &&
         std::equal(path.begin(), path.end(), it->first.begin());
}

}  // namespace korvane::registry
