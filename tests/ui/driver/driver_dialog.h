// The dialog the driver's tests act on, and what it was told.
#pragma once

#include <string>
#include <vector>

#include "user_templates.h"
#include "windows.h"

// Caption "Driver"; controls 1007 (list), 1008 (button), 1011 (disabled button), 1012 (edit),
// 1013 (combo box), 1031 (read-only log), 1032 (check box), 1040 (hidden button), IDCANCEL.
extern const DialogTemplate kDialog;
// "id:code" for each WM_COMMAND, "notify" for each WM_NOTIFY.
extern std::vector<std::string> g_events;
// Ends the dialog on IDCANCEL.
INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
