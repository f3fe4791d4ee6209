// Small helpers shared by the database sources: UTF-16 texts, name comparison, setter guard.
#pragma once

#include <string>
#include <string_view>

#include "acadstrc.h"

namespace arxdb {
inline std::u16string_view view(const ACHAR* s) {
  return s ? std::u16string_view(s) : std::u16string_view();
}

// Symbol and dictionary names compare without regard to ASCII letter case.
inline char16_t foldCase(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}
inline bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

// The shared, never-freed spelling of a layer name.
const std::u16string* internName(std::u16string_view name);
}  // namespace arxdb

// First line of every setter: refuse a change the open state does not allow.
#define ARXDB_WRITE_GUARD()                                \
  do {                                                     \
    Acad::ErrorStatus guardStatus_ = assertWriteEnabled(); \
    if (guardStatus_ != Acad::eOk) return guardStatus_;    \
  } while (0)
