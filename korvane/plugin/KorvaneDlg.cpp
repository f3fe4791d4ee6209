// CKorvaneDlg: construction, data exchange and the message map of the main dialog.
#include "plugin/KorvaneDlg.h"

// The settings get their defaults at construction, so the first exchange of the base
// initialisation shows sound values until the stored ones are read.
CKorvaneDlg::CKorvaneDlg(CWnd* pParent)
    : CDialog(IDD_KORVANE, pParent),
      m_strResult(_T("수행결과 메세지\r\n")),
      m_bAuxLines(FALSE),
      m_pBrowser(nullptr),
      m_arrAuxCorners(0, 8) {
  SetSettingsToDefaults(*this, false);
}

// The window is gone by now; the browser reference of the web panel goes with the object.
CKorvaneDlg::~CKorvaneDlg() { ReleaseWebPanel(); }

BOOL CKorvaneDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

void CKorvaneDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST_REBAR, m_listRebar);
  DDX_CBIndex(pDX, IDC_COMBO_ARR1, m_nArr1);
  DDX_CBIndex(pDX, IDC_COMBO_ARR2, m_nArr2);
  DDX_Text(pDX, IDC_EDIT_PER, m_dPer);
  DDX_Text(pDX, IDC_EDIT_SCALE, m_dScale);
  DDX_Text(pDX, IDC_EDIT_TEXT_HEIGHT, m_dTextHeight);
  DDX_Text(pDX, IDC_EDIT_PER2, m_dPer2);
  DDX_CBIndex(pDX, IDC_COMBO_ADD_TYPE, m_nAddType);
  DDX_Text(pDX, IDC_EDIT_TEXT_HEIGHT2, m_dTextHeight2);
  DDX_CBIndex(pDX, IDC_COMBO_UPDN, m_nUpDn);
  DDX_Text(pDX, IDC_EDIT_WIDTH_SCALE, m_dWidthScale);
  DDX_Text(pDX, IDC_EDIT_WIDTH_BOTTOM, m_dWidthBottom);
  DDX_Text(pDX, IDC_EDIT_RESULT, m_strResult);
  DDX_Check(pDX, IDC_CHECK_AUX_LINES, m_bAuxLines);
  DDX_Text(pDX, IDC_EDIT_ROW_HEIGHT, m_dRowHeight);
  DDX_CBIndex(pDX, IDC_COMBO_TABLE_TYPE, m_nTableType);
}

// The entries in the order of the dialog's command table; button 2 and Esc reach OnCancel
// through the base class's map.
BEGIN_MESSAGE_MAP(CKorvaneDlg, CDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CKorvaneDlg::OnAcadKeepFocus)
ON_WM_CREATE()
ON_BN_CLICKED(IDC_BTN_ADD_OBJECTS, &CKorvaneDlg::OnAddObjects)
ON_BN_CLICKED(IDC_BTN_DELETE_ALL, &CKorvaneDlg::OnDeleteAll)
ON_BN_CLICKED(IDC_BTN_DELETE_SELECTED, &CKorvaneDlg::OnDeleteSelected)
ON_BN_CLICKED(IDC_BTN_MAKE_SCHEDULE, &CKorvaneDlg::OnMakeSchedule)
ON_BN_CLICKED(IDC_BTN_SORT, &CKorvaneDlg::OnSortRows)
ON_BN_CLICKED(IDC_BTN_MOVE_UP, &CKorvaneDlg::OnMoveUp)
ON_BN_CLICKED(IDC_BTN_MOVE_DOWN, &CKorvaneDlg::OnMoveDown)
ON_BN_CLICKED(IDC_BTN_ADD_MANUALLY, &CKorvaneDlg::OnAddManually)
ON_BN_CLICKED(IDC_BTN_ABOUT, &CKorvaneDlg::OnAbout)
ON_BN_CLICKED(IDC_BTN_HELP, &CKorvaneDlg::OnShowHelp)
ON_CBN_SELCHANGE(IDC_COMBO_UPDN, &CKorvaneDlg::OnRoundingChanged)
ON_BN_CLICKED(IDC_BTN_RESET_SETTINGS, &CKorvaneDlg::OnResetSettings)
ON_WM_SIZE()
ON_COMMAND(ID_TABLE_TYPE_COMMAND, &CKorvaneDlg::OnTableTypeCommand)
ON_BN_CLICKED(IDC_BTN_ADD_ARCHITECTURE, &CKorvaneDlg::OnAddArchitectureObjects)
ON_BN_CLICKED(IDC_BTN_MULTIPLY, &CKorvaneDlg::OnMultiplyCounts)
ON_CBN_SELCHANGE(IDC_COMBO_TABLE_TYPE, &CKorvaneDlg::OnTableTypeChanged)
ON_BN_CLICKED(IDC_BTN_SORT_ARCHITECTURE, &CKorvaneDlg::OnSortRowsArchitecture)
ON_BN_CLICKED(IDC_BTN_SAVE_EXCHANGE, &CKorvaneDlg::OnSaveExchangeFile)
ON_BN_CLICKED(IDC_BTN_OPEN_EXCHANGE, &CKorvaneDlg::OnOpenExchangeFile)
END_MESSAGE_MAP()
