// CString's editing: replace, insert, delete, case, trimming and the raw buffer.
#include <algorithm>
#include <stdexcept>

#include "afxstr.h"

namespace {

bool IsSpace(WCHAR c) { return iswspace16(c) != 0; }

}  // namespace

// Returns how many units were replaced; the stamp changes only when at least one unit changed.
int CString::Replace(WCHAR oldCh, WCHAR newCh) {
  int n = 0;
  for (auto& c : m_str)
    if (c == oldCh) {
      c = newCh;
      ++n;
    }
  if (n > 0) Touch();
  return n;
}

// Scans left to right without overlapping matches and builds a new string: replacing "aa" with "b"
// in "aaa" matches at 0, resumes at 2, and gives "ba" with a count of 1. A null or empty oldText
// returns 0, and a null newText deletes each match.
int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
  if (oldText == nullptr || *oldText == 0) return 0;
  std::u16string_view from(oldText), to(newText != nullptr ? newText : u"");
  std::u16string result;
  int n = 0;
  size_t pos = 0;
  for (size_t at; (at = m_str.find(from, pos)) != std::u16string::npos;
       pos = at + from.size(), ++n) {
    result.append(m_str, pos, at - pos);
    result.append(to);
  }
  // With no match, both the text and the stamp stay as they were.
  if (n == 0) return 0;
  result.append(m_str, pos);
  m_str = std::move(result);
  Touch();
  return n;
}

int CString::Remove(WCHAR ch) {
  size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  Touch();
  // Returns how many units went: Remove('l') on "hello" leaves "heo" and returns 2.
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, WCHAR ch) {
  WCHAR text[2] = {ch, 0};
  return Insert(index, text);
}

int CString::Insert(int index, LPCWSTR text) {
  // The index is clamped to [0, length], so inserting past the end appends. The new length is
  // returned.
  size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_str.size());
  if (text != nullptr) m_str.insert(at, text);
  Touch();
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  // An index at or past the end deletes nothing, and a count past the end stops at the end:
  // "hello".Delete(3, 10) leaves "hel" and returns 3.
  if (count > 0 && static_cast<size_t>(index) < m_str.size())
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  Touch();
  return GetLength();
}

CString& CString::MakeUpper() {
  for (auto& c : m_str) c = towupper16(c);
  Touch();
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_str) c = towlower16(c);
  Touch();
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  Touch();
  return *this;
}

CString& CString::TrimLeft() {
  auto first = std::find_if_not(m_str.begin(), m_str.end(), IsSpace);
  m_str.erase(m_str.begin(), first);
  Touch();
  return *this;
}

CString& CString::TrimRight() {
  auto last = std::find_if_not(m_str.rbegin(), m_str.rend(), IsSpace);
  m_str.erase(last.base(), m_str.end());
  Touch();
  return *this;
}

CString& CString::TrimLeft(LPCWSTR chars) {
  // find_first_not_of gives npos when every unit is in chars, and min turns that into the size, so
  // the whole text is erased.
  if (chars != nullptr) m_str.erase(0, std::min(m_str.find_first_not_of(chars), m_str.size()));
  Touch();
  return *this;
}

CString& CString::TrimRight(LPCWSTR chars) {
  if (chars == nullptr) return *this;
  size_t last = m_str.find_last_not_of(chars);
  // npos means every unit is in chars, so erasing from 0 empties the string.
  m_str.erase(last == std::u16string::npos ? 0 : last + 1);
  Touch();
  return *this;
}

CString& CString::TrimLeft(WCHAR ch) {
  WCHAR set[2] = {ch, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(WCHAR ch) {
  WCHAR set[2] = {ch, 0};
  return TrimRight(set);
}

// Trims the right end first, then the left, each by whitespace.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCWSTR chars) { return TrimRight(chars).TrimLeft(chars); }

// Returns the leading run of units that are all in chars: "123abc".SpanIncluding("0123456789") is
// "123".
CString CString::SpanIncluding(LPCWSTR chars) const {
  if (chars == nullptr) return CString();
  return Left(static_cast<int>(std::min(m_str.find_first_not_of(chars), m_str.size())));
}

// Returns the text before the first unit that is in chars, or the whole text when none occurs.
CString CString::SpanExcluding(LPCWSTR chars) const {
  if (chars == nullptr) return *this;
  return Left(static_cast<int>(std::min(m_str.find_first_of(chars), m_str.size())));
}

LPWSTR CString::GetBuffer() { return GetBuffer(0); }

// The room is handed out as part of the string, padded with nulls, so that the caller may write
// anywhere in it and a caller that writes nothing gets its text back from ReleaseBuffer(-1).
LPWSTR CString::GetBuffer(int minLength) {
  // The buffer only grows; a smaller minLength keeps the current text as it is.
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength), u'\0');
  // Marks the buffer as out, so Stamp reports 0 until ReleaseBuffer clears the mark.
  m_stamp = kBufferOut;
  return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int length) {
  m_str.resize(length > 0 ? static_cast<size_t>(length) : 0, u'\0');
  m_stamp = kBufferOut;
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  m_stamp = 0;
  // A negative length keeps the text up to its first null: "abc" written into a 10-unit buffer is
  // cut back to 3 units.
  if (newLength < 0) {
    m_str.resize(wcslen(m_str.c_str()));  // the string always ends in a null: never past it
    return;
  }
  // A length beyond the buffer that was handed out throws rather than growing the string.
  if (newLength > GetLength())
    throw std::out_of_range("CString::ReleaseBuffer: length beyond the buffer");
  m_str.resize(static_cast<size_t>(newLength));
}

void CString::Truncate(int newLength) {
  if (newLength < 0 || newLength > GetLength())
    throw std::out_of_range("CString::Truncate: length out of range");
  m_str.resize(static_cast<size_t>(newLength));
  Touch();
}
