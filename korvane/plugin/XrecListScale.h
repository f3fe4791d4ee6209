// The drawing scale that other programs leave in the named-object dictionary entry "XRECLIST".
#pragma once

#include "stdafx.h"

// The entity-data list of "XRECLIST" as acdbDictSearch returns it: item 0 is the entry's
// name and the header items count like the others. When item 12, the thirteenth, exists and
// holds a number, returns true with that number in dScale; otherwise false, dScale untouched.
// A real (or the x of a point, the same storage) is taken as it is, an integer as its value.
// A text, a name or a handle is no number: reading it as one would give garbage, so the
// stored scale stays in force instead.
bool ReadXrecListScale(const struct resbuf* pList, double& dScale);
