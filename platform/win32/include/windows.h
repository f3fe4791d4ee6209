// The Win32 stand-in as one include: types, C run-time text pieces, registry, the USER model.
#pragma once

#include "windef.h"
#include "wcrt.h"
#include "winreg.h"
#include "winuser.h"
#include "commctrl.h"
#include "processenv.h"
