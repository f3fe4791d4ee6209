// CSortListCtrl on a live list control: the quicksort's results and exchanges, SwapRows,
// selection and focus carried with the rows, ranges and rejected columns.
#include <string>
#include <vector>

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

TEST_F(SortList, ColumnClickDoesNotSort) {
  SetColumn({u"B2", u"A1"});
  NMLISTVIEW nm = {};
  nm.hdr.hwndFrom = m_list.m_hWnd;
  nm.hdr.idFrom = 1007;
  nm.hdr.code = LVN_COLUMNCLICK;
  nm.iItem = -1;
  nm.iSubItem = 0;
  ::SendMessage(m_parent.m_hWnd, WM_NOTIFY, 1007, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(Column(0), (Texts{u"B2", u"A1"}));
}

}  // namespace
