// The Win32 stand-in as one include: types, C run-time text pieces, registry, the USER model.
#pragma once

#include "commctrl.h"
#include "processenv.h"
#include "wcrt.h"
#include "windef.h"
#include "winreg.h"
#include "winuser.h"
