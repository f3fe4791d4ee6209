// Numbers in recognised texts: read as the C run time's _wtof reads them, printed by its formats.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

namespace recognition {

// Lengths that texts give in millimetres are kept in metres.
inline constexpr double kMillimetresPerMetre = 1000;

// The leading number of a text as _wtof reads it: white space skipped, the longest number at
// the start, 0 when there is none. The text need not be null-terminated.
double ReadLeadingNumber(std::u16string_view text);

// One double printed with a wide printf format of a single conversion ("%.3f", "%f", "%g").
// Any value prints, however long: 1e308 with "%f" gives its 316 characters.
std::u16string FormatNumber(const WCHAR* format, double value);

// A whole number printed as "%d" prints it, for the full 64-bit range.
std::u16string FormatInteger(long long value);

// Length in UTF-16 units up to the first null, as a C string would count it.
size_t TextLength(const WCHAR* text);

}  // namespace recognition
