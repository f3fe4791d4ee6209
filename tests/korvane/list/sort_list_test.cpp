// CSortListCtrl on a live list control: the quicksort's results and exchanges, SwapRows,
// selection and focus carried with the rows, ranges and rejected columns.
#include <random>
#include <string>
#include <vector>

#include "list/NaturalOrder.h"
#include "list_fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

class SortList : public ListFixture {};

TEST_F(SortList, WorkedExampleBothWays) {
  SetColumn({u"A10", u"B1", u"1", u"A1-2", u"A2", u"10", u"A1"});
  EXPECT_TRUE(m_list.SortRowsByColumn(COL_MARK, TRUE, 0, -1));
  EXPECT_EQ(Column(0), (Texts{u"1", u"10", u"A1", u"A1-2", u"A2", u"A10", u"B1"}));
  EXPECT_TRUE(m_list.SortRowsByColumn(COL_MARK, FALSE, 0, -1));
  EXPECT_EQ(Column(0), (Texts{u"B1", u"A10", u"A2", u"A1-2", u"A1", u"10", u"1"}));

  SetColumn({u"H13", u"D22", u"HD13", u"D10", u"D13"});
  m_list.SortRowsByColumn(COL_MARK, TRUE, 0, -1);
  EXPECT_EQ(Column(0), (Texts{u"D10", u"D13", u"D22", u"H13", u"HD13"}));
  m_list.SortRowsByColumn(COL_MARK, FALSE, 0, -1);
  EXPECT_EQ(Column(0), (Texts{u"HD13", u"H13", u"D22", u"D13", u"D10"}));
}

// Texts without digits are equal for the comparison but different, so both scans stop on
// them and the rows are exchanged.
TEST_F(SortList, EqualButDifferentTextsAreExchanged) {
  struct Case {
    Texts before;
    BOOL ascending;
    Texts after;
  } cases[] = {
      {{u"X", u"Y"}, TRUE, {u"Y", u"X"}},
      {{u"X", u"Y"}, FALSE, {u"Y", u"X"}},
      {{u"Y", u"X"}, TRUE, {u"X", u"Y"}},
      {{u"X", u"Y", u"Z"}, TRUE, {u"Z", u"Y", u"X"}},
      {{u"X", u"Y", u"Z"}, FALSE, {u"Z", u"Y", u"X"}},
      {{u"A1-100", u"A2"}, TRUE, {u"A2", u"A1-100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before.size()) + (c.ascending ? " up" : " down"));
    SetColumn(c.before);
    m_list.SortRowsByColumn(COL_MARK, c.ascending, 0, -1);
    EXPECT_EQ(Column(0), c.after);
  }
}

// Rows with identical texts are never exchanged: their other columns keep their order.
TEST_F(SortList, IdenticalTextsStayInPlace) {
  SetRows({{u"A1", u"first"}, {u"A1", u"second"}, {u"A1", u"third"}, {u"A1", u"fourth"}});
  m_list.SortRowsByColumn(COL_MARK, TRUE, 0, -1);
  EXPECT_EQ(Column(1), (Texts{u"first", u"second", u"third", u"fourth"}));
  m_list.SortRowsByColumn(COL_MARK, FALSE, 0, -1);
  EXPECT_EQ(Column(1), (Texts{u"first", u"second", u"third", u"fourth"}));
}

TEST_F(SortList, SortedRowsDoNotMove) {
  SetColumn({u"A1", u"A2", u"A10", u"B1", u"B3"});
  m_list.SortRowsByColumn(COL_MARK, TRUE, 0, -1);
  EXPECT_EQ(Column(1), (Texts{u"0", u"1", u"2", u"3", u"4"}));
}

TEST_F(SortList, RejectedSortsChangeNothing) {
  struct Case {
    const char* name;
    Texts rows;
    int column, low, high;
    BOOL result;
  } cases[] = {
      {"empty list", {}, COL_MARK, 0, -1, FALSE},
      {"one row", {u"B"}, COL_MARK, 0, -1, FALSE},
      {"column 4", {u"B2", u"A1"}, 4, 0, -1, FALSE},
      {"column 9", {u"B2", u"A1"}, 9, 0, -1, FALSE},
      {"range of one row", {u"C3", u"B2", u"A1"}, COL_MARK, 1, 1, FALSE},
      {"column -1 reads empty texts", {u"C3", u"B2", u"A1"}, -1, 0, -1, TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumn(c.rows);
    const auto before = Rows();
    EXPECT_EQ(m_list.SortRowsByColumn(c.column, TRUE, c.low, c.high), c.result);
    EXPECT_EQ(Rows(), before);
  }
}

TEST_F(SortList, RangeLeavesOtherRowsAlone) {
  SetColumn({u"Z9", u"C3", u"B2", u"A1", u"A0"});
  EXPECT_TRUE(m_list.SortRowsByColumn(COL_MARK, TRUE, 1, 3));
  EXPECT_EQ(Column(0), (Texts{u"Z9", u"A1", u"B2", u"C3", u"A0"}));
}

TEST_F(SortList, SortCarriesSelectionAndFocus) {
  SetColumn({u"C3", u"A1", u"D4", u"B2"});
  Select({1, 2});  // A1 and D4; the focus is on the last one selected
  EXPECT_EQ(Focused(), 2);
  m_list.SortRowsByColumn(COL_MARK, TRUE, 0, -1);
  EXPECT_EQ(Column(0), (Texts{u"A1", u"B2", u"C3", u"D4"}));
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3}));
  EXPECT_EQ(Focused(), 3);
}

TEST_F(SortList, SwapRowsExchangesTextsAndItemData) {
  SetRows({{u"A1", u"D10", u"1.5", u"2"}, {u"B2", u"D13", u"3", u"4"}, {u"C3"}});
  Select({0});
  LVITEM item = {};
  item.mask = LVIF_PARAM | LVIF_IMAGE;
  item.iItem = 1;
  item.lParam = 77;
  item.iImage = 5;
  ::SendMessage(m_list.m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));

  m_list.SwapRows(0, 1);
  EXPECT_EQ(Rows(), (std::vector<Row>{{u"B2", u"D13", u"3", u"4"},
                                      {u"A1", u"D10", u"1.5", u"2"},
                                      {u"C3", u"", u"", u""}}));
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  EXPECT_EQ(Focused(), 1);
  LVITEM got = {};
  got.mask = LVIF_PARAM | LVIF_IMAGE;
  got.iItem = 0;
  ::SendMessage(m_list.m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.lParam, 77);
  EXPECT_EQ(got.iImage, 5);
}

// The quicksort's steps written out plainly on a vector of (text, tag) rows, recursing on the
// low side first; used to check which rows the control's sort leaves where.
struct ModelRow {
  std::u16string text;
  std::u16string tag;
};

void ModelSort(std::vector<ModelRow>& rows, bool ascending, int low, int high) {
  int lo = low, hi = high;
  const std::u16string pivot = rows[(lo + hi) / 2].text;
  auto less = [](const std::u16string& a, const std::u16string& b) {
    return NaturalIsLess(a.c_str(), b.c_str()) != FALSE;
  };
  while (lo <= hi) {
    while (lo < high && (ascending ? less(rows[lo].text, pivot) : less(pivot, rows[lo].text))) ++lo;
    while (hi > low && (ascending ? less(pivot, rows[hi].text) : less(rows[hi].text, pivot))) --hi;
    if (lo <= hi) {
      if (rows[lo].text != rows[hi].text) std::swap(rows[lo], rows[hi]);
      ++lo;
      --hi;
    }
  }
  if (low < hi) ModelSort(rows, ascending, low, hi);
  if (lo < high) ModelSort(rows, ascending, lo, high);
}

// Texts that tie in many ways (words, leading zeros, dash hundredths, NaN, mixed columns), so
// the order of equal rows, which the steps alone decide, is checked too.
TEST_F(SortList, FollowsTheQuicksortStepByStep) {
  const std::u16string pool[] = {u"X",  u"Y",   u"Z",    u"",    u"A1",  u"A01", u"A1-100",
                                 u"A2", u"B",   u"10",   u"A-1", u"nan", u"B1",  u"A1-2",
                                 u"a1", u"H10", u"HD13", u"A",   u"1",   u"01"};
  std::mt19937 random(20261214);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 2 + static_cast<int>(random() % 14);
    std::vector<ModelRow> model;
    Texts texts;
    for (int i = 0; i < n; ++i) {
      texts.push_back(pool[random() % std::size(pool)]);
      const std::string tag = std::to_string(i);
      model.push_back({texts.back(), std::u16string(tag.begin(), tag.end())});
    }
    const bool ascending = random() % 2 == 0;
    const int low = trial % 3 == 0 ? static_cast<int>(random() % n) : 0;
    const int high = trial % 4 == 0 ? low + static_cast<int>(random() % (n - low)) : n - 1;
    std::string trace = std::to_string(trial) + (ascending ? " up " : " down ") +
                        std::to_string(low) + ".." + std::to_string(high) + ":";
    for (const auto& t : texts) trace += " [" + std::string(t.begin(), t.end()) + "]";
    SCOPED_TRACE(trace);

    SetColumn(texts);
    const BOOL result =
        m_list.SortRowsByColumn(COL_MARK, ascending, low, high == n - 1 ? -1 : high);
    EXPECT_EQ(result, high > low ? TRUE : FALSE);
    if (high > low) ModelSort(model, ascending, low, high);
    Texts tags;
    for (const auto& row : model) tags.push_back(row.tag);
    ASSERT_EQ(Column(1), tags);
  }
}

// The list's click on the header of a column, as the list control sends it to its parent.
NMLISTVIEW ColumnClick(HWND hwndList, int nColumn) {
  NMLISTVIEW nm = {};
  nm.hdr.hwndFrom = hwndList;
  nm.hdr.idFrom = 1007;
  nm.hdr.code = LVN_COLUMNCLICK;
  nm.iItem = -1;
  nm.iSubItem = nColumn;
  return nm;
}

TEST_F(SortList, ColumnClickDoesNotSort) {
  SetColumn({u"B2", u"A1"});
  NMLISTVIEW nm = ColumnClick(m_list.m_hWnd, 0);
  ::SendMessage(m_parent.m_hWnd, WM_NOTIFY, 1007, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(Column(0), (Texts{u"B2", u"A1"}));
}

// The parent hands the column click back to the list, whose handler answers it with 0: the
// parent's map and its default processing never see it, and the rows stay.
TEST_F(SortList, ColumnClickIsReflectedToItsHandlerWhichAnswersZero) {
  SetColumn({u"B2", u"A1"});
  NMLISTVIEW nm = ColumnClick(m_list.m_hWnd, 1);
  LRESULT result = 0x5A5A;
  EXPECT_TRUE(m_parent.OnNotify(1007, reinterpret_cast<LPARAM>(&nm), &result));
  EXPECT_EQ(result, 0);
  result = 0x5A5A;
  EXPECT_TRUE(m_list.OnChildNotify(WM_NOTIFY, 1007, reinterpret_cast<LPARAM>(&nm), &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Column(0), (Texts{u"B2", u"A1"}));

  // Another notification of the list has no handler: it is not taken.
  nm.hdr.code = LVN_ITEMCHANGED;
  result = 0x5A5A;
  EXPECT_FALSE(m_list.OnChildNotify(WM_NOTIFY, 1007, reinterpret_cast<LPARAM>(&nm), &result));
  EXPECT_EQ(result, 0x5A5A);
}

}  // namespace
