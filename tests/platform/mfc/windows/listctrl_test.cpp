// CListCtrl over the list view: texts of any length, item data, the selection walk by
// POSITION, states and the header's count.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <vector>

namespace {

// Fixture: each test starts with a fresh popup parent and a report-style list whose four columns
// SetUp has already inserted.
class ListCtrl : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list needs a parent window; a plain "Static" popup serves, and it is never shown because
    // WS_VISIBLE is absent from its style.
    ASSERT_TRUE(parent.CreateEx(0, u"Static", u"", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE,
                            RECT{0, 0, 300, 200}, &parent, 1007));
    // Each column is appended at the header's current count, so the four headings land at indexes
    // 0 to 3 in this order, which RowsOfTexts checks as a count of 4.
    for (const char16_t* heading : {u"철근 ID", u"직경", u"길이", u"수량"})
      list.InsertColumn(list.GetHeaderCtrl()->GetItemCount(), heading, LVCFMT_CENTER, 100);
  }
  CWnd parent;
  CListCtrl list;
};

TEST_F(ListCtrl, RowsOfTexts) {
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
  int row = list.InsertItem(list.GetItemCount(), u"A1");
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(list.SetItemText(row, 1, u"D13"));
  EXPECT_TRUE(list.SetItemText(row, 2, u"3.250"));
  EXPECT_EQ(list.GetItemText(0, 0), u"A1");
  EXPECT_EQ(list.GetItemText(0, 1), u"D13");
  // A sub-item never set, a row past the end and a negative column all read back as empty text,
  // not as an error.
  EXPECT_EQ(list.GetItemText(0, 3), u"");
  EXPECT_EQ(list.GetItemText(1, 0), u"");
  EXPECT_EQ(list.GetItemText(0, -1), u"");
  WCHAR small[3];
  // A 3-character buffer keeps 2 characters plus the terminator, and the returned count leaves out
  // the terminator, so "3.250" reads as "3." with a result of 2.
  EXPECT_EQ(list.GetItemText(0, 2, small, 3), 2);
  EXPECT_EQ(std::u16string(small), u"3.");
}

TEST_F(ListCtrl, TextsOfEveryLength) {
  // The lengths straddle 255/256, 511/512 and 1023 so that a fixed internal buffer or a growth
  // step would show up as a cut text; the last character becomes '!' so a cut is visible at the
  // end.
  for (int length : {0, 1, 254, 255, 256, 511, 512, 1023, 5000}) {
    SCOPED_TRACE(length);
    std::u16string text(length, u'철');
    if (length) text.back() = u'!';
    list.DeleteAllItems();
    list.InsertItem(0, text.c_str());
    EXPECT_EQ(list.GetItemText(0, 0), text.c_str());
    EXPECT_EQ(list.GetItemText(0, 0).GetLength(), length);
  }
}

TEST_F(ListCtrl, SelectionByPosition) {
  for (int i = 0; i < 6; ++i) list.InsertItem(i, u"r");
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> rows;
  // GetNextSelectedItem returns the row that pos points at and advances pos, setting it to null
  // after the last selected row, which ends the loop.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
    rows.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(rows, (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(list.GetSelectedCount(), 3u);
  // LVIS_CUT is asked for but never set, so the masked result holds only the two bits that were
  // set.
  EXPECT_EQ(list.GetItemState(4, LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT),
            UINT(LVIS_FOCUSED | LVIS_SELECTED));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
  list.DeleteItem(1);
  // Deleting row 1 moves every later row up by one, so the selections on rows 4 and 5 become rows
  // 3 and 4, and 3 is now the first selected.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
}

TEST_F(ListCtrl, ItemDataAndImages) {
  list.InsertItem(0, u"a", 3);
  EXPECT_TRUE(list.SetItemData(0, 0xBEEF));
  EXPECT_EQ(list.GetItemData(0), DWORD_PTR(0xBEEF));
  LVITEM item{};
  item.mask = LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 0;
  ASSERT_TRUE(list.GetItem(&item));
  EXPECT_EQ(item.iImage, 3);
  EXPECT_EQ(item.lParam, 0xBEEF);
  // An index with no item reads as zero data.
  EXPECT_EQ(list.GetItemData(9), DWORD_PTR(0));
}

TEST_F(ListCtrl, ExtendedStyle) {
  list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT |
                        LVS_EX_FLATSB | LVS_EX_INFOTIP);
  // Reading the style back gives exactly the OR of the five flags that were set, with no other
  // bits.
  EXPECT_EQ(list.GetExtendedStyle(), 0x523u);
}

}  // namespace
