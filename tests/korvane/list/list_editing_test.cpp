// The list editing commands: moves, deletions, the two sorts, manual entry and the multiplier.
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

// Adds two helpers to DialogFixture: rows whose first column names their starting index, and a
// button press sent as a message.
class ListEditing : public DialogFixture {
 protected:
  // Rows named r0, r1 ... so their movement shows.
  void SetNamedRows(int n) {
    // The names are built as narrow text and widened one char at a time, which works because "r"
    // and decimal digits are all ASCII.
    Texts names;
    for (int i = 0; i < n; ++i) {
      const std::string s = "r" + std::to_string(i);
      names.push_back(std::u16string(s.begin(), s.end()));
    }
    // Row i starts as ri, so after a move or a delete the first column shows which starting rows
    // went where.
    SetColumn(List(), names);
  }
  // Sends WM_COMMAND with BN_CLICKED and the control's window as lParam, as a real press does, so
  // the dialog's message map picks the handler. GetDlgItem must find the control, or the
  // dereference fails.
  void Click(int nID) {
    m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_pDlg->GetDlgItem(nID)->m_hWnd));
  }
};

// Each case fills fresh rows, selects, runs one command and checks the first column. The selection
// is checked only for moves.
TEST_F(ListEditing, MovesAndDeletions) {
  enum Op { kUp, kDown, kDelete, kDeleteAll };
  struct Case {
    const char* name;
    int rows;
    std::vector<int> selected;
    Op op;
    Texts after;
    // For moves the selection follows the moved rows: in "up: block of two", rows 2 and 3 become
    // rows 1 and 2, so {2, 3} turns into {1, 2}.
    std::vector<int> selectedAfter;
  } cases[] = {
      {"up: block of two", 5, {2, 3}, kUp, {u"r0", u"r2", u"r3", u"r1", u"r4"}, {1, 2}},
      {"down: block of two", 5, {2, 3}, kDown, {u"r0", u"r1", u"r4", u"r2", u"r3"}, {3, 4}},
      {"down: separate rows", 5, {1, 3}, kDown, {u"r0", u"r2", u"r1", u"r4", u"r3"}, {2, 4}},
      {"up: separate rows", 5, {1, 3}, kUp, {u"r1", u"r0", u"r3", u"r2", u"r4"}, {0, 2}},
      {"up: row 0 among them stops all",
       5,
       {0, 3},
       kUp,
       {u"r0", u"r1", u"r2", u"r3", u"r4"},
       {0, 3}},
      {"down: last row among them stops all",
       5,
       {1, 4},
       kDown,
       {u"r0", u"r1", u"r2", u"r3", u"r4"},
       {1, 4}},
      {"up: nothing selected", 3, {}, kUp, {u"r0", u"r1", u"r2"}, {}},
      {"down: nothing selected", 3, {}, kDown, {u"r0", u"r1", u"r2"}, {}},
      {"delete 0, 2, 4 of six", 6, {0, 2, 4}, kDelete, {u"r1", u"r3", u"r5"}, {}},
      {"delete: nothing selected", 3, {}, kDelete, {u"r0", u"r1", u"r2"}, {}},
      {"delete all", 3, {1}, kDeleteAll, {}, {}},
      {"delete all of none", 0, {}, kDeleteAll, {}, {}},
  };
  // Rows and selection are set again for each case, so no case depends on the one before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetNamedRows(c.rows);
    Select(List(), c.selected);
    switch (c.op) {
      case kUp:
        m_pDlg->OnMoveUp();
        break;
      case kDown:
        m_pDlg->OnMoveDown();
        break;
      case kDelete:
        m_pDlg->OnDeleteSelected();
        break;
      case kDeleteAll:
        m_pDlg->OnDeleteAll();
        break;
    }
    EXPECT_EQ(Column(List(), 0), c.after);
    // Separate rows each swap with their own neighbour: {1, 3} down swaps r1 with r2 and r3 with
    // r4. If any selected row already sits at the edge in that direction, no row moves at all.
    if (c.op == kUp || c.op == kDown) {
      EXPECT_EQ(Selected(List()), c.selectedAfter);
    }
  }
}

// The selection follows the row, so r2 goes from index 2 to 1 to 0 over two clicks. The third
// click finds it at the top and changes nothing.
TEST_F(ListEditing, SelectedRowsMoveAgainOnTheNextClick) {
  SetNamedRows(4);
  Select(List(), {2});
  m_pDlg->OnMoveUp();
  m_pDlg->OnMoveUp();
  EXPECT_EQ(Column(List(), 0), (Texts{u"r2", u"r0", u"r1", u"r3"}));
  m_pDlg->OnMoveUp();  // at the top now: nothing moves
  EXPECT_EQ(Column(List(), 0), (Texts{u"r2", u"r0", u"r1", u"r3"}));
}

// SortSelectedIndices sorts the CUIntArray in place, ascending. The values straddle 65535 and
// 65536: the low 16 bits of 65536 and 70000 are 0 and 4464, so an order taken from 16 bits alone
// would put both before 3.
TEST_F(ListEditing, SortSelectedIndices) {
  CUIntArray a;
  for (UINT v : {70000u, 3u, 65536u, 0u, 65535u}) a.Add(v);
  CKorvaneDlg::SortSelectedIndices(a);
  std::vector<UINT> got;
  // The values are copied into a std::vector so gtest can compare and print the whole array at
  // once.
  for (INT_PTR i = 0; i < a.GetSize(); ++i) got.push_back(a[i]);
  EXPECT_EQ(got, (std::vector<UINT>{0, 3, 65535, 65536, 70000}));
}

// Arrays that arrive in order, or in order but for one place, all come out ascending.
TEST_F(ListEditing, SortSelectedIndicesOfAnyShape) {
  // Covers empty input, one element, sorted input, duplicates, one element out of place at the
  // end, a rotation and a full reversal.
  const std::vector<std::vector<UINT>> cases = {
      {}, {4}, {1, 2, 3}, {2, 2, 5}, {1, 2, 3, 0}, {3, 1, 2}, {9, 8, 7, 6}, {0, 5, 5, 4, 9}};
  for (const auto& in : cases) {
    SCOPED_TRACE(::testing::PrintToString(in));
    CUIntArray a;
    for (UINT v : in) a.Add(v);
    CKorvaneDlg::SortSelectedIndices(a);
    std::vector<UINT> got, want = in;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) got.push_back(a[i]);
    // The expected result is std::sort of the input, so only ascending order with duplicates kept
    // is checked, not any particular algorithm.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

// Row numbers above 65,535 are not cut to 16 bits: the right rows go and move.
TEST_F(ListEditing, RowsBeyondSixteenBits) {
  // With 70000 rows, the selected indices 65536 and 69998 lie past 16 bits. Row 69998 moves down
  // into the last row, 69999.
  SetNamedRows(70000);
  Select(List(), {5, 65536, 69998});
  m_pDlg->OnMoveDown();
  EXPECT_EQ(List().GetItemText(65537, 0), u"r65536");
  EXPECT_EQ(List().GetItemText(65536, 0), u"r65537");
  EXPECT_EQ(List().GetItemText(69999, 0), u"r69998");
  EXPECT_EQ(List().GetItemText(6, 0), u"r5");
  // The selection followed each row down, so one move up returns all three rows to where they
  // started.
  m_pDlg->OnMoveUp();
  EXPECT_EQ(List().GetItemText(65536, 0), u"r65536");
  EXPECT_EQ(List().GetItemText(69998, 0), u"r69998");
  EXPECT_EQ(List().GetItemText(0, 0), u"r0");

  // Four rows go, leaving 69996. Each later row shifts up by the number of deleted rows before it:
  // r65534 has only r1 before it and lands at 65533, r65537 follows r65535 and r65536 and lands at
  // 65534, and r69998 shifts by three to 69995.
  Select(List(), {1, 65535, 65536, 69999});
  m_pDlg->OnDeleteSelected();
  ASSERT_EQ(List().GetItemCount(), 69996);
  EXPECT_EQ(List().GetItemText(0, 0), u"r0");
  EXPECT_EQ(List().GetItemText(1, 0), u"r2");
  EXPECT_EQ(List().GetItemText(65533, 0), u"r65534");
  EXPECT_EQ(List().GetItemText(65534, 0), u"r65537");
  EXPECT_EQ(List().GetItemText(69995, 0), u"r69998");
}

// Each row is a mark and a diameter. Under the default settings the diameter column is the primary
// sort column.
const std::vector<Row> kExampleRows = {
    {u"A2", u"D13"}, {u"A10", u"D13"}, {u"B1", u"D22"},
    {u"A1", u"D13"}, {u"C1", u"D22"},  {u"A1-2", u"D10"},
};

TEST_F(ListEditing, SortsWithTheDefaultSettings) {
  // UpdateData(FALSE) shows the members in the controls, so the sort combos start at their
  // defaults: primary column 1, secondary column 0.
  m_pDlg->UpdateData(FALSE);
  SetRows(List(), kExampleRows);
  // The plain sort puts diameters descending (D22, D13, D10), then sorts each run of identical
  // diameters by mark, ascending: B1 before C1, and A1 before A2 before A10.
  m_pDlg->OnSortRows();
  EXPECT_EQ(Column(List(), 0), (Texts{u"B1", u"C1", u"A1", u"A2", u"A10", u"A1-2"}));
  EXPECT_EQ(Column(List(), 1), (Texts{u"D22", u"D22", u"D13", u"D13", u"D13", u"D10"}));

  SetRows(List(), kExampleRows);
  // The architecture sort puts diameters ascending. Each run is again sorted by mark, ascending,
  // so A1-2, the only D10 row, comes first.
  m_pDlg->OnSortRowsArchitecture();
  EXPECT_EQ(Column(List(), 0), (Texts{u"A1-2", u"A1", u"A2", u"A10", u"B1", u"C1"}));
  EXPECT_EQ(Column(List(), 1), (Texts{u"D10", u"D13", u"D13", u"D13", u"D22", u"D22"}));
}

TEST_F(ListEditing, SortsTakeTheColumnsShownInTheCombos) {
  m_pDlg->UpdateData(FALSE);
  struct Case {
    const char* name;
    int primary, secondary;
    bool architecture;
    std::vector<Row> rows;
    Texts marks;
  } cases[] = {
      {"primary equals secondary",
       0,
       0,
       false,
       {{u"A1"}, {u"B2"}, {u"A10"}},
       {u"B2", u"A10", u"A1"}},
      {"runs by identical texts: A1 and A01 apart",
       1,
       0,
       true,
       {{u"Z", u"A1"}, {u"Y", u"A01"}, {u"X", u"A1"}},
       {u"Z", u"Y", u"X"}},
      {"by count, then length",
       3,
       2,
       true,
       {{u"a", u"", u"2", u"5"}, {u"b", u"", u"1", u"5"}, {u"c", u"", u"9", u"1"}},
       {u"c", u"b", u"a"}},
      {"empty list", 1, 0, false, {}, {}},
      {"one row", 1, 0, false, {{u"A1", u"D10"}}, {u"A1"}},
  };
  // The checks after each sort show that it reads the combos into m_nArr1 and m_nArr2 first. In
  // the A01 case, A1 and A01 tie, so the primary sort keeps Z, Y, X. Runs need identical text, so
  // Z and X are never sorted together by column 0. In the count case, count 1 puts c first, and
  // within the run of 5 the lengths 1 and 2 put b before a.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_pDlg->GetDlgItem(IDC_COMBO_ARR1)->SendMessage(CB_SETCURSEL, c.primary);
    m_pDlg->GetDlgItem(IDC_COMBO_ARR2)->SendMessage(CB_SETCURSEL, c.secondary);
    SetRows(List(), c.rows);
    if (c.architecture)
      m_pDlg->OnSortRowsArchitecture();
    else
      m_pDlg->OnSortRows();
    EXPECT_EQ(m_pDlg->m_nArr1, c.primary);
    EXPECT_EQ(m_pDlg->m_nArr2, c.secondary);
    EXPECT_EQ(Column(List(), 0), c.marks);
  }
}

// Runs are found by identical primary texts from an empty start: rows with an empty primary
// text form a run of their own, and so do rows with the same word, though words are all
// equal for the natural order.
TEST_F(ListEditing, SortRunsOfEmptyAndWordPrimaries) {
  // With the default combos, column 1 is primary and column 0 secondary, so each Row here is a
  // mark, then a diameter.
  m_pDlg->UpdateData(FALSE);
  struct Case {
    const char* name;
    bool architecture;
    std::vector<Row> rows;  // mark, diameter
    std::vector<Row> after;
  } cases[] = {
      {"empty primaries lead: the first run",
       true,
       {{u"C1", u""}, {u"A1", u""}, {u"B1", u"D13"}, {u"A2", u"D13"}},
       {{u"A1", u""}, {u"C1", u""}, {u"A2", u"D13"}, {u"B1", u"D13"}}},
      {"empty primaries last",
       false,
       {{u"C1", u""}, {u"A1", u""}, {u"B1", u"D13"}},
       {{u"B1", u"D13"}, {u"A1", u""}, {u"C1", u""}}},
      {"all primaries empty: one run",
       false,
       {{u"C1", u""}, {u"B1", u""}, {u"A1", u""}},
       {{u"A1", u""}, {u"B1", u""}, {u"C1", u""}}},
      {"one word: one run", false, {{u"B1", u"X"}, {u"A1", u"X"}}, {{u"A1", u"X"}, {u"B1", u"X"}}},
      {"two words are exchanged, each its own run",
       false,
       {{u"B1", u"Y"}, {u"A1", u"X"}},
       {{u"A1", u"X"}, {u"B1", u"Y"}}},
      {"two words are exchanged by the architecture sort too",
       true,
       {{u"B1", u"Y"}, {u"A1", u"X"}},
       {{u"A1", u"X"}, {u"B1", u"Y"}}},
      {"a word and an empty text",
       true,
       {{u"B1", u"X"}, {u"A1", u""}},
       {{u"A1", u""}, {u"B1", u"X"}}},
      // Equal for the natural order, but not one run: the marks do not reorder them.
      {"words exchanged stay apart",
       false,
       {{u"A1", u"Y"}, {u"B1", u"X"}},
       {{u"B1", u"X"}, {u"A1", u"Y"}}},
      {"a word and an empty text stay apart",
       true,
       {{u"A1", u""}, {u"B1", u"X"}},
       {{u"B1", u"X"}, {u"A1", u""}}},
  };
  // An empty text comes before D13 in natural order, so empty primaries lead in the ascending sort
  // and trail in the descending one. Words tie with each other and with empty text, yet the cases
  // expect two such rows to come out exchanged under both sorts. Being separate runs, the marks
  // never put them back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRows(List(), c.rows);
    if (c.architecture)
      m_pDlg->OnSortRowsArchitecture();
    else
      m_pDlg->OnSortRows();
    std::vector<Row> after;
    // Only the first two cells of each row are compared.
    for (const Row& r : Rows(List())) after.push_back({r[0], r[1]});
    EXPECT_EQ(after, c.after);
  }
}

// A sort combo without a selection gives column -1: its texts read as empty, so the primary
// sort moves nothing and the whole list is one run for the secondary sort.
TEST_F(ListEditing, SortWithoutPrimaryColumn) {
  // CB_SETCURSEL with -1 clears the combo. The list then ends up in column 0 ascending order, the
  // work of the default secondary sort.
  m_pDlg->UpdateData(FALSE);
  m_pDlg->GetDlgItem(IDC_COMBO_ARR1)->SendMessage(CB_SETCURSEL, WPARAM(-1));
  SetRows(List(), kExampleRows);
  m_pDlg->OnSortRows();
  EXPECT_EQ(m_pDlg->m_nArr1, -1);
  EXPECT_EQ(Column(List(), 0), (Texts{u"A1", u"A1-2", u"A2", u"A10", u"B1", u"C1"}));
}

// A rejected edit is reported, and the sort still goes on with the combos just read.
TEST_F(ListEditing, SortAfterARejectedEdit) {
  m_pDlg->UpdateData(FALSE);
  SetControlText(IDC_EDIT_PER, u"x");
  m_pDlg->GetDlgItem(IDC_COMBO_ARR1)->SendMessage(CB_SETCURSEL, 0);
  SetRows(List(), kExampleRows);
  m_pDlg->OnSortRowsArchitecture();
  EXPECT_EQ(m_out.str(), "[message] Please enter a number.\n");
  // With both combos at column 0, the architecture sort orders the marks ascending: A1, A1-2, A2,
  // A10, B1, C1.
  EXPECT_EQ(Column(List(), 0), (Texts{u"A1", u"A1-2", u"A2", u"A10", u"B1", u"C1"}));
}

// Each step goes through Click, so this checks the message map wiring. The list state carries over
// from one step to the next.
TEST_F(ListEditing, ButtonsReachTheirHandlers) {
  m_pDlg->UpdateData(FALSE);
  SetRows(List(), kExampleRows);
  Click(IDC_BTN_SORT_ARCHITECTURE);
  EXPECT_EQ(Column(List(), 0), (Texts{u"A1-2", u"A1", u"A2", u"A10", u"B1", u"C1"}));
  Click(IDC_BTN_SORT);
  EXPECT_EQ(Column(List(), 0), (Texts{u"B1", u"C1", u"A1", u"A2", u"A10", u"A1-2"}));
  // After the plain sort, row 1 is C1. Moving it up and down keeps it selected, so the delete that
  // follows removes C1 and leaves five rows.
  Select(List(), {1});
  Click(IDC_BTN_MOVE_UP);
  EXPECT_EQ(List().GetItemText(0, 0), u"C1");
  Click(IDC_BTN_MOVE_DOWN);
  EXPECT_EQ(List().GetItemText(1, 0), u"C1");
  Click(IDC_BTN_DELETE_SELECTED);
  EXPECT_EQ(List().GetItemCount(), 5);
  Click(IDC_BTN_DELETE_ALL);
  EXPECT_EQ(List().GetItemCount(), 0);
}

// m_lines queues scripted input for the manual entry dialog: SET lines fill its fields and CLICK 1
// confirms. Each confirmed entry appends a row holding exactly the typed texts: the spaces around
// A1, "four" and an all-empty row are all kept, with no trimming and no number check.
TEST_F(ListEditing, ManualEntryIsTakenAsTyped) {
  SetRows(List(), {{u"A1", u"D13", u"12.500", u"4"}});
  m_lines = {"DLG SET 1019  A1 ", "DLG SET 1020 D13", "DLG SET 1021 12500", "DLG SET 1022 four",
             "DLG CLICK 1"};
  m_pDlg->OnAddManually();
  m_lines = {"DLG CLICK 1"};  // all four empty
  m_pDlg->OnAddManually();
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D13", "DLG SET 1021 12.500", "DLG SET 1022 4",
             "DLG CLICK 1"};
  m_pDlg->OnAddManually();
  EXPECT_EQ(Rows(List()), (std::vector<Row>{{u"A1", u"D13", u"12.500", u"4"},
                                            {u" A1 ", u"D13", u"12500", u"four"},
                                            {u"", u"", u"", u""},
                                            {u"A1", u"D13", u"12.500", u"4"}}));
}

TEST_F(ListEditing, CancelledDialogsChangeNothing) {
  SetRows(List(), {{u"A1", u"D13", u"1", u"4"}});
  // Each of the three ways to close without confirming is tried on both the manual entry and the
  // multiplier. None of them changes the list.
  for (const char* cancel : {"DLG CLICK 2", "*CANCEL*", "DLG CLOSE"}) {
    SCOPED_TRACE(cancel);
    m_lines = {"DLG SET 1019 B2", cancel};
    m_pDlg->OnAddManually();
    m_lines = {"DLG SET 1022 3", cancel};
    m_pDlg->OnMultiplyCounts();
    EXPECT_EQ(Rows(List()), (std::vector<Row>{{u"A1", u"D13", u"1", u"4"}}));
  }
  // With m_lines empty the dialog gets no input and ends as cancelled.
  m_pDlg->OnAddManually();  // nothing queued: cancelled
  EXPECT_EQ(List().GetItemCount(), 1);
}

// Each case builds one row per count with 2.5 in column 2, selects only row 0, runs the multiplier
// with the queued factor and checks column 3. Every row's count is multiplied, not only the
// selected one, and column 2 never changes.
TEST_F(ListEditing, MultiplyCounts) {
  struct Case {
    const char* factor;  // nullptr: confirmed without typing
    Texts counts, after;
  } cases[] = {
      {"2", {u"3", u"2.5", u"10"}, {u"6", u"5", u"20"}},
      {"0.5", {u"3", u"5"}, {u"2", u"2"}},  // halves go to the even neighbour
      {"2", {u"many", u""}, {u"0", u"0"}},
      {"-1", {u"0"}, {u"-0"}},
      {nullptr, {u"7", u"1.5"}, {u"0", u"0"}},
      {"1e3", {u"1.2345"}, {u"1234"}},  // 1234.5 rounds to even
      {"1", {u"1e22", u"-0.4"}, {u"10000000000000000000000", u"-0"}},
      {"10", {u"1e308"}, {u"inf"}},
  };
  // Results are whole numbers. Counts that are not numbers, or are empty, count as 0. Confirming
  // with nothing typed multiplies by 0. A negative zero is written "-0", 1e22 is written in full
  // digits, and 10 × 1e308 overflows to "inf".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor ? c.factor : "(nothing typed)");
    std::vector<Row> rows;
    for (const auto& count : c.counts) rows.push_back({u"A1", u"D13", u"2.5", count});
    SetRows(List(), rows);
    Select(List(), {0});
    m_lines.clear();
    // The factor is typed only when the case gives one; otherwise the dialog is confirmed with its
    // field as it opened.
    if (c.factor) m_lines.push_back(std::string("DLG SET 1022 ") + c.factor);
    m_lines.push_back("DLG CLICK 1");
    m_pDlg->OnMultiplyCounts();
    EXPECT_EQ(Column(List(), 3), c.after);
    EXPECT_EQ(Column(List(), 2), Texts(c.counts.size(), u"2.5"));
  }
}

// The first confirm, with "abc", is refused with a message, and the dialog goes on to the next
// queued lines, where 3 is accepted: 4 × 3 = 12.
TEST_F(ListEditing, MultiplierRefusesTextThatIsNotANumber) {
  SetRows(List(), {{u"A1", u"D13", u"1", u"4"}});
  m_lines = {"DLG SET 1022 abc", "DLG CLICK 1", "DLG SET 1022 3", "DLG CLICK 1"};
  m_pDlg->OnMultiplyCounts();
  EXPECT_EQ(m_out.str(), "[message] Please enter a number.\n");
  EXPECT_EQ(Column(List(), 3), (Texts{u"12"}));
}

}  // namespace
