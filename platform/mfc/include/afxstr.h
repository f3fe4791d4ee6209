// CString: the framework's UTF-16 string, with its API and its answers at the edges.
//
//   CString s(_T("A1-2"));
//   s.Format(_T("%s: %.3f"), (LPCTSTR)name, 1.2);   // CString arguments may be passed as is
//   int dash = s.Find(_T('-'));                       // 2
//
// Positions and lengths count UTF-16 code units. Out-of-range positions are clamped where the
// framework clamps them (Left, Mid, Right, Insert, Delete, Find); GetAt, SetAt and operator[]
// with a position outside the text throw std::out_of_range where the framework throws its
// invalid-argument exception. Narrow texts are read in CP_ACP (CP949).
#pragma once

#include <cstdarg>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include <windows.h>

class CString {
 public:
  CString() = default;
  // A copy is a new text of its own: it does not take the stamp (below) of the original.
  CString(const CString& other) : m_str(other.m_str) {}
  CString(CString&& other) noexcept : m_str(std::move(other.m_str)), m_stamp(other.m_stamp) {
    other.m_stamp = 0;
  }
  CString(LPCWSTR text);              // null gives an empty string
  CString(LPCWSTR text, int length);  // the first length units (text may hold nulls)
  CString(LPCSTR narrow);             // CP_ACP
  CString(LPCSTR narrow, int length);
  explicit CString(WCHAR ch, int repeat = 1);
  explicit CString(std::u16string_view text) : m_str(text) {}

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(LPCWSTR text);
  CString& operator=(LPCSTR narrow);
  CString& operator=(WCHAR ch);

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() {
    m_str.clear();
    Touch();
  }
  operator LPCWSTR() const { return m_str.c_str(); }
  LPCWSTR GetString() const { return m_str.c_str(); }
  // A new BSTR with the text (embedded nulls kept), for a COM call; SysFreeString frees it.
  // Null when the heap refuses.
  WCHAR* AllocSysString() const;

  // 0 <= index < GetLength() (GetAt and operator[] also allow GetLength(): the terminator).
  WCHAR GetAt(int index) const;
  // Any integer index (int, INT_PTR, size_t) is taken here rather than through the pointer.
  template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
  WCHAR operator[](Index index) const {
    if constexpr (std::is_signed_v<Index>) {
      if (index < 0) return GetAt(-1);  // throws out_of_range
    }
    if (static_cast<unsigned long long>(index) > static_cast<unsigned long long>(GetLength()))
      return GetAt(-1);
    return GetAt(static_cast<int>(index));
  }
  void SetAt(int index, WCHAR ch);

  CString& operator+=(const CString& text);
  CString& operator+=(LPCWSTR text);
  CString& operator+=(LPCSTR narrow);
  CString& operator+=(WCHAR ch);
  void Append(LPCWSTR text, int length);
  void AppendChar(WCHAR ch) { m_str.push_back(ch); }

  // Code unit order (wcscmp): <0, 0, >0. CompareNoCase folds A-Z only (_wcsicmp).
  int Compare(LPCWSTR text) const;
  int CompareNoCase(LPCWSTR text) const;

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  // -1 when not found, or when start is outside the text (start == GetLength() still finds
  // an empty substring).
  int Find(WCHAR ch, int start = 0) const;
  int Find(LPCWSTR sub, int start = 0) const;
  int ReverseFind(WCHAR ch) const;
  int FindOneOf(LPCWSTR chars) const;

  // Return how many were replaced / removed; an empty or null old text replaces nothing.
  int Replace(WCHAR oldCh, WCHAR newCh);
  int Replace(LPCWSTR oldText, LPCWSTR newText);
  int Remove(WCHAR ch);
  // index below 0 counts as 0, beyond the end as the end. Return the new length.
  int Insert(int index, WCHAR ch);
  int Insert(int index, LPCWSTR text);
  int Delete(int index, int count = 1);

  // A-Z / a-z only, as the "C" locale does.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  // White space is space, \t \n \v \f \r.
  CString& Trim();
  CString& Trim(WCHAR ch);
  CString& Trim(LPCWSTR chars);
  CString& TrimLeft();
  CString& TrimLeft(WCHAR ch);
  CString& TrimLeft(LPCWSTR chars);
  CString& TrimRight();
  CString& TrimRight(WCHAR ch);
  CString& TrimRight(LPCWSTR chars);
  CString SpanIncluding(LPCWSTR chars) const;
  CString SpanExcluding(LPCWSTR chars) const;

  // GetBuffer(n) gives room for at least n units and a terminator; ReleaseBuffer then takes
  // the length up to the first null, or the length passed (beyond the room: out_of_range).
  // Between the two, GetLength() is the room, not the text (the framework leaves it undefined).
  // GetBufferSetLength(n) makes the text n units long at once.
  LPWSTR GetBuffer();
  LPWSTR GetBuffer(int minLength);
  LPWSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Truncate(int newLength);
  void Preallocate(int length) { m_str.reserve(length > 0 ? static_cast<size_t>(length) : 0); }

  // printf formats of the platform (see wcrt.h). A format the engine refuses leaves the text
  // empty (Format) or unchanged (AppendFormat) where the framework would throw.
  template <typename... Args>
  void Format(LPCWSTR format, const Args&... args) {
    FormatRaw(format, Pass(args)...);
  }
  template <typename... Args>
  void AppendFormat(LPCWSTR format, const Args&... args) {
    AppendFormatRaw(format, Pass(args)...);
  }
  void FormatV(LPCWSTR format, va_list args);
  void AppendFormatV(LPCWSTR format, va_list args);

  const std::u16string& Str() const { return m_str; }

  // Ours, for the data exchange: a number, never 0, that names this text for as long as it
  // only grows at its end. Appends keep it; any other change makes the next call give a new
  // one, and a copy has its own. So a text with the same stamp as before begins with the text
  // it had then. 0 while a buffer of GetBuffer is out (its writes are not seen).
  unsigned long long Stamp() const;

 private:
  static constexpr unsigned long long kBufferOut = ~0ULL;
  // A change other than an append: the stamp given so far no longer names the text.
  void Touch() {
    if (m_stamp != kBufferOut) m_stamp = 0;
  }

  // A CString argument goes through "..." as its text pointer, as the framework's layout allows.
  static LPCWSTR Pass(const CString& s) { return s.GetString(); }
  template <typename T>
  static const T& Pass(const T& v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
                      std::is_array_v<T> || std::is_null_pointer_v<T>,
                  "Format takes numbers, characters, text pointers and CStrings only");
    return v;
  }
  void FormatRaw(LPCWSTR format, ...);
  void AppendFormatRaw(LPCWSTR format, ...);

  std::u16string m_str;
  mutable unsigned long long m_stamp = 0;  // 0: none given yet
};

typedef CString CStringW;

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCWSTR b);
CString operator+(LPCWSTR a, const CString& b);
CString operator+(const CString& a, WCHAR b);
CString operator+(WCHAR a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
bool operator==(LPCWSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCWSTR b);
bool operator!=(LPCWSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCWSTR b);
bool operator<(LPCWSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);

// Printed as UTF-8, for test messages and logs.
std::ostream& operator<<(std::ostream& out, const CString& s);

// Conversions at the edges of the plug-in (host, tests): ours, not the framework's.
namespace korvane::mfc {
CString FromUtf8(std::string_view utf8);
std::string ToUtf8(const CString& s);
inline CString FromU16(std::u16string_view s) { return CString(s); }
inline std::u16string ToU16(const CString& s) { return s.Str(); }
}  // namespace korvane::mfc
