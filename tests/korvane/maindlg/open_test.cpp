// Opening the main dialog: its window, list columns, first values, the stored or the drawing's
// scale, the web panel, and the layout edits of each table type.
#include <afxhtml.h>
#include <user_model.h>

#include "main_dialog_fixture.h"
#include "plugin/WebPanel.h"

namespace {

struct Column {
  std::u16string text;
  int format;
  int width;
};

Column GetColumn(HWND hwndList, int index) {
  WCHAR buffer[64] = {};
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.pszText = buffer;
  column.cchTextMax = 64;
  EXPECT_TRUE(SendMessageW(hwndList, LVM_GETCOLUMNW, WPARAM(index), LPARAM(&column)));
  return {buffer, column.fmt & LVCFMT_JUSTIFYMASK, column.cx};
}

TEST_F(MainDialog, OpensWithItsWindowAndFirstValues) {
  OpenDrawing();
  RunKorvane();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(user::TopmostDialog(), Dialog());
  EXPECT_TRUE(IsWindowVisible(Dialog()));
  EXPECT_FALSE(arxhost::commandRunning());  // the command ended; the dialog stays

  CString caption;
  g_pMainDlg->GetWindowText(caption);
  EXPECT_EQ(std::u16string(caption.GetString()).rfind(u"철근 재료표 생성 - ", 0), 0u)
      << Utf8(caption.GetString());
  EXPECT_EQ(std::u16string(caption.GetString()).find(u'@'),
            std::u16string::npos);  // a credit, no address

  EXPECT_EQ(g_pMainDlg->m_strRegistryKey, CString(u"MirelIT"));
  EXPECT_EQ(g_pMainDlg->m_strProfileName, CString(u"Korvane"));
  EXPECT_EQ(Text(IDC_EDIT_RESULT), u"수행결과 메세지\r\n");
  EXPECT_EQ(SendMessageW(Item(IDC_CHECK_AUX_LINES), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(ListRows(Item(IDC_LIST_REBAR)).empty());

  // The defaults of a fresh registry, in their controls.
  EXPECT_EQ(Text(IDC_EDIT_PER), u"3");
  EXPECT_EQ(Text(IDC_EDIT_PER2), u"6");
  EXPECT_EQ(Text(IDC_EDIT_SCALE), u"1");
  EXPECT_EQ(Text(IDC_EDIT_TEXT_HEIGHT2), u"1.25");
  struct Combo {
    int id;
    int selection;
  } combos[] = {{IDC_COMBO_ARR1, 1},
                {IDC_COMBO_ARR2, 0},
                {IDC_COMBO_ADD_TYPE, 3},
                {IDC_COMBO_UPDN, 2},
                {IDC_COMBO_TABLE_TYPE, 0}};
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(SendMessageW(Item(c.id), CB_GETCURSEL, 0, 0), c.selection);
  }
}

TEST_F(MainDialog, ListHasItsColumnsAndExtendedStyle) {
  OpenDrawing();
  RunKorvane();
  HWND hwndList = Item(IDC_LIST_REBAR);
  ASSERT_NE(hwndList, nullptr);
  EXPECT_EQ(SendMessageW(HWND(SendMessageW(hwndList, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0),
            4);
  const Column expected[] = {{u"철근 ID", LVCFMT_CENTER, 100},
                             {u"직경", LVCFMT_CENTER, 100},
                             {u"길이", LVCFMT_RIGHT, 100},
                             {u"수량", LVCFMT_RIGHT, 100}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Column column = GetColumn(hwndList, i);
    EXPECT_EQ(column.text, expected[i].text);
    // The platform shows the first column left-aligned whatever it is given.
    if (i > 0) {
      EXPECT_EQ(column.format, expected[i].format);
    }
    EXPECT_EQ(column.width, expected[i].width);
  }
  EXPECT_EQ(SendMessageW(hwndList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x523);
}

TEST_F(MainDialog, IsCentredOverTheHostFrame) {
  OpenDrawing();
  RunKorvane();
  RECT frame, dialog;
  GetWindowRect(m_frame.m_hWnd, &frame);
  GetWindowRect(Dialog(), &dialog);
  EXPECT_NEAR((dialog.left + dialog.right) / 2.0, (frame.left + frame.right) / 2.0, 1.0);
  EXPECT_NEAR((dialog.top + dialog.bottom) / 2.0, (frame.top + frame.bottom) / 2.0, 1.0);
}

TEST_F(MainDialog, ScaleComesFromXreclistWhenItHasAThirteenthItem) {
  struct Case {
    const char* what;
    int dataItems;  // header items: 9, so data item 4 is item 12
    const char16_t* shown;
  } cases[] = {
      {"no XRECLIST", 0, u"2.5"},
      {"twelve items", 3, u"2.5"},
      {"thirteen items", 4, u"50"},
      {"more items", 6, u"4"},  // item 12 is still the fourth data item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(u"m_dScale", u"2.500");
    OpenDrawing(c.dataItems, c.dataItems == 4 ? 50.0 : 6.0);
    RunKorvane();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(IDC_EDIT_SCALE), c.shown);
    Dlg("DLG CLICK 2");
    arxhost::closeDocument(m_pDoc);
  }
}

TEST_F(MainDialog, ReadLockIsReleasedAfterOpening) {
  OpenDrawing();
  RunKorvane();
  EXPECT_EQ(arxhost::lockCount(m_pDoc), 0);
}

TEST_F(MainDialog, RefusedReadLockStillReadsAndReleasesNothing) {
  Store(u"m_dPer", u"4.500");
  OpenDrawing(4, 50.0);
  arxhost::failNextLocks(1);
  RunKorvane();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(IDC_EDIT_PER), u"4.5");
  EXPECT_EQ(Text(IDC_EDIT_SCALE), u"50");
  EXPECT_EQ(arxhost::lockCount(m_pDoc), 0);
}

TEST_F(MainDialog, WebPanelAlongTheBottom) {
  OpenDrawing();
  RunKorvane();
  HWND hwndPanel = Item(IDC_WEB_BROWSER);
  ASSERT_NE(hwndPanel, nullptr);
  EXPECT_EQ(user::ClassName(hwndPanel), u"Shell Embedding");
  RECT client, panel;
  GetClientRect(Dialog(), &client);
  GetWindowRect(hwndPanel, &panel);
  POINT topLeft{panel.left, panel.top};
  ScreenToClient(Dialog(), &topLeft);
  EXPECT_EQ(topLeft.x, 10);
  EXPECT_EQ(topLeft.y, client.bottom - 72);
  EXPECT_EQ(panel.right - panel.left, client.right - 20);
  EXPECT_EQ(panel.bottom - panel.top, 62);
  // Navigated once, to the page below the host's server root; nothing is fetched here.
  EXPECT_EQ(webctl::Navigations(hwndPanel),
            std::vector<std::u16string>{GetWebPanelAddress().GetString()});
  EXPECT_NE(g_pMainDlg->m_pBrowser, nullptr);
}

TEST_F(MainDialog, WebPanelIsLoadedAgainAtEachOpening) {
  OpenDrawing();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    RunKorvane();
    EXPECT_EQ(webctl::LiveControls(), 1);
    EXPECT_EQ(webctl::Navigations(Item(IDC_WEB_BROWSER)).size(), 1u);
    Dlg("DLG CLICK 2");
    EXPECT_EQ(webctl::LiveControls(), 0);
  }
}

TEST_F(MainDialog, WithoutABrowserTheDialogWorksWithoutThePanel) {
  webctl::SetBrowserAvailable(false);
  OpenDrawing();
  RunKorvane();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Item(IDC_WEB_BROWSER), nullptr);
  EXPECT_EQ(g_pMainDlg->m_pBrowser, nullptr);
  Dlg("DLG COMBO 1038 1");
  EXPECT_FALSE(Enabled(IDC_EDIT_TEXT_HEIGHT));
  Dlg("DLG CLICK 2");
  EXPECT_EQ(Dialog(), nullptr);
  webctl::SetBrowserAvailable(true);
}

// A control that is no browser is taken down again; one whose creation throws leaves nothing.
// Either way the dialog opens, works and closes without the panel.
TEST_F(MainDialog, AFailingControlLeavesNoPanel) {
  OpenDrawing();
  for (webctl::Failure failure : {webctl::Failure::kNoInterface, webctl::Failure::kThrows}) {
    SCOPED_TRACE(int(failure));
    webctl::SetFailure(failure);
    RunKorvane();
    webctl::SetFailure(webctl::Failure::kNone);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Item(IDC_WEB_BROWSER), nullptr);
    EXPECT_EQ(webctl::LiveControls(), 0);
    EXPECT_EQ(g_pMainDlg->m_pBrowser, nullptr);
    EXPECT_EQ(g_pMainDlg->m_strProfileName, CString(u"Korvane"));
    Dlg("DLG COMBO 1038 1");
    EXPECT_FALSE(Enabled(IDC_EDIT_TEXT_HEIGHT));
    Dlg("DLG CLICK 2");
    EXPECT_EQ(Dialog(), nullptr);
  }
}

// Edits 1016, 1023, 1029, 1030, 1027 by table type.
struct LayoutCase {
  int tableType;
  bool enabled[5];
};
const LayoutCase kLayoutCases[] = {
    {0, {true, true, true, true, true}},
    {1, {false, false, false, false, false}},
    {2, {true, true, false, true, true}},
};
const int kLayoutEdits[] = {IDC_EDIT_TEXT_HEIGHT, IDC_EDIT_TEXT_HEIGHT2, IDC_EDIT_WIDTH_BOTTOM,
                            IDC_EDIT_ROW_HEIGHT, IDC_EDIT_WIDTH_SCALE};

TEST_F(MainDialog, LayoutEditsFollowTheStoredTableTypeAtOpening) {
  OpenDrawing();
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.tableType);
    Store(u"m_nTableType", std::u16string(1, char16_t(u'0' + c.tableType)));
    RunKorvane();
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(kLayoutEdits[i]);
      EXPECT_EQ(Enabled(kLayoutEdits[i]), c.enabled[i]);
    }
    Dlg("DLG CLICK 2");
  }
}

TEST_F(MainDialog, LayoutEditsFollowTheTableTypeCombo) {
  OpenDrawing();
  RunKorvane();
  // Every order of change, so each state is also left for each other one.
  const int order[] = {1, 2, 0, 2, 1, 0};
  for (int type : order) {
    SCOPED_TRACE(type);
    Dlg("DLG COMBO 1038 " + std::to_string(type));
    EXPECT_EQ(g_pMainDlg->m_nTableType, type);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(kLayoutEdits[i]);
      EXPECT_EQ(Enabled(kLayoutEdits[i]), kLayoutCases[type].enabled[i]);
    }
  }
}

TEST_F(MainDialog, TableTypeCommandAppliesTheComboToo) {
  OpenDrawing();
  RunKorvane();
  SendMessageW(Item(IDC_COMBO_TABLE_TYPE), CB_SETCURSEL, 1, 0);  // no notification
  EXPECT_TRUE(Enabled(IDC_EDIT_TEXT_HEIGHT));
  SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(ID_TABLE_TYPE_COMMAND, 0), 0);
  EXPECT_EQ(g_pMainDlg->m_nTableType, 1);
  EXPECT_FALSE(Enabled(IDC_EDIT_TEXT_HEIGHT));
}

TEST_F(MainDialog, UnknownStoredTableTypeLeavesTheEditsAsTheyAre) {
  Store(u"m_nTableType", u"5");
  OpenDrawing();
  RunKorvane();
  for (int id : kLayoutEdits) EXPECT_TRUE(Enabled(id)) << id;
}

// A table type outside the three leaves each of the three states as it found it, the mixed
// one of the architecture table included.
TEST_F(MainDialog, TableTypeOutsideTheThreeLeavesTheEditsAsTheyAre) {
  OpenDrawing();
  RunKorvane();
  for (const LayoutCase& c : kLayoutCases) {
    for (int outside : {-1, 3, 100}) {
      SCOPED_TRACE(std::to_string(c.tableType) + " then " + std::to_string(outside));
      Dlg("DLG COMBO 1038 " + std::to_string(c.tableType));
      g_pMainDlg->m_nTableType = outside;
      g_pMainDlg->EnableLayoutEdits();
      for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kLayoutEdits[i]);
        EXPECT_EQ(Enabled(kLayoutEdits[i]), c.enabled[i]);
      }
    }
  }
}

TEST_F(MainDialog, RoundingComboIsTakenAtOnce) {
  OpenDrawing();
  RunKorvane();
  Dlg("DLG COMBO 1025 0");
  EXPECT_EQ(g_pMainDlg->m_nUpDn, 0);
  EXPECT_EQ(StoredText(u"m_nUpDn"), u"<none>");  // taken, not stored
}

TEST_F(MainDialog, KeepsTheFocusWhenTheHostAsks) {
  OpenDrawing();
  RunKorvane();
  EXPECT_EQ(SendMessageW(Dialog(), 0x7101, 0, 0), TRUE);
}

}  // namespace
