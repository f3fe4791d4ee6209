// Everything the plug-in calls of its platforms, in one include.
#pragma once

#include <windows.h>

#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxdllx.h>
#include <afxhtml.h>
#include <afxwin.h>

#include <arxHeaders.h>
