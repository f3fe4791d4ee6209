// The C run-time's wide-text pieces over WCHAR (char16_t): numbers, printf, string helpers,
// and the code page conversions of the platform (MultiByteToWideChar, WideCharToMultiByte).
//
// WCHAR is char16_t, so the C library's wchar_t functions cannot take our texts. The names
// below are the platform's; the standard ones (wcslen, wcscmp, wcstod ...) are overloads for
// char16_t beside the C library's wchar_t versions. Everything behaves as the run time does in
// the "C" locale, whatever locale the process has set:
//
//   double d = _wtof(u"  1.5e3x");           // 1500
//   WCHAR buf[32];
//   swprintf_s(buf, u"%.3f|%d|%s", 2.5, 7, u"철근");   // "2.500|7|철근"
//
// Printf formats follow the platform's wide printf: %s and %c take wide texts and characters,
// %S, %hs and %hc narrow ones (read as CP_ACP), %l is 32 bits wide as LONG is, %I64/%ll are 64
// bits, %z/%I the pointer width. Numbers are formatted by the C library, so "-0", halves rounded
// to even and "1e+06" come out exactly as glibc prints them.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cwchar>

#include "windef.h"

// ---- numbers --------------------------------------------------------------------------------

// wcstod's reading: leading white space (as iswspace16 classifies it), then the longest beginning
// that forms a number (decimal, hexadecimal, "inf"/"infinity", "nan"/"nan(...)"). 0 when there is
// none. Out-of-range values give +-HUGE_VAL or 0 as strtod does. A null text gives 0.
double _wtof(const WCHAR* text);
// Leading white space (as iswspace16), an optional sign, decimal digits up to the first other
// character.
// Saturates at INT_MIN / INT_MAX instead of overflowing, as the platform documents.
int _wtoi(const WCHAR* text);
LONG _wtol(const WCHAR* text);
long long _wtoi64(const WCHAR* text);
// As the standard functions; *end (when not null) receives the first unread character, or the
// text itself when no number was read. wcstol and wcstoul give the platform's 32-bit results
// (LONG, ULONG), saturating with ERANGE.
double wcstod(const WCHAR* text, WCHAR** end);
long wcstol(const WCHAR* text, WCHAR** end, int base);
unsigned long wcstoul(const WCHAR* text, WCHAR** end, int base);

// ---- printf ---------------------------------------------------------------------------------

// The platform's _snwprintf: writes at most count characters; returns the number written when
// the result and its terminator fit... or exactly count characters without terminator (the
// platform's well-known trap), and -1 when the result is longer than count.
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
// Standard swprintf: at most size units including the terminator, always terminated when
// size > 0; -1 when the result did not fit or the format is bad.
int swprintf(WCHAR* buffer, size_t size, const WCHAR* format, ...);
int vswprintf(WCHAR* buffer, size_t size, const WCHAR* format, va_list args);
// The platform's C++ form without a size, for arrays: the size is the array's.
template <size_t N>
int swprintf(WCHAR (&buffer)[N], const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf(buffer, N, format, args);
  va_end(args);
  return n;
}
// The secure forms. Where the platform would call its invalid-parameter handler (null buffer,
// result too long, bad format) these return -1 with buffer[0] = 0 instead of ending the process.
int swprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, ...);
int vswprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, va_list args);
template <size_t N>
int swprintf_s(WCHAR (&buffer)[N], const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf_s(buffer, N, format, args);
  va_end(args);
  return n;
}
#define _TRUNCATE ((size_t)-1)
#define STRUNCATE 80
// count == _TRUNCATE truncates to what fits and returns -1 when it had to.
int _snwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, ...);
int _vsnwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, va_list args);
template <size_t N>
int _snwprintf_s(WCHAR (&buffer)[N], size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf_s(buffer, N, count, format, args);
  va_end(args);
  return n;
}
// Length of the formatted result in characters, without terminator; -1 for a bad format.
int _scwprintf(const WCHAR* format, ...);
int _vscwprintf(const WCHAR* format, va_list args);

// ---- string helpers -------------------------------------------------------------------------

size_t wcslen(const WCHAR* s);
size_t wcsnlen(const WCHAR* s, size_t max);
// Code unit by code unit, as unsigned 16-bit values.
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t n);
// Case-insensitive for A-Z only (the "C" locale); letters are folded to lower case first, so
// "_" sorts before "A" here as on the platform (wcscmp puts it after).
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t n);
WCHAR* wcscpy(WCHAR* dest, const WCHAR* src);
WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, size_t n);
WCHAR* wcscat(WCHAR* dest, const WCHAR* src);
// Secure copies: 0 on success; on a null argument or a too small destination they return
// EINVAL / ERANGE and leave dest empty (dest[0] = 0 when size > 0), never writing past size.
// wcsncpy_s with count _TRUNCATE copies what fits and returns STRUNCATE.
int wcscpy_s(WCHAR* dest, size_t size, const WCHAR* src);
int wcsncpy_s(WCHAR* dest, size_t size, const WCHAR* src, size_t count);
int wcscat_s(WCHAR* dest, size_t size, const WCHAR* src);
template <size_t N>
int wcscpy_s(WCHAR (&dest)[N], const WCHAR* src) {
  return wcscpy_s(dest, N, src);
}
template <size_t N>
int wcscat_s(WCHAR (&dest)[N], const WCHAR* src) {
  return wcscat_s(dest, N, src);
}
const WCHAR* wcschr(const WCHAR* s, WCHAR c);
WCHAR* wcschr(WCHAR* s, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
WCHAR* wcsrchr(WCHAR* s, WCHAR c);
const WCHAR* wcsstr(const WCHAR* s, const WCHAR* sub);
WCHAR* wcsstr(WCHAR* s, const WCHAR* sub);
size_t wcsspn(const WCHAR* s, const WCHAR* set);
size_t wcscspn(const WCHAR* s, const WCHAR* set);
const WCHAR* wcspbrk(const WCHAR* s, const WCHAR* set);
// In place, a-z / A-Z only (the "C" locale); return s.
WCHAR* _wcsupr(WCHAR* s);
WCHAR* _wcslwr(WCHAR* s);
int _wcsupr_s(WCHAR* s, size_t size);
int _wcslwr_s(WCHAR* s, size_t size);
// Unicode's white space, as the platform classifies wide characters in every locale: \t to \r,
// space, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
// Upper and lower casing stay A-Z / a-z only.
int iswspace16(WCHAR c);
WCHAR towupper16(WCHAR c);
WCHAR towlower16(WCHAR c);
// Decimal text of value (radix 2 to 36) into buffer; returns buffer. The _s form returns
// ERANGE with buffer empty when size is too small.
WCHAR* _itow(int value, WCHAR* buffer, int radix);
int _itow_s(int value, WCHAR* buffer, size_t size, int radix);

// kernel32's string calls. Null texts count as empty, as the platform does.
int lstrlenW(LPCWSTR s);
LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR src, int size);

// ---- last error -----------------------------------------------------------------------------

// Per thread, as on the platform. The conversions below set it on failure.
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- code pages -----------------------------------------------------------------------------

#define CP_ACP 0    // the system code page: CP949 (Korean) here
#define CP_OEMCP 1  // also CP949
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_INVALID_FLAGS 1004L

// The platform's conversions. length -1 means "up to and including the terminator". With
// size 0 they return the size needed; too small a buffer gives 0 and ERROR_INSUFFICIENT_BUFFER.
// Invalid input becomes U+FFFD (or fails with ERROR_NO_UNICODE_TRANSLATION under
// MB_ERR_INVALID_CHARS); characters CP949 cannot hold become '?' (or *defaultChar) and set
// *usedDefaultChar. Code pages: CP_ACP, CP_OEMCP, CP_UTF8 and any "CPnnn" that iconv knows.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength,
                        LPWSTR wide, int wideSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteSize, LPCSTR defaultChar, BOOL* usedDefaultChar);
