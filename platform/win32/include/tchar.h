// Wide-text mapping of the C run time, as a Unicode build sees it: every _t name is the wide one.
#pragma once

#include "wcrt.h"
#include "windef.h"

// WCHAR is char16_t, so a _TCHAR array takes the u"" literals that _T makes.
typedef WCHAR _TCHAR;

#define _tcslen wcslen
#define _tcsnlen wcsnlen
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscat wcscat
#define _tcscpy_s wcscpy_s
#define _tcsncpy_s wcsncpy_s
#define _tcscat_s wcscat_s
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcsspn wcsspn
#define _tcscspn wcscspn
#define _tcspbrk wcspbrk
#define _tcsupr _wcsupr
#define _tcslwr _wcslwr
#define _tcsupr_s _wcsupr_s
#define _tcslwr_s _wcslwr_s
#define _tstof _wtof
#define _ttof _wtof
#define _ttoi _wtoi
#define _tstoi _wtoi
#define _ttol _wtol
#define _tstol _wtol
#define _ttoi64 _wtoi64
#define _tcstod wcstod
#define _tcstol wcstol
#define _tcstoul wcstoul
#define _itot _itow
#define _itot_s _itow_s
// Given an array, the template overload of swprintf takes its size from the array; given a
// pointer, a size argument is needed.
#define _stprintf swprintf
#define _stprintf_s swprintf_s
// _snwprintf leaves no terminator when the result is exactly count characters long.
#define _sntprintf _snwprintf
#define _sntprintf_s _snwprintf_s
#define _vstprintf vswprintf
#define _vstprintf_s vswprintf_s
#define _vsntprintf _vsnwprintf
#define _vsntprintf_s _vsnwprintf_s
#define _sctprintf _scwprintf
#define _vsctprintf _vscwprintf
// Unicode white space such as U+3000 counts here, in every locale.
#define _istspace iswspace16
// Casing changes A-Z and a-z only; Hangul and other letters pass through unchanged.
#define _totupper towupper16
#define _totlower towlower16
