// Wide-text mapping of the C run time, as a Unicode build sees it.
#pragma once

#include "windef.h"
#include "wcrt.h"
