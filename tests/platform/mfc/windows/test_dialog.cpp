// The test dialog's template, message maps and handlers.
#include "test_dialog.h"

#include "user_templates.h"

namespace {

// Every control is a visible child, and each row of kItems adds its own styles to this.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Each row gives style, extended style, x, y, width, height, control ID, window class and initial
// text; BS_DEFPUSHBUTTON makes OK the default button, so Enter presses it.
const DialogItemTemplate kItems[] = {
    {kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 100, 100, 50, 14, IDOK, u"Button", u"OK"},
    {kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 100, 120, 50, 14, IDCANCEL, u"Button", u"Cancel"},
    {kChild | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, WS_EX_STATICEDGE, 5, 5, 40, 12,
     IDC_PER, u"Edit", u""},
    {kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 50, 5, 50, 70, IDC_ARR, u"ComboBox",
     u""},
    {kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 5, 20, 40, 12, IDC_SCALE, u"Edit", u""},
    {kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 5, 35, 40, 12, IDC_COUNT, u"Edit", u""},
    {kChild | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 0, 5, 50, 100, 40, IDC_RESULT,
     u"Edit", u""},
    {kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 5, 95, 80, 10, IDC_AUX, u"Button", u"aux"},
    {kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 110, 5, 100, 80, IDC_LIST,
     u"SysListView32", u""},
    {kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 100, 140, 50, 14, IDC_ADD, u"Button", u"Add"},
};
// The combo strings are added in this order while the dialog initialises, so indexes 0 to 3 follow
// this list and the default m_nArr of 1 selects the second entry.
const DialogInitEntry kInit[] = {
    {IDC_ARR, CB_ADDSTRING, u"번호"},
    {IDC_ARR, CB_ADDSTRING, u"직경"},
    {IDC_ARR, CB_ADDSTRING, u"길이"},
    {IDC_ARR, CB_ADDSTRING, u"수량"},
};
// The item count is derived from kItems, but the init count is written as 4 and has to match the
// number of rows in kInit.
const DialogTemplate kDialog = {IDD_TEST,
                                0x412,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                0,
                                0,
                                0,
                                220,
                                160,
                                u"Test dialog",
                                u"굴림",
                                9,
                                0,
                                0,
                                1,
                                kItems,
                                sizeof kItems / sizeof kItems[0],
                                kInit,
                                4};
const DialogTemplate* const kDialogs[] = {&kDialog};
// The module holds the one dialog and no other resources (null, 0).
const ModuleResources kResources = {kDialogs, 1, nullptr, 0};

}  // namespace

// A function-local static runs its initializer once, so the SetUp of every fixture can call this
// and the resources are registered only the first time.
void RegisterTestTemplates() {
  // The comma expression lets a call that returns nothing initialise the bool.
  static const bool registered =
      (user::RegisterModuleResources(GetModuleHandleW(nullptr), &kResources), true);
  (void)registered;
}

// A column click reflected back to the list lands in the list's own handler.
BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CReflectingList::OnColumnClick)
END_MESSAGE_MAP()

void CReflectingList::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  ++m_nColumnClicks;
  // NMHDR is the first member of NMLISTVIEW, so the cast reaches iSubItem, the index of the
  // clicked column.
  m_nLastColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
  *pResult = 0;
}

// LVN_COLUMNCLICK from IDC_LIST is also mapped here, so a column click has a handler both in the
// dialog and in CReflectingList; the log and the list's counters show which one ran.
BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_KEEPFOCUS, &CTestDlg::OnKeepFocus)
ON_WM_CREATE()
ON_BN_CLICKED(IDC_ADD, &CTestDlg::OnAdd)
ON_CBN_SELCHANGE(IDC_ARR, &CTestDlg::OnArrChanged)
ON_WM_SIZE()
ON_COMMAND(ID_TABLE_COMMAND, &CTestDlg::OnTableCommand)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &CTestDlg::OnListColumnClick)
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Control subclasses the list window so that its messages pass through CReflectingList's
  // message map.
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_CBIndex(pDX, IDC_ARR, m_nArr);
  // When the text cannot be read as a number, DDX_Text fails the exchange, and OK leaves the
  // dialog open; the modal tests rely on this.
  DDX_Text(pDX, IDC_PER, m_dPer);
  DDX_Text(pDX, IDC_SCALE, m_dScale);
  DDX_Text(pDX, IDC_COUNT, m_nCount);
  DDX_Text(pDX, IDC_RESULT, m_strResult);
  DDX_Check(pDX, IDC_AUX, m_bAux);
}

BOOL CTestDlg::OnInitDialog() {
  // The entry is logged before the base call, so "init;" comes before anything that the base class
  // triggers.
  m_log += "init;";
  // The base OnInitDialog runs the data exchange that attaches m_list, so the columns can be
  // inserted only after this call.
  CDialog::OnInitDialog();
  m_list.InsertColumn(0, u"철근 ID", LVCFMT_CENTER, 100);
  m_list.InsertColumn(1, u"직경", LVCFMT_CENTER, 100);
  return TRUE;
}

void CTestDlg::OnCancel() {
  m_log += "cancel;";
  CDialog::OnCancel();
}

int CTestDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_log += "create;";
  // Records whether the window is already attached to this object when WM_CREATE arrives; it stays
  // -1 if OnCreate never runs.
  m_nCreateHwndKnown = m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this;
  return CDialog::OnCreate(lpCreateStruct);
}

void CTestDlg::OnClose() {
  m_log += "close;";
  CDialog::OnClose();
}

void CTestDlg::OnSize(UINT nType, int cx, int cy) {
  // The defaults of 99 and -1 let a test tell that no WM_SIZE arrived.
  m_nSizeType = nType;
  m_cx = cx;
  m_cy = cy;
  CDialog::OnSize(nType, cx, cy);
}

void CTestDlg::OnAdd() { m_log += "add;"; }
void CTestDlg::OnArrChanged() {
  // UpdateData(TRUE) reads every control into its member, so m_nArr holds the new selection and is
  // logged as, for example, "arr=2;".
  UpdateData(TRUE);
  m_log += "arr=" + std::to_string(m_nArr) + ";";
}
void CTestDlg::OnTableCommand() { m_log += "table;"; }
LRESULT CTestDlg::OnKeepFocus(WPARAM, LPARAM) {
  m_log += "keepfocus;";
  return TRUE;
}
void CTestDlg::OnListColumnClick(NMHDR*, LRESULT* pResult) {
  m_log += "dialog-columnclick;";
  *pResult = 1;
}

// Increments the counter first, because after delete this no member may be touched; m_pDeleted
// lets a test see the deletion without reading the freed object.
void CTestDlg::PostNcDestroy() {
  ++m_nPostNcDestroy;
  if (m_bDeleteOnDestroy) {
    if (m_pDeleted) *m_pDeleted = true;
    delete this;
  }
}
