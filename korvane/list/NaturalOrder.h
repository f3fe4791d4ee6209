// Natural order of list cell texts: a text's letters before its first digit, then its number.
//
// Rules, for a text x with d = the index of its first digit:
//   prefix P(x) = x[0, d); dash part D(x) = _wtof(text after the first '-') / 100, or 0;
//   number N(x) = _wtof(x + d) + D(x); whole value W(x) = _wtof(x) + D(x).
// Two texts with digits: equal prefixes compare by N, else the prefixes by code units.
// One text with digits: when the other text equals its prefix, N against W, else the whole
// texts by code units. No digits in either: W against W. Numbers compare strictly, so equal
// numbers (A01, A1) and NaN are neither less nor greater.
//
//   NaturalIsLess(u"A2", u"A10")    -> TRUE
//   NaturalIsLess(u"A1-2", u"A2")   -> TRUE  (1.02 < 2)
//   NaturalIsLess(u"a1", u"B1")     -> FALSE (upper case first)
#pragma once

#include <string_view>

#include <windows.h>

// Index of the first character '0'..'9' (U+0030..U+0039) in psz; -1 when there is none.
int NaturalFindFirstDigit(LPCWSTR psz);

// TRUE when a comes before b in natural order.
BOOL NaturalIsLess(LPCWSTR a, LPCWSTR b);

// TRUE when a comes after b in natural order; always NaturalIsLess(b, a).
BOOL NaturalIsGreater(LPCWSTR a, LPCWSTR b);

// A text readied for many comparisons: its digit index now, its numbers when first needed.
// It points into the text, which must outlive it unchanged.
class NaturalKey {
 public:
  explicit NaturalKey(LPCWSTR psz);

  std::u16string_view Text() const { return m_text; }
  // Letters before the first digit; empty when the text begins with a digit or has none.
  std::u16string_view Prefix() const { return m_text.substr(0, m_nDigit < 0 ? 0 : m_nDigit); }
  bool HasDigit() const { return m_nDigit >= 0; }
  double Number() const;      // N: the value from the first digit on, plus the dash part
  double WholeValue() const;  // W: the value of the whole text, plus the dash part

 private:
  double DashPart() const;

  std::u16string_view m_text;
  int m_nDigit;
  mutable double m_dDash = 0, m_dNumber = 0, m_dWhole = 0;
  mutable bool m_bDash = false, m_bNumber = false, m_bWhole = false;
};

BOOL NaturalIsLess(const NaturalKey& a, const NaturalKey& b);
