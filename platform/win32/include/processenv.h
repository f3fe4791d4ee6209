// The process environment, as the platform's kernel offers it.
#pragma once

#include "windef.h"

// Copies the variable's value (UTF-16, from the process environment's UTF-8) with its
// terminator into buffer and returns its length without the terminator. When size is too
// small, returns the size needed, terminator included, and leaves the buffer untouched.
// Returns 0 when the variable is not set (or name is null).
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
inline DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size) {
  return GetEnvironmentVariableW(name, buffer, size);
}
