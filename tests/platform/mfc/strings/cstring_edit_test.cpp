// CString editing: replace, insert, delete, case, trim and the raw buffer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "afxstr.h"

namespace {

// Replace returns how many matches it replaced. Trace: "A1-2-3" holds two '-', so the first call
// returns 2. A null new text deletes the matches. An empty, null or absent old text replaces
// nothing and returns 0.
TEST(CString, Replaces) {
  CString s(_T("A1-2-3"));
  EXPECT_EQ(s.Replace(_T('-'), _T('_')), 2);
  EXPECT_EQ(s, _T("A1_2_3"));
  EXPECT_EQ(s.Replace(_T("_"), _T("--")), 2);
  EXPECT_EQ(s, _T("A1--2--3"));
  EXPECT_EQ(s.Replace(_T("--"), nullptr), 2);
  EXPECT_EQ(s, _T("A123"));
  EXPECT_EQ(s.Replace(_T(""), _T("x")), 0);
  EXPECT_EQ(s.Replace(nullptr, _T("x")), 0);
  EXPECT_EQ(s.Replace(_T("zz"), _T("x")), 0);
  // The scan resumes after each match, so in "aaa" only the match at 0 counts: "aa" becomes "b"
  // and the last 'a' stays, giving "ba".
  CString overlap(_T("aaa"));
  EXPECT_EQ(overlap.Replace(_T("aa"), _T("b")), 1);
  EXPECT_EQ(overlap, _T("ba"));
  // Remove also returns a count: "A123" holds one '2'.
  EXPECT_EQ(s.Remove(_T('2')), 1);
  EXPECT_EQ(s, _T("A13"));
}

// Each case edits a fresh "A12" and checks the returned new length and the text. Positions are
// clamped. Below 0 becomes 0, and past the end becomes the length, so Insert(99) appends. A Delete
// count is cut to what is left after the start, so Delete(2, INT_MAX) leaves "A1" without
// overflowing. A count of 0 or less, or a start at the end, deletes nothing, and inserting null
// text changes nothing.
TEST(CString, InsertsAndDeletesWithClampedPositions) {
  struct Case {
    const char* label;
    // A captureless lambda converts to this plain function pointer, which lets the table be a
    // const array of aggregates.
    int (*edit)(CString&);
    int length;
    CString text;
  };
  const Case cases[] = {
      {"insert char", [](CString& s) { return s.Insert(1, _T('-')); }, 4, _T("A-12")},
      {"insert text", [](CString& s) { return s.Insert(0, _T("철")); }, 4, _T("철A12")},
      {"insert below 0", [](CString& s) { return s.Insert(-5, _T('x')); }, 4, _T("xA12")},
      {"insert past the end", [](CString& s) { return s.Insert(99, _T("yz")); }, 5, _T("A12yz")},
      {"insert null", [](CString& s) { return s.Insert(1, static_cast<LPCWSTR>(nullptr)); }, 3,
       _T("A12")},
      {"delete one", [](CString& s) { return s.Delete(0); }, 2, _T("12")},
      {"delete two", [](CString& s) { return s.Delete(1, 2); }, 1, _T("A")},
      {"delete too many", [](CString& s) { return s.Delete(1, 99); }, 1, _T("A")},
      {"delete below 0", [](CString& s) { return s.Delete(-1, 1); }, 2, _T("12")},
      {"delete past the end", [](CString& s) { return s.Delete(3, 1); }, 3, _T("A12")},
      {"delete none", [](CString& s) { return s.Delete(1, -1); }, 3, _T("A12")},
      {"delete huge", [](CString& s) { return s.Delete(2, INT_MAX); }, 2, _T("A1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The string is built anew for every case, so one case's edit never feeds the next.
    CString s(_T("A12"));
    EXPECT_EQ(c.edit(s), c.length);
    EXPECT_EQ(s, c.text);
  }
}

// Both case calls return the string, so it compares directly. Only the ASCII letters change; the
// Hangul and the accented letter pass through both calls unchanged.
TEST(CString, ChangesCaseOfAsciiOnly) {
  CString s(_T("hd13 철근 é"));
  EXPECT_EQ(s.MakeUpper(), _T("HD13 철근 é"));
  EXPECT_EQ(s.MakeLower(), _T("hd13 철근 é"));
  EXPECT_EQ(CString(_T("abc")).MakeReverse(), _T("cba"));
}

TEST(CString, Trims) {
  struct Case {
    const char* label;
    CString got, expected;
  };
  // Trim with no argument strips white space from both ends, and an all-white text becomes empty.
  // With a character or a set, only those characters are stripped, and a set can strip every
  // character. A null set strips nothing, not even the spaces.
  const Case cases[] = {
      {"both", CString(_T(" \t A1 \r\n")).Trim(), _T("A1")},
      {"left", CString(_T("  A1  ")).TrimLeft(), _T("A1  ")},
      {"right", CString(_T("  A1  ")).TrimRight(), _T("  A1")},
      {"all white", CString(_T(" \t ")).Trim(), _T("")},
      // White space as the run time classifies it: every Unicode blank, not only ASCII ones.
      {"ideographic space", CString(_T("\u3000A\u3000")).Trim(), _T("A")},
      {"no-break spaces", CString(_T("\u00a0\u202fA1\u2007")).Trim(), _T("A1")},
      {"zero-width space stays", CString(_T("\u200bA\ufeff")).Trim(), _T("\u200bA\ufeff")},
      {"char", CString(_T("xxAxx")).Trim(_T('x')), _T("A")},
      {"char left", CString(_T("xxAxx")).TrimLeft(_T('x')), _T("Axx")},
      {"char right", CString(_T("xxAxx")).TrimRight(_T('x')), _T("xxA")},
      {"set", CString(_T("-=A=-")).Trim(_T("=-")), _T("A")},
      {"set takes all", CString(_T("==")).TrimRight(_T("=")), _T("")},
      {"null set", CString(_T(" A ")).Trim(static_cast<LPCWSTR>(nullptr)), _T(" A ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.got, c.expected);
  }
}

// GetBuffer(n) lends a writable buffer of at least n characters plus a terminator. ReleaseBuffer()
// with no count measures the length up to the first null. ReleaseBuffer(k) sets the length to k
// exactly.
TEST(CString, LendsItsBuffer) {
  CString s(_T("A1"));
  LPWSTR p = s.GetBuffer(10);
  // 11 is the 10 characters plus the terminator that GetBuffer(10) makes room for.
  wcscpy_s(p, 11, u"0123456789");
  s.ReleaseBuffer();
  EXPECT_EQ(s, _T("0123456789"));

  p = s.GetBuffer(4);  // smaller than the text: the text's own room
  // The null at index 2 is where ReleaseBuffer() stops measuring, so the length becomes 2.
  p[2] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(s, _T("01"));

  s.GetBuffer(50);
  s.ReleaseBuffer();  // nothing written: the text comes back
  EXPECT_EQ(s, _T("01"));

  p = s.GetBuffer(8);
  p[0] = u'x';
  // The length becomes exactly 3 whatever lies in the buffer. The test checks only the length and
  // the first character, not the third.
  s.ReleaseBuffer(3);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetAt(0), u'x');

  // GetBufferSetLength fixes the length at 3 at once, so the text compares as "abc" without a
  // ReleaseBuffer.
  p = s.GetBufferSetLength(3);
  p[0] = u'a';
  p[1] = u'b';
  p[2] = u'c';
  EXPECT_EQ(s, _T("abc"));
  s.GetBuffer(4);
  // 5 exceeds the 4 characters just lent, so the release throws instead of setting the length.
  EXPECT_THROW(s.ReleaseBuffer(5), std::out_of_range);

  CString t(_T("abcdef"));
  // Truncate only shortens: 2 cuts "abcdef" to "ab", and asking for 3 on a 2-character text
  // throws.
  t.Truncate(2);
  EXPECT_EQ(t, _T("ab"));
  EXPECT_THROW(t.Truncate(3), std::out_of_range);
  t.Empty();
  EXPECT_TRUE(t.IsEmpty());
}

}  // namespace
