// Puts the process into a locale whose decimal point is a comma, to prove we never read it.
#pragma once

// True when the process now runs in such a locale (built on the fly with localedef).
bool EnterCommaLocale();
void LeaveCommaLocale();
