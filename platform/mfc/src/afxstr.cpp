// CString's construction, access, comparison, slicing and formatting.
#include "afxstr.h"

#include <atomic>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "korvane_text.h"

namespace {

std::u16string FromNarrow(LPCSTR narrow, size_t length) {
  return korvane::text::CodePageToUtf16(CP_ACP, std::string_view(narrow, length));
}

// Bounds a count into [0, high]: Clamp(-3, 5) is 0, Clamp(9, 5) is 5, Clamp(2, 5) is 2.
size_t Clamp(int n, size_t high) {
  if (n < 0) return 0;
  return static_cast<size_t>(n) > high ? high : static_cast<size_t>(n);
}

}  // namespace

// A null pointer gives an empty string rather than failing.
CString::CString(LPCWSTR text) {
  if (text != nullptr) m_str = text;
}

CString::CString(LPCWSTR text, int length) {
  // A null pointer or a non-positive length leaves the string empty; nulls inside the given length
  // are kept as text.
  if (text != nullptr && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(LPCSTR narrow) {
  if (narrow != nullptr) m_str = FromNarrow(narrow, std::strlen(narrow));
}

CString::CString(LPCSTR narrow, int length) {
  if (narrow != nullptr && length > 0) m_str = FromNarrow(narrow, static_cast<size_t>(length));
}

// A non-positive repeat gives an empty string.
CString::CString(WCHAR ch, int repeat) : m_str(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

CString& CString::operator=(const CString& other) {
  if (this != &other) {
    m_str = other.m_str;
    Touch();
  }
  return *this;
}

// The stamp moves with the text, and the source's stamp is zeroed so that it draws a fresh one the
// next time it is asked.
CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    m_str = std::move(other.m_str);
    m_stamp = other.m_stamp;
    other.m_stamp = 0;
  }
  return *this;
}

// Stamps are drawn lazily from one process-wide counter starting at 1, so each one drawn is
// distinct. While a buffer from GetBuffer is out, the text may change without notice, so 0 is
// returned instead.
unsigned long long CString::Stamp() const {
  static std::atomic<unsigned long long> next{1};
  if (m_stamp == kBufferOut) return 0;
  if (m_stamp == 0) m_stamp = next.fetch_add(1, std::memory_order_relaxed);
  return m_stamp;
}

CString& CString::operator=(LPCWSTR text) { return *this = CString(text); }
CString& CString::operator=(LPCSTR narrow) { return *this = CString(narrow); }
CString& CString::operator=(WCHAR ch) { return *this = CString(ch); }

// The index may equal the length, where c_str() yields the terminating null: for "ab", GetAt(2) is
// 0 and GetAt(3) throws.
WCHAR CString::GetAt(int index) const {
  if (index < 0 || index > GetLength())
    throw std::out_of_range("CString::GetAt: index out of range");
  return m_str.c_str()[index];
}

void CString::SetAt(int index, WCHAR ch) {
  if (index < 0 || index >= GetLength())
    throw std::out_of_range("CString::SetAt: index out of range");
  m_str[static_cast<size_t>(index)] = ch;
  Touch();
}

CString& CString::operator+=(const CString& text) {
  m_str += text.m_str;
  return *this;
}
CString& CString::operator+=(LPCWSTR text) {
  if (text != nullptr) m_str += text;
  return *this;
}
CString& CString::operator+=(LPCSTR narrow) { return *this += CString(narrow); }
CString& CString::operator+=(WCHAR ch) {
  m_str.push_back(ch);
  return *this;
}

void CString::Append(LPCWSTR text, int length) {
  if (text != nullptr && length > 0) m_str.append(text, static_cast<size_t>(length));
}

int CString::Compare(LPCWSTR text) const {
  // A null argument compares as the empty text, so a CString holding "" equals nullptr through
  // operator==.
  return wcscmp(m_str.c_str(), text != nullptr ? text : u"");
}
int CString::CompareNoCase(LPCWSTR text) const {
  return _wcsicmp(m_str.c_str(), text != nullptr ? text : u"");
}

CString CString::Left(int count) const {
  return CString(m_str.substr(0, Clamp(count, m_str.size())));
}

// For "hello", Right(3) clamps n to 3 and takes the substring from 5 - 3 = 2, giving "llo"; a
// count beyond the length gives the whole text.
CString CString::Right(int count) const {
  size_t n = Clamp(count, m_str.size());
  return CString(m_str.substr(m_str.size() - n));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The start is clamped first, then the count against what remains: "hello".Mid(3, 10) starts at 3
// and clamps the count to 2, giving "lo". A negative first starts at 0.
CString CString::Mid(int first, int count) const {
  size_t start = Clamp(first, m_str.size());
  return CString(m_str.substr(start, Clamp(count, m_str.size() - start)));
}

int CString::Find(WCHAR ch, int start) const {
  // Unlike the text overload below, a start equal to the length gives -1 here; the text overload
  // accepts it, so an empty sub searched from the end is found at the length.
  if (start < 0 || start >= GetLength()) return -1;
  size_t at = m_str.find(ch, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR sub, int start) const {
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  size_t at = m_str.find(sub, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const {
  size_t at = m_str.rfind(ch);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const {
  if (chars == nullptr) return -1;
  size_t at = m_str.find_first_of(chars);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }
CString operator+(const CString& a, LPCWSTR b) { return a + CString(b); }
CString operator+(LPCWSTR a, const CString& b) { return CString(a) + b; }
CString operator+(const CString& a, WCHAR b) { return a + CString(b); }
CString operator+(WCHAR a, const CString& b) { return CString(a) + b; }

bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
// With the operands reversed, a < b holds exactly when b compares greater than a.
bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }

std::ostream& operator<<(std::ostream& out, const CString& s) {
  return out << korvane::text::Utf16ToUtf8(s.Str());
}

// Formats into a separate buffer and only then replaces the text, so an argument pointing into
// this string's own text is still read intact while formatting.
void CString::FormatV(LPCWSTR format, va_list args) {
  std::u16string text;
  korvane::text::AppendFormatV(text, format, args);
  m_str = std::move(text);
  Touch();
}

void CString::AppendFormatV(LPCWSTR format, va_list args) {
  korvane::text::AppendFormatV(m_str, format, args);
}

// Packs the variable arguments for FormatV; va_end runs after FormatV has finished with them.
void CString::FormatRaw(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormatRaw(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

namespace korvane::mfc {
// Converts UTF-8 into the UTF-16 that CString holds; ToUtf8 below is the reverse, the same
// conversion operator<< uses for streams.
CString FromUtf8(std::string_view utf8) { return CString(korvane::text::Utf8ToUtf16(utf8)); }
std::string ToUtf8(const CString& s) { return korvane::text::Utf16ToUtf8(s.Str()); }
}  // namespace korvane::mfc
