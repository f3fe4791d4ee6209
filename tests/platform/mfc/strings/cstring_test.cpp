// CString: construction, comparison, slicing and searching at the framework's edges.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "afxstr.h"

namespace {

// Null text and a negative repeat count both give an empty string. Lengths count UTF-16 units, so
// two Hangul syllables give 2. A count with text keeps only the first that many characters.
TEST(CString, Constructs) {
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
  EXPECT_EQ(CString(_T("철근")).GetLength(), 2);
  EXPECT_EQ(CString(_T("abc"), 2), _T("ab"));
  EXPECT_EQ(CString(_T('x'), 3), _T("xxx"));
  EXPECT_EQ(CString(_T('x'), -1), _T(""));
  EXPECT_EQ(CString("\xc3\xb6\xb1\xd9"), _T("철근"));  // narrow texts are CP949
  EXPECT_EQ(CString("abc", 2), _T("ab"));
  CString s;
  // Narrow text assigned later is converted the same way as at construction.
  s = "D13";
  EXPECT_EQ(s, _T("D13"));
  s = _T('Q');
  EXPECT_EQ(s, _T("Q"));
  // These helpers convert between CString and UTF-8 or UTF-16 strings, and a round trip gives back
  // the same text.
  EXPECT_EQ(korvane::mfc::FromUtf8("철근 ID"), _T("철근 ID"));
  EXPECT_EQ(korvane::mfc::ToUtf8(CString(_T("길이"))), "길이");
  EXPECT_EQ(korvane::mfc::ToU16(korvane::mfc::FromU16(u"수량")), u"수량");
}

// operator[] has int, INT_PTR and size_t overloads and throws outside the text. GetAt also accepts
// the terminator's index and throws only beyond it or below 0. SetAt refuses the terminator's
// index.
TEST(CString, AccessesCharacters) {
  CString s(_T("A1"));
  EXPECT_EQ(s.GetAt(1), _T('1'));
  EXPECT_EQ(s[0], _T('A'));
  EXPECT_EQ(s[INT_PTR(1)], _T('1'));
  EXPECT_EQ(s[size_t(1)], _T('1'));
  EXPECT_THROW(s[size_t(3)], std::out_of_range);
  EXPECT_THROW(s[-1], std::out_of_range);
  EXPECT_EQ(s.GetAt(2), 0);  // the terminator may be read, as the framework allows
  EXPECT_THROW(s.GetAt(3), std::out_of_range);
  EXPECT_THROW(s.GetAt(-1), std::out_of_range);
  s.SetAt(0, _T('B'));
  EXPECT_EQ(s, _T("B1"));
  EXPECT_THROW(s.SetAt(2, _T('x')), std::out_of_range);
  // The LPCTSTR conversion gives a null-terminated buffer, so wcslen counts the 2 characters.
  EXPECT_EQ(wcslen(static_cast<LPCTSTR>(s)), 2u);
}

// + takes text or a character on either side, and += also takes narrow text. Comparison is
// case-sensitive and by code unit: "B1" < "a1" because 'B' is 0x42 and 'a' is 0x61. A prefix sorts
// before a longer text, and U+AC00 is above 'z'. CompareNoCase still tells a prefix from a longer
// text.
TEST(CString, ConcatenatesAndCompares) {
  CString a(_T("A1"));
  EXPECT_EQ(a + _T("-2"), _T("A1-2"));
  EXPECT_EQ(_T("<") + a, _T("<A1"));
  EXPECT_EQ(a + _T('x'), _T("A1x"));
  EXPECT_EQ(_T('x') + a, _T("xA1"));
  a += _T("-");
  a += _T('2');
  a += CString(_T("철"));
  a += "z";
  EXPECT_EQ(a, _T("A1-2철z"));
  EXPECT_TRUE(CString(_T("a")) != _T("A"));
  EXPECT_TRUE(_T("A") == CString(_T("A")));
  EXPECT_TRUE(CString(_T("B1")) < CString(_T("a1")));
  EXPECT_TRUE(_T("A") < CString(_T("A1")));
  EXPECT_LT(CString(_T("A")).Compare(_T("B")), 0);
  EXPECT_GT(CString(_T("\uAC00")).Compare(_T("z")), 0);
  EXPECT_EQ(CString(_T("HD13")).CompareNoCase(_T("hd13")), 0);
  EXPECT_NE(CString(_T("철")).CompareNoCase(_T("철근")), 0);
}

TEST(CString, Slices) {
  const CString s(_T("A12-3"));
  struct Case {
    const char* label;
    CString got, expected;
  };
  // Counts are clamped. A count of 0 or less gives empty, and a count past the end gives the rest.
  // Mid(-3, 2) moves the start to 0 and keeps the count, giving "A1". SpanIncluding returns the
  // leading run of characters in the set ("A1", since '2' is not in it). SpanExcluding returns the
  // run before the first character in the set.
  const Case cases[] = {
      {"Left 2", s.Left(2), _T("A1")},
      {"Left 0", s.Left(0), _T("")},
      {"Left -1", s.Left(-1), _T("")},
      {"Left 99", s.Left(99), _T("A12-3")},
      {"Right 2", s.Right(2), _T("-3")},
      {"Right -5", s.Right(-5), _T("")},
      {"Right 99", s.Right(99), _T("A12-3")},
      {"Mid 1", s.Mid(1), _T("12-3")},
      {"Mid 1 2", s.Mid(1, 2), _T("12")},
      {"Mid -3 2", s.Mid(-3, 2), _T("A1")},
      {"Mid 4 99", s.Mid(4, 99), _T("3")},
      {"Mid 5", s.Mid(5), _T("")},
      {"Mid 99", s.Mid(99, 1), _T("")},
      {"Mid 2 -1", s.Mid(2, -1), _T("")},
      {"Mid 1 INT_MAX", s.Mid(1, INT_MAX), _T("12-3")},
      {"SpanIncluding", s.SpanIncluding(_T("A1")), _T("A1")},
      {"SpanExcluding", s.SpanExcluding(_T("-")), _T("A12")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(CString, Finds) {
  const CString s(_T("A1-2-3"));
  struct Case {
    const char* label;
    int got, expected;
  };
  // Find returns an index or -1. A character search from -1 or from the length returns -1. An
  // empty text is found at the start index, up to and including the length 6, but not at 7.
  // FindOneOf returns the earliest character from the set, so '2' at 3 wins over '3' at 5.
  const Case cases[] = {
      {"char", s.Find(_T('-')), 2},
      {"char from 3", s.Find(_T('-'), 3), 4},
      {"char missing", s.Find(_T('x')), -1},
      {"char from -1", s.Find(_T('A'), -1), -1},
      {"char from the end", s.Find(_T('3'), 6), -1},
      {"text", s.Find(_T("2-")), 3},
      {"text from 4", s.Find(_T("-"), 4), 4},
      {"text missing", s.Find(_T("3-")), -1},
      {"empty text", s.Find(_T("")), 0},
      {"empty text at the end", s.Find(_T(""), 6), 6},
      {"text past the end", s.Find(_T(""), 7), -1},
      {"null text", s.Find(static_cast<LPCWSTR>(nullptr)), -1},
      {"reverse", s.ReverseFind(_T('-')), 4},
      {"reverse missing", s.ReverseFind(_T('x')), -1},
      {"one of", s.FindOneOf(_T("32")), 3},
      {"one of none", s.FindOneOf(_T("xy")), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.got, c.expected);
  }
}

// Format replaces the whole text, and AppendFormat adds to the end. The conversions follow printf:
// %.0f of 2.5 gives "2" and %g of 1e6 gives "1e+06". An unknown conversion such as %q makes Format
// yield an empty string, while AppendFormat leaves the text as it was.
TEST(CString, Formats) {
  CString s;
  s.Format(_T("%.3f"), 3.0);
  EXPECT_EQ(s, _T("3.000"));
  s.Format(_T("%d"), -7);
  EXPECT_EQ(s, _T("-7"));
  CString mark(_T("A1"));
  s.Format(_T("[%s] [%s] %c"), mark, static_cast<LPCTSTR>(mark), _T('철'));  // a CString goes as is
  EXPECT_EQ(s, _T("[A1] [A1] 철"));
  s.AppendFormat(_T("|%.0f|%g"), 2.5, 1e6);
  EXPECT_EQ(s, _T("[A1] [A1] 철|2|1e+06"));
  s.Format(_T("%q"));
  EXPECT_EQ(s, _T(""));
  s = _T("kept");
  s.AppendFormat(_T("%q"));
  EXPECT_EQ(s, _T("kept"));
  s.Format(_T("%s"), s);  // formatting a string into itself
  EXPECT_EQ(s, _T("kept"));
}

// operator<< writes the text to a narrow stream as UTF-8 bytes.
TEST(CString, StreamsAsUtf8) {
  std::ostringstream out;
  out << CString(_T("철근"));
  EXPECT_EQ(out.str(), "철근");
}

}  // namespace
