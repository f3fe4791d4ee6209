// The list view in report view: columns, cell texts, item data (image, parameter, state),
// the one focused row, the selection walk, and 100,000 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commctrl.h"

namespace {

// Each test gets a fresh report-view list with no parent and no columns; TearDown destroys it.
class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_VISIBLE, 0, 0,
                           400, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override { DestroyWindow(list); }

  // Each inserted column must report the index it was asked for.
  void AddColumns(int n) {
    for (int i = 0; i < n; ++i) {
      LVCOLUMNW col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.pszText = const_cast<LPWSTR>(u"c");
      col.cx = 100;
      ASSERT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col)), i);
    }
  }
  // Returns the index the row landed at; an index past the end becomes the new last row.
  int Insert(int at, const char16_t* text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    return int(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  // The row goes in wParam and the column in iSubItem; FALSE means there is no such row or column.
  BOOL SetText(int row, int col, const char16_t* text) {
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = const_cast<LPWSTR>(text);
    return BOOL(SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
  }
  // The buffer is prefilled with '#' so a missing terminator shows; with size 3, "D13" comes back
  // as two characters and a terminator, n = 2, "D1".
  std::u16string Text(int row, int col, int size = 64) {
    std::u16string buffer(size, u'#');
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    int n = int(SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(buffer[n], u'\0');
    return buffer.substr(0, n);
  }
  // Only the bits in mask change; row -1 applies the change to every row.
  void SetState(int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  }
  // The 0xFFFF mask asks for every state bit in the low sixteen.
  UINT State(int row) { return UINT(SendMessageW(list, LVM_GETITEMSTATE, row, 0xFFFF)); }

  HWND list = nullptr;
};

TEST_F(ListView, HeaderCountsTheColumns) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 0);
  AddColumns(4);
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(GetParent(header), list);
}

TEST_F(ListView, CellTextsWithTheirEdges) {
  AddColumns(4);
  EXPECT_EQ(Insert(0, u"A1"), 0);
  EXPECT_EQ(Insert(99, u"B2"), 1);  // beyond the end: appended
  // Inserting at 0 pushes A1 to row 1 and B2 to row 2.
  EXPECT_EQ(Insert(0, u"Z0"), 0);
  EXPECT_TRUE(SetText(1, 1, u"D13"));
  EXPECT_TRUE(SetText(1, 3, u"12"));
  EXPECT_FALSE(SetText(1, 4, u"x"));  // no such column
  EXPECT_FALSE(SetText(5, 0, u"x"));  // no such row
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Text(0, 0), u"Z0");
  EXPECT_EQ(Text(1, 0), u"A1");
  EXPECT_EQ(Text(1, 1), u"D13");
  EXPECT_EQ(Text(1, 2), u"");  // never set
  EXPECT_EQ(Text(1, 3), u"12");
  EXPECT_EQ(Text(1, -1), u"");      // below 0: empty
  EXPECT_EQ(Text(7, 0), u"");       // no such row: empty
  EXPECT_EQ(Text(1, 1, 3), u"D1");  // cut to the buffer, terminated
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
  // Deleting row 0 moves every later row up by one.
  EXPECT_EQ(Text(0, 0), u"A1");
  EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 9, 0));
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

// The exchange of two rows the sort does: texts, then image, parameter and state with the
// full state mask, through LVM_GETITEMW and LVM_SETITEMW.
TEST_F(ListView, ItemDataTravelsWithGetAndSetItem) {
  AddColumns(2);
  Insert(0, u"a");
  Insert(1, u"b");
  LVITEMW first{};
  first.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  first.iItem = 0;
  first.iImage = 7;
  first.lParam = 0x1234;
  first.state =
      LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | INDEXTOOVERLAYMASK(3) | INDEXTOSTATEIMAGEMASK(2);
  // Set and get below use the same mask, so the state read back is exactly the state written.
  first.stateMask = 0xFF0F;
  ASSERT_TRUE(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&first)));

  LVITEMW a{}, b{};
  a.mask = b.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  a.stateMask = b.stateMask = 0xFF0F;
  a.iItem = 0;
  b.iItem = 1;
  a.state = b.state = 0xDEAD;  // sentinels: every bit must be written
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&a)));
  // Both gets pass wParam 0; the row comes from iItem.
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&b)));
  EXPECT_EQ(a.iImage, 7);
  EXPECT_EQ(a.lParam, 0x1234);
  EXPECT_EQ(a.state, first.state);
  // Row 1 never had state, and its sentinel must be overwritten with zero.
  EXPECT_EQ(b.state, 0u);
  // Exchanging the row numbers makes each structure write its data onto the other row.
  std::swap(a.iItem, b.iItem);
  ASSERT_TRUE(
      SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&b)));  // row 0 gets row 1's
  ASSERT_TRUE(
      SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&a)));  // row 1 gets row 0's
  EXPECT_EQ(State(0), 0u);
  EXPECT_EQ(State(1), first.state);
  // The focus travels with the state, so row 1 is now the focused one.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 1);

  LVITEMW out{};
  out.mask = LVIF_PARAM;
  out.iItem = 5;
  // Row 5 does not exist, so the get fails.
  EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&out)));
}

TEST_F(ListView, OneRowHoldsTheFocus) {
  AddColumns(1);
  for (int i = 0; i < 5; ++i) Insert(i, u"r");
  SetState(1, LVIS_FOCUSED, LVIS_FOCUSED);
  // Focusing row 3 takes the focus from row 1: at most one row holds it.
  SetState(3, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(State(1), 0u);
  EXPECT_EQ(State(3), UINT(LVIS_FOCUSED));
  // Insert at 0 moves the focused row from 3 to 4.
  Insert(0, u"new");  // the focused row moves down with the insert
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 4);
  SendMessageW(list, LVM_DELETEITEM, 4, 0);
  // Deleting the focused row leaves no focus, so the search answers -1.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), -1);
}

TEST_F(ListView, SelectionWalkAndCount) {
  AddColumns(1);
  for (int i = 0; i < 8; ++i) Insert(i, u"r");
  for (int row : {1, 4, 7}) SetState(row, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> walked;
  // Starting at -1 searches from the first row, each call searches after i, and -1 ends the walk.
  for (int i = int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); i != -1;
       i = int(SendMessageW(list, LVM_GETNEXTITEM, i, LVNI_SELECTED)))
    walked.push_back(i);
  EXPECT_EQ(walked, (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  // LVNI_ALL ignores the state and gives the next row.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 4, LVNI_ALL), 5);
  // LVNI_ABOVE looks at the rows before 4; the nearest selected row is 1.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 4, LVNI_SELECTED | LVNI_ABOVE), 1);
  SetState(-1, 0, LVIS_SELECTED);  // -1: every row
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
}

TEST_F(ListView, ExtendedStyleKeepsTheBitsOutsideTheMask) {
  // The message returns the previous style; a zero mask sets every bit to lParam.
  EXPECT_EQ(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, 0x523), 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x523);
  // A mask of LVS_EX_GRIDLINES with lParam 0 clears only that bit: 0x523 & ~0x1 = 0x522.
  EXPECT_EQ(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0), 0x523);
  EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x522);
}

TEST_F(ListView, HundredThousandRows) {
  AddColumns(4);
  constexpr int kRows = 100000;
  for (int i = 0; i < kRows; ++i) {
    // Row i gets "A" and its last digit, so row 99999 reads "A9" and row 54321 reads "A1".
    std::u16string mark = u"A" + std::u16string(1, char16_t(u'0' + i % 10));
    ASSERT_EQ(Insert(i, mark.c_str()), i);
    ASSERT_TRUE(SetText(i, 3, u"7"));
  }
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), kRows);
  EXPECT_EQ(Text(kRows - 1, 0), u"A9");
  EXPECT_EQ(Text(kRows - 1, 3), u"7");
  EXPECT_EQ(Text(54321, 0), u"A1");
}

}  // namespace

// Deleted rows are dropped lazily: whatever the order of the deletions and whatever is read or
// inserted between them, the rows, their item data and the focus are those of a list that
// erased each row at once.
TEST_F(ListView, DeletionsInAnyOrderKeepRowsDataAndFocus) {
  struct Case {
    const char* name;
    // Each number is a row index as the list stands at that moment, not as it was first filled.
    std::vector<int> deletions;  // row numbers as they are at each deletion; -1: read all rows
  };
  const Case cases[] = {
      {"last to first, as the delete command does", {9, 7, 4, 2, 0}},
      {"first to last", {0, 0, 1, 3, 5}},
      {"the last row repeatedly", {11, 10, 9}},
      {"mixed, with reads between", {5, 1, -1, 8, 0, -1, 3, 3}},
      {"every row", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"out of range is refused", {12, 3, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting all rows keeps the columns, so the columns are added only the first time.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                     HDM_GETITEMCOUNT, 0, 0) == 0)
      AddColumns(2);
    // The list should match these vectors, on which each accepted deletion is made at once.
    std::vector<std::u16string> model;
    std::vector<LPARAM> params;
    for (int i = 0; i < 12; ++i) {
      model.push_back(u"r" + std::u16string(1, char16_t(u'a' + i)));
      Insert(i, model.back().c_str());
      SetText(i, 1, (u"x" + model.back()).c_str());
      LVITEMW data{};
      data.mask = LVIF_PARAM;
      data.iItem = i;
      data.lParam = 100 + i;
      SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
      params.push_back(100 + i);
    }
    // Row 6 is focused and selected and is tracked through the deletions.
    int focused = 6;
    SetState(focused, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    for (int row : c.deletions) {
      if (row == -1) {
        for (size_t r = 0; r < model.size(); ++r) ASSERT_EQ(Text(int(r), 0), model[r]);
        continue;
      }
      // With twelve rows, the last case refuses 12, accepts 3 and refuses 40.
      const bool inRange = row >= 0 && size_t(row) < model.size();
      EXPECT_EQ(SendMessageW(list, LVM_DELETEITEM, WPARAM(row), 0), inRange ? TRUE : FALSE);
      if (!inRange) continue;
      model.erase(model.begin() + row);
      params.erase(params.begin() + row);
      // For deletions 9, 7, 4, 2, 0 the focus stays 6, stays 6, becomes 5, then 4, then 3;
      // deleting the focused row itself gives -1.
      focused = focused == row ? -1 : (focused > row ? focused - 1 : focused);
      EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), LRESULT(model.size()));
    }
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), LRESULT(model.size()));
    for (size_t r = 0; r < model.size(); ++r) {
      EXPECT_EQ(Text(int(r), 0), model[r]);
      EXPECT_EQ(Text(int(r), 1), u"x" + model[r]);
      LVITEMW data{};
      data.mask = LVIF_PARAM;
      data.iItem = int(r);
      ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)));
      EXPECT_EQ(data.lParam, params[r]);
    }
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), focused);
    // Only the focused row was selected, so the selection follows the focus, and is -1 when that
    // row went.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), focused);
    // The list goes on working after the dropped rows: an insert lands where it is asked.
    Insert(0, u"new");
    EXPECT_EQ(Text(0, 0), u"new");
    if (!model.empty()) {
      // The former first row is pushed down to row 1 by the new insert.
      EXPECT_EQ(Text(1, 0), model[0]);
    }
  }
}
