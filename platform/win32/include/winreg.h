// The registry of the current user and the private profile files, as the platform offers them.
//
// HKEY_CURRENT_USER lives in one registry file (korvane_registry.h says which), in the text
// form "Windows Registry Editor Version 5.00". No other root key is modelled: the calls refuse
// them with ERROR_INVALID_HANDLE and say so on stderr. Every call reads the file afresh; every
// change rewrites it atomically under a lock, so two processes writing at once lose nothing.
// A file that cannot be parsed is never rewritten: reads find nothing (ERROR_FILE_NOT_FOUND),
// changes fail with ERROR_BADDB, and stderr names the file and the line once.
//
//   HKEY key;
//   if (RegCreateKeyExW(HKEY_CURRENT_USER, u"software\\MirelIT", 0, nullptr,
//                       REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
//                       nullptr) == ERROR_SUCCESS) {
//     RegSetValueExW(key, u"m_dPer", 0, REG_SZ, data, bytes);
//     RegCloseKey(key);
//   }
#pragma once

#include "windef.h"

typedef DWORD REGSAM;
typedef LONG LSTATUS;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_RESOURCE_LIST 8
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_OPTION_CREATE_LINK 0x00000002
#define REG_OPTION_BACKUP_RESTORE 0x00000004
#define REG_OPTION_OPEN_LINK 0x00000008

#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define ERROR_WRITE_FAULT 29L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_NOACCESS 998L
#define ERROR_BADDB 1009L
#define ERROR_KEY_DELETED 1018L

// Status codes as the platform's. Arguments are checked first (missing out-pointers, reserved
// fields), then the key handle, then the access the handle was opened with. Names of keys and
// values are compared without regard to case; keys keep the case they were created with.
// Subkey paths use "\"; a null or empty subkey names the key itself.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Creates every missing key of the path. Volatile keys are not modelled
// (ERROR_CALL_NOT_IMPLEMENTED); the class and the security attributes are ignored.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        LPDWORD disposition);
// With data null, *dataBytes receives the size in bytes; with a buffer too small,
// ERROR_MORE_DATA and the size, the buffer left untouched. A null or empty name is the
// key's default value. Data come back exactly as stored (no terminator is added).
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataBytes);
// Stores the bytes as given, whatever the type: a REG_SZ is UTF-16LE with its terminator,
// (characters + 1) * 2 bytes, as the caller passes it.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataBytes);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// A key that still has subkeys is refused with ERROR_ACCESS_DENIED, as on the platform.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LSTATUS RegCloseKey(HKEY key);

// Private profile (INI) files, UTF-8. A bare file name lies in the folder of the registry file.
// Sections and keys are found without regard to case; values lose surrounding blanks and one
// pair of surrounding quotes. Returns the number of characters copied, without the terminator;
// a truncated text returns size - 1. A null section or key lists the names instead, each
// terminated, the list ended by an extra null (truncated lists return size - 2).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer,
                               DWORD size, LPCWSTR fileName);
// A null key deletes the section, a null text the key. Written atomically under a lock; every
// other line of the file is kept as it was.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR text, LPCWSTR fileName);
