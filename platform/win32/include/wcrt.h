// Placeholder; the stand-in fills it.
#pragma once

#include "windef.h"
