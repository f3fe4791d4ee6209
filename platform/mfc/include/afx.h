// The MFC stand-in's core: strings, collections, files and archives.
#pragma once

#include <windows.h>

#include "afxarch.h"
#include "afxcoll.h"
#include "afxstr.h"
