// Accepted records into rows: merge into the first equal row from the top, or append.
#include <string>
#include <vector>

#include "recognition/RowIndex.h"
#include "recognition_fixture.h"

namespace {

// Record copies a Row's fields into a RebarMark column by column through SetField, so each field
// goes through the same length cut as recognised text.
class RowsTest : public RecognitionFixture {
 protected:
  static RebarMark Record(const Row& fields) {
    RebarMark mark;
    for (int i = 0; i < kRebarColumnCount; ++i) mark.SetField(i, fields[i]);
    return mark;
  }
};

// before seeds the list, records go to AddOrMergeRow in order, after is the list expected at the
// end, and rounding is the m_nUpDn used to normalise each record's length.
struct MergeCase {
  const char* name;
  std::vector<Row> before;
  std::vector<Row> records;
  std::vector<Row> after;
  int rounding = ROUND_NONE;
};

// A record's length is normalised ("1.20" to "1.200") but a row's is not, so "1.2" never matches.
// Counts are summed as whole numbers (3 + 2.5 gives 5). 2147483647 twice gives 4294967294. A huge
// count text saturates at 2147483647, so adding 1 gives 2147483648.
const MergeCase kMergeCases[] = {
    {"new row into an empty list",
     {},
     {{u"A1", u"D13", u"1.20", u"4"}},
     {{u"A1", u"D13", u"1.200", u"4"}}},
    {"the same record twice",
     {},
     {{u"A1", u"D13", u"1.20", u"4"}, {u"A1", u"D13", u"1.20", u"4"}},
     {{u"A1", u"D13", u"1.200", u"8"}}},
    {"whole-number parts are summed",
     {{u"A1", u"D13", u"1.200", u"3"}},
     {{u"A1", u"D13", u"1.20", u"2.5"}},
     {{u"A1", u"D13", u"1.200", u"5"}}},
    {"marks compare case-sensitively",
     {{u"A1", u"D13", u"1.200", u"4"}},
     {{u"a1", u"D13", u"1.20", u"4"}},
     {{u"A1", u"D13", u"1.200", u"4"}, {u"a1", u"D13", u"1.200", u"4"}}},
    {"the row's length is compared unchanged",
     {{u"A1", u"D13", u"1.2", u"4"}},
     {{u"A1", u"D13", u"1.20", u"4"}},
     {{u"A1", u"D13", u"1.2", u"4"}, {u"A1", u"D13", u"1.200", u"4"}}},
    {"the upper of two equal rows",
     {{u"A1", u"D13", u"1.200", u"1"}, {u"A1", u"D13", u"1.200", u"1"}},
     {{u"A1", u"D13", u"1.20", u"4"}},
     {{u"A1", u"D13", u"1.200", u"5"}, {u"A1", u"D13", u"1.200", u"1"}}},
    {"count 0 without an equal row", {}, {{u"A1", u"D13", u"1.20", u"0"}}, {}},
    {"length 0.000 without an equal row", {}, {{u"A1", u"D13", u"0.004", u"4"}}, {}, ROUND_FROM_5},
    {"count 0 with an equal row",
     {{u"A1", u"D13", u"1.200", u"4.7"}},
     {{u"A1", u"D13", u"1.20", u"0"}},
     {{u"A1", u"D13", u"1.200", u"4"}}},
    {"a new row keeps its count text",
     {},
     {{u"A1", u"D13", u"1.20", u"4"}, {u"B1", u"D13", u"1.20", u"4.0"}},
     {{u"A1", u"D13", u"1.200", u"4"}, {u"B1", u"D13", u"1.200", u"4.0"}}},
    {"millimetres", {}, {{u"A1", u"D13", u"500", u"1"}}, {{u"A1", u"D13", u"0.500", u"1"}}},
    {"rounding up",
     {},
     {{u"A1", u"D13", u"1.005", u"1"}},
     {{u"A1", u"D13", u"1.010", u"1"}},
     ROUND_FROM_5},
    {"sums beyond 32 bits do not overflow",
     {{u"A1", u"D13", u"1.200", u"2147483647"}},
     {{u"A1", u"D13", u"1.20", u"2147483647"}},
     {{u"A1", u"D13", u"1.200", u"4294967294"}}},
    {"negative sums",
     {{u"A1", u"D13", u"1.200", u"-2147483648"}},
     {{u"A1", u"D13", u"1.20", u"-2147483648"}},
     {{u"A1", u"D13", u"1.200", u"-4294967296"}}},
    {"huge count texts saturate",
     {{u"A1", u"D13", u"1.200", u"99999999999999999999"}},
     {{u"A1", u"D13", u"1.20", u"1"}},
     {{u"A1", u"D13", u"1.200", u"2147483648"}}},
};

// Every case runs twice, once searching the list directly and once through a RowIndex built over
// the seeded rows, and both must end in the same list.
TEST_F(RowsTest, MergeOrAppendWithAndWithoutThePassIndex) {
  for (bool indexed : {false, true}) {
    for (const MergeCase& c : kMergeCases) {
      SCOPED_TRACE(std::string(c.name) + (indexed ? " (indexed)" : ""));
      SetRows(c.before);
      // AddOrMergeRow reads the member itself, so setting it without UpdateData is enough here.
      m_pDlg->m_nUpDn = c.rounding;
      recognition::RowIndex index(m_pDlg->m_listRebar);
      for (const Row& record : c.records)
        m_pDlg->AddOrMergeRow(Record(record), indexed ? &index : nullptr);
      EXPECT_EQ(Rows(), c.after);
    }
  }
}

// Only m_nUpDn changes the output. For "0.004" the three modes give 0.000, 0.010 and 0.004, so
// only mode 1 rounds a 4 upward.
TEST_F(RowsTest, NormalizeLengthReadsOnlyTheRoundingSetting) {
  struct Case {
    const char16_t* in;
    const char16_t* out[3];
  };
  const Case cases[] = {
      {u"500", {u"0.500", u"0.500", u"0.500"}},
      {u"1500", {u"1500.000", u"1500.000", u"1500.000"}},
      {u"0.7", {u"0.000", u"0.000", u"0.001"}},
      {u"1.005", {u"1.010", u"1.010", u"1.005"}},
      {u"1.2345", {u"1.230", u"1.240", u"1.234"}},
      {u"1.2351", {u"1.240", u"1.240", u"1.235"}},
      {u"0.004", {u"0.000", u"0.010", u"0.004"}},
      {u"abc", {u"0.000", u"0.000", u"0.000"}},
  };
  for (const Case& c : cases) {
    // out[mode] is the text expected when m_nUpDn holds that mode value.
    for (int mode = 0; mode < 3; ++mode) {
      m_pDlg->m_nUpDn = mode;
      EXPECT_EQ(m_pDlg->NormalizeLength(c.in), CString(c.out[mode])) << mode;
    }
  }
}

}  // namespace
