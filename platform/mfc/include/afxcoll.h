// Placeholder; the stand-in fills it.
#pragma once

#include <windows.h>
