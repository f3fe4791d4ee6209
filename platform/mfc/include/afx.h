// The MFC stand-in's core: strings, collections, files and archives.
#pragma once

#include <windows.h>

#include "afxstr.h"
#include "afxcoll.h"
#include "afxarch.h"
