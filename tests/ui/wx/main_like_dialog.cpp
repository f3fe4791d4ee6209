// The test dialogs' message maps, data exchange and template 910.
#include "main_like_dialog.h"

#include "user_templates.h"

// Routes the sort button's click and the first arrangement combo's selection change to handlers
// that only count them, so tests can check that each event arrived.
BEGIN_MESSAGE_MAP(CMainLikeDlg, CDialog)
ON_BN_CLICKED(IDC_BTN_SORT, &CMainLikeDlg::OnSortRows)
ON_CBN_SELCHANGE(IDC_COMBO_ARR1, &CMainLikeDlg::OnArrChanged)
END_MESSAGE_MAP()

BOOL CMainLikeDlg::OnInitDialog() {
  // Runs first because the base class performs the initial data exchange, which attaches
  // m_listRebar to its control before any columns are inserted.
  CDialog::OnInitDialog();
  const char16_t* titles[] = {u"철근 ID", u"직경", u"길이", u"수량"};
  for (int i = 0; i < 4; ++i) m_listRebar.InsertColumn(i, titles[i], LVCFMT_LEFT, 90);
  m_listRebar.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const char16_t* rows[][4] = {{u"A1", u"D13", u"3.500", u"12"},
                               {u"A2", u"D16", u"4.200", u"8"},
                               {u"B1", u"D22", u"6.000", u"4"},
                               {u"C1", u"H10", u"2.250", u"30"}};
  // InsertItem creates each row with its column-0 text, and SetItemText fills columns 1 to 3.
  for (int r = 0; r < 4; ++r) {
    m_listRebar.InsertItem(r, rows[r][0]);
    for (int c = 1; c < 4; ++c) m_listRebar.SetItemText(r, c, rows[r][c]);
  }
  return TRUE;
}

// Counts the cancel, then destroys the window instead of ending a modal loop, which suits the
// dialog when it is made with Create and shown modeless.
void CMainLikeDlg::OnCancel() {
  ++m_nCancels;
  DestroyWindow();
}

void CMainLikeDlg::OnSortRows() { ++m_nSortClicks; }
void CMainLikeDlg::OnArrChanged() { ++m_nArrChanges; }

// On a save the edit texts are parsed into the two doubles and the combo's selection index into
// m_nArr1, and a failed parse stops the exchange.
void CMainLikeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST_REBAR, m_listRebar);
  DDX_CBIndex(pDX, IDC_COMBO_ARR1, m_nArr1);
  DDX_Text(pDX, IDC_EDIT_PER, m_dPer);
  DDX_Text(pDX, IDC_EDIT_SCALE, m_dScale);
  DDX_Check(pDX, IDC_CHECK_AUX_LINES, m_bAuxLines);
}

// Typing "2.5" in the IDC_NUMBER edit yields m_dValue == 2.5 once OK triggers the exchange.
void CNumberDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NUMBER, m_dValue);
}

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {kChild | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, 0, 10, 19, 85, 16, IDC_NUMBER,
     u"Edit", u""},
    {kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 105, 7, 50, 14, IDOK, u"Button", u"확인"},
    {kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 105, 24, 50, 14, IDCANCEL, u"Button", u"취소"},
    {kChild | SS_LEFT | WS_GROUP, 0, 9, 7, 51, 10, -1, u"Static", u"증가배수 입력 :"},
};
// The item count is derived from kItems with sizeof, so adding an item needs no count change.
const DialogTemplate kDialog = {IDD_NUMBER,
                                0x412,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                0,
                                0,
                                0,
                                163,
                                43,
                                u"증가량 입력",
                                u"굴림",
                                9,
                                0,
                                0,
                                1,
                                kItems,
                                sizeof kItems / sizeof kItems[0],
                                nullptr,
                                0};
const DialogTemplate* const kDialogs[] = {&kDialog};
const ModuleResources kResources = {kDialogs, 1, nullptr, 0};

}  // namespace

void RegisterNumberTemplate() {
  // The function-local static is initialised once, so repeated calls register the resources only
  // once, and the comma operator yields true.
  static const bool registered =
      (user::RegisterModuleResources(GetModuleHandleW(nullptr), &kResources), true);
  (void)registered;
}
