// Window classes whose windows do nothing of their own (views, hosted controls).
#pragma once

#include <windows.h>

// Registers `name` with the default window procedure the first time; returns the name.
LPCWSTR AfxRegisterPlainClass(LPCWSTR name);
