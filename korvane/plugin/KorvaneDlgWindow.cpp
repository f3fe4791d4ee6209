// CKorvaneDlg: the window's own handlers: creation, initialisation, closing, the layout edits,
// the about and help boxes.
#include "plugin/KorvaneDlg.h"

#include "plugin/DocumentLock.h"
#include "plugin/EntryPoint.h"
#include "plugin/Reactors.h"
#include "plugin/SmallDialogs.h"
#include "plugin/XrecListScale.h"

namespace {

// The five layout edits, in the order EnableLayoutEdits sets them.
const UINT kLayoutEdits[] = {IDC_EDIT_TEXT_HEIGHT, IDC_EDIT_TEXT_HEIGHT2, IDC_EDIT_WIDTH_BOTTOM,
                             IDC_EDIT_ROW_HEIGHT, IDC_EDIT_WIDTH_SCALE};

// Width of each of the list's four columns, in pixels.
constexpr int kListColumnWidth = 100;

const TCHAR kHelpText[] =
    _T("* 반드시 재료표 생성전 스케일을 확인하시기 바랍니다.\r\n\r\n")
    _T("* 객체를 수동으로 입력하시면 정렬버튼을 한번 클릭하셔야 합니다.\r\n\r\n")
    _T("* 재료표를 생성하면 저장된데이타는 사라지므로 주의하시기 바랍니다.\r\n\r\n")
    _T("* 그 밖의 사용법과 문의는 프로젝트의 README 문서를 참고하시기 바랍니다.");

}  // namespace

int CKorvaneDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  m_strRegistryKey = _T("MirelIT");
  m_strProfileName = _T("Korvane");
  CreateWebPanel();
  return 0;
}

BOOL CKorvaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  m_listRebar.InsertColumn(COL_MARK, _T("철근 ID"), LVCFMT_CENTER, kListColumnWidth);
  m_listRebar.InsertColumn(COL_DIAMETER, _T("직경"), LVCFMT_CENTER, kListColumnWidth);
  m_listRebar.InsertColumn(COL_LENGTH, _T("길이"), LVCFMT_RIGHT, kListColumnWidth);
  m_listRebar.InsertColumn(COL_COUNT, _T("수량"), LVCFMT_RIGHT, kListColumnWidth);
  m_listRebar.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT |
                               LVS_EX_FLATSB | LVS_EX_INFOTIP);

  // Settings and the named-object dictionary are read under a read lock.
  CDocumentLock docLock(acDocManager->curDocument(), AcAp::kRead);
  // Without a drawing there is no dictionary to search.
  ads_name dictName = {0, 0};
  struct resbuf* pXrecList = NULL;
  if (acdbNamedObjDict(dictName) == RTNORM) pXrecList = acdbDictSearch(dictName, _T("XRECLIST"), 0);

  LoadSettings();
  EnableLayoutEdits();

  if (pXrecList != NULL) {
    double dScale = 0.0;
    if (ReadXrecListScale(pXrecList, dScale)) m_dScale = dScale;
    acutRelRb(pXrecList);
  }

  UpdateData(FALSE);
  docLock.Unlock();
  CenterWindow();
  PlaceWebPanel();
  return TRUE;
}

// The close box and the end of a schedule. Nothing touches the dialog once CloseMainDialog
// has destroyed it, so that is the last step.
void CKorvaneDlg::OnClose() {
  g_bDialogActive = 0;
  AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
  if (pDb != NULL) DetachDatabaseReactors(pDb);
  CWnd::OnClose();
  CloseMainDialog();
}

// Button 2 "닫기(&C)" and Esc.
void CKorvaneDlg::OnCancel() {
  g_bDialogActive = 0;
  AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
  if (pDb != NULL) DetachDatabaseReactors(pDb);
  CDialog::OnCancel();
  CloseMainDialog();
}

// The modeless dialog keeps the input focus whenever the host asks.
LRESULT CKorvaneDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

// General: all five edits; maker type: none; architecture: all but the gap below text. A
// table type outside the three leaves the edits as they are.
void CKorvaneDlg::EnableLayoutEdits() {
  static const BOOL kEnabled[3][5] = {
      {TRUE, TRUE, TRUE, TRUE, TRUE},
      {FALSE, FALSE, FALSE, FALSE, FALSE},
      {TRUE, TRUE, FALSE, TRUE, TRUE},
  };
  if (m_nTableType < TABLE_GENERAL || m_nTableType > TABLE_ARCHITECTURE) return;
  for (int i = 0; i < 5; ++i) {
    CWnd* pEdit = GetDlgItem(kLayoutEdits[i]);
    if (pEdit != NULL) pEdit->EnableWindow(kEnabled[m_nTableType][i]);
  }
}

void CKorvaneDlg::OnTableTypeChanged() {
  UpdateData(TRUE);
  EnableLayoutEdits();
}

void CKorvaneDlg::OnTableTypeCommand() {
  UpdateData(TRUE);
  EnableLayoutEdits();
}

void CKorvaneDlg::OnRoundingChanged() { UpdateData(TRUE); }

void CKorvaneDlg::OnAbout() {
  CAboutDlg dlgAbout(NULL);
  dlgAbout.DoModal();
}

void CKorvaneDlg::OnShowHelp() {
  CHelpDlg dlgHelp(NULL);
  dlgHelp.m_strHelpText = kHelpText;
  dlgHelp.DoModal();
}

void CKorvaneDlg::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
