// The main dialog's message map: its 23 entries in their order, and every push button of
// template 106 reaching a handler.
#include <user_model.h>

#include "main_dialog_fixture.h"

namespace {

// One entry of a message map: message, notification code and control id, compared field by field.
struct Entry {
  UINT message;
  UINT code;
  UINT id;
};

// Entries of this class's own map (not its bases').
std::vector<Entry> OwnEntries(const CKorvaneDlg& dlg) {
  std::vector<Entry> entries;
  // The loop stops at the entry whose nSig is AfxSig_end. The base map is not followed, so only
  // this class's own entries are collected.
  for (const AFX_MSGMAP_ENTRY* e = dlg.GetMessageMap()->lpEntries; e->nSig != AfxSig_end; ++e)
    entries.push_back({e->nMessage, e->nCode, e->nID});
  return entries;
}

TEST_F(MainDialog, MessageMapHasItsEntriesInOrder) {
  OpenDrawing();
  RunKorvane();
  ASSERT_NE(g_pMainDlg, nullptr);
  const Entry expected[] = {
      {WM_CLOSE, 0, 0},
      {0x7101, 0, 0},
      {WM_CREATE, 0, 0},
      {WM_COMMAND, BN_CLICKED, 1008},
      {WM_COMMAND, BN_CLICKED, 1009},
      {WM_COMMAND, BN_CLICKED, 1010},
      {WM_COMMAND, BN_CLICKED, 1011},
      {WM_COMMAND, BN_CLICKED, 1017},
      {WM_COMMAND, BN_CLICKED, 1018},
      {WM_COMMAND, BN_CLICKED, 1019},
      {WM_COMMAND, BN_CLICKED, 1021},
      {WM_COMMAND, BN_CLICKED, 1024},
      {WM_COMMAND, BN_CLICKED, 1026},
      {WM_COMMAND, CBN_SELCHANGE, 1025},
      {WM_COMMAND, BN_CLICKED, 1028},
      {WM_SIZE, 0, 0},
      {WM_COMMAND, 0, 1039},
      {WM_COMMAND, BN_CLICKED, 1033},
      {WM_COMMAND, BN_CLICKED, 1040},
      {WM_COMMAND, CBN_SELCHANGE, 1038},
      {WM_COMMAND, BN_CLICKED, 1034},
      {WM_COMMAND, BN_CLICKED, 1042},
      {WM_COMMAND, BN_CLICKED, 1043},
  };
  std::vector<Entry> entries = OwnEntries(*g_pMainDlg);
  // The count is asserted first, so the loop below stays inside both arrays.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    // Counts from one, so a failure names the entry by its place in the map.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(entries[i].message, expected[i].message);
    EXPECT_EQ(entries[i].code, expected[i].code);
    EXPECT_EQ(entries[i].id, expected[i].id);
  }
}

TEST_F(MainDialog, EveryPushButtonReachesAHandler) {
  OpenDrawing();
  RunKorvane();
  ASSERT_NE(g_pMainDlg, nullptr);
  std::vector<Entry> entries = OwnEntries(*g_pMainDlg);
  int buttons = 0;
  for (HWND child : user::Children(Dialog())) {
    if (user::ClassName(child) != u"Button") continue;
    // BS_TYPEMASK keeps only the button type, so check boxes and radio buttons, which share the
    // Button class, are skipped.
    const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
    const int id = GetDlgCtrlID(child);
    // Cancel is counted among the 17 as well, even though it is skipped below.
    ++buttons;
    if (id == IDCANCEL) continue;  // the close button: the base class's own map
    SCOPED_TRACE(id);
    bool wired = false;
    // A button counts as wired when any own entry is a BN_CLICKED command with its id.
    for (const Entry& e : entries)
      wired |= e.message == WM_COMMAND && e.code == BN_CLICKED && e.id == UINT(id);
    EXPECT_TRUE(wired);
  }
  EXPECT_EQ(buttons, 17);
}

}  // namespace
