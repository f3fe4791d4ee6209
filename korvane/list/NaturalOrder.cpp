// Natural order of list cell texts (see NaturalOrder.h for the rules).
#include "list/NaturalOrder.h"

#include <string_view>

namespace {

using Text = std::u16string_view;

// Hundredths from the number after the first '-', so A1-2 reads as 1.02.
double DashPart(LPCWSTR psz) {
  for (LPCWSTR p = psz; *p; ++p)
    if (*p == u'-') return _wtof(p + 1) / 100;
  return 0;
}

}  // namespace

int NaturalFindFirstDigit(LPCWSTR psz) {
  for (int i = 0; psz[i]; ++i)
    if (psz[i] >= u'0' && psz[i] <= u'9') return i;
  return -1;
}

BOOL NaturalIsLess(LPCWSTR a, LPCWSTR b) {
  const int da = NaturalFindFirstDigit(a);
  const int db = NaturalFindFirstDigit(b);
  // char16_t compares unsigned, as wcscmp does on the platform.
  const Text ta(a), tb(b);
  if (da >= 0 && db >= 0) {
    const Text pa = ta.substr(0, da), pb = tb.substr(0, db);
    if (pa == pb) return _wtof(a + da) + DashPart(a) < _wtof(b + db) + DashPart(b);
    return pa < pb;
  }
  if (da >= 0) {
    if (ta.substr(0, da) == tb) return _wtof(a + da) + DashPart(a) < _wtof(b) + DashPart(b);
    return ta < tb;
  }
  if (db >= 0) {
    if (tb.substr(0, db) == ta) return _wtof(a) + DashPart(a) < _wtof(b + db) + DashPart(b);
    return ta < tb;
  }
  return _wtof(a) + DashPart(a) < _wtof(b) + DashPart(b);
}

BOOL NaturalIsGreater(LPCWSTR a, LPCWSTR b) { return NaturalIsLess(b, a); }
