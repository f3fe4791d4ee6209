// A number the exchange cannot read: the framework's message, the layout edits by the table
// type still held, and the sort going on with the values the exchange left.
#include "main_dialog_fixture.h"

namespace {

TEST_F(MainDialog, TableTypeChangeWithABadNumberKeepsTheHeldType) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG SET 1012 abc");
  Dlg("DLG COMBO 1038 1");
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
  // The exchange stopped at 1012; the table type, exchanged last, is still general.
  EXPECT_EQ(g_pMainDlg->m_nTableType, 0);
  EXPECT_TRUE(Enabled(IDC_EDIT_TEXT_HEIGHT));
  EXPECT_TRUE(Enabled(IDC_EDIT_WIDTH_BOTTOM));
}

TEST_F(MainDialog, SortGoesOnWithABadNumber) {
  OpenDrawing();
  RunKorvane();
  m_lines = {"DLG SET 1019 B1", "DLG SET 1020 D10", "DLG SET 1021 1.000", "DLG SET 1022 1",
             "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  m_lines = {"DLG SET 1019 A1", "DLG SET 1020 D13", "DLG SET 1021 1.000", "DLG SET 1022 1",
             "DLG CLICK 1"};
  Dlg("DLG CLICK 1021");
  Dlg("DLG SET 1015 x");
  m_out.str("");
  Dlg("DLG CLICK 1017");
  EXPECT_NE(m_out.str().find("[message] "), std::string::npos);
  auto rows = ListRows(Item(IDC_LIST_REBAR));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], u"A1");  // sorted all the same: diameters descending
}

}  // namespace
