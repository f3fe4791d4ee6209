// Natural order of list cell texts (see NaturalOrder.h for the rules).
#include "list/NaturalOrder.h"

int NaturalFindFirstDigit(LPCWSTR psz) {
  for (int i = 0; psz[i]; ++i)
    if (psz[i] >= u'0' && psz[i] <= u'9') return i;
  return -1;
}

NaturalKey::NaturalKey(LPCWSTR psz) : m_text(psz), m_nDigit(NaturalFindFirstDigit(psz)) {}

// Hundredths from the number after the first '-', so A1-2 reads as 1.02.
double NaturalKey::DashPart() const {
  if (!m_bDash) {
    const size_t dash = m_text.find(u'-');
    m_dDash = dash == std::u16string_view::npos ? 0 : _wtof(m_text.data() + dash + 1) / 100;
    m_bDash = true;
  }
  return m_dDash;
}

double NaturalKey::Number() const {
  if (!m_bNumber) {
    m_dNumber = _wtof(m_text.data() + m_nDigit) + DashPart();
    m_bNumber = true;
  }
  return m_dNumber;
}

double NaturalKey::WholeValue() const {
  if (!m_bWhole) {
    m_dWhole = _wtof(m_text.data()) + DashPart();
    m_bWhole = true;
  }
  return m_dWhole;
}

// Views of char16_t compare code unit by code unit as unsigned values, as wcscmp does on the
// platform; numbers compare strictly, so NaN is neither less nor greater.
BOOL NaturalIsLess(const NaturalKey& a, const NaturalKey& b) {
  if (a.HasDigit() && b.HasDigit()) {
    if (a.Prefix() == b.Prefix()) return a.Number() < b.Number();
    return a.Prefix() < b.Prefix();
  }
  if (a.HasDigit()) {
    if (a.Prefix() == b.Text()) return a.Number() < b.WholeValue();
    return a.Text() < b.Text();
  }
  if (b.HasDigit()) {
    if (b.Prefix() == a.Text()) return a.WholeValue() < b.Number();
    return a.Text() < b.Text();
  }
  return a.WholeValue() < b.WholeValue();
}

BOOL NaturalIsLess(LPCWSTR a, LPCWSTR b) { return NaturalIsLess(NaturalKey(a), NaturalKey(b)); }

BOOL NaturalIsGreater(LPCWSTR a, LPCWSTR b) { return NaturalIsLess(b, a); }
