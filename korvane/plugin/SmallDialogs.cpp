// The four small modal dialogs: members, data exchange and empty message maps.
#include "plugin/SmallDialogs.h"

// The empty message maps below leave IDOK and IDCANCEL to CDialog's own OnOK and OnCancel.
CAddRebarDlg::CAddRebarDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CAddRebarDlg::~CAddRebarDlg() = default;

// This runs in both directions: on open it fills the four edits from the members, and on IDOK it
// reads the edits back. On IDOK the members get the raw texts, unchecked.
void CAddRebarDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_ADD_MARK, m_strMark);
  DDX_Text(pDX, IDC_EDIT_ADD_DIAMETER, m_strDiameter);
  DDX_Text(pDX, IDC_EDIT_ADD_LENGTH, m_strLength);
  DDX_Text(pDX, IDC_EDIT_ADD_COUNT, m_strCount);
}

BEGIN_MESSAGE_MAP(CAddRebarDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CHelpDlg::CHelpDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CHelpDlg::~CHelpDlg() = default;

void CHelpDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The caller's text goes into the edit on open. On IDOK the edit is read back, so the read-only
  // text returns unchanged.
  DDX_Text(pDX, IDC_EDIT_HELP_TEXT, m_strHelpText);
}

BEGIN_MESSAGE_MAP(CHelpDlg, CDialog)
END_MESSAGE_MAP()

CNumInputDlg::CNumInputDlg(CWnd* pParent) : CDialog(IDD, pParent), m_dMultiplier(0.0) {}
CNumInputDlg::~CNumInputDlg() = default;

void CNumInputDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // A double exchange rejects non-numeric text. It reports the error and fails the exchange, so
  // IDOK leaves the dialog open and m_dMultiplier keeps its old value, 0.0 at first.
  DDX_Text(pDX, IDC_EDIT_MULTIPLIER, m_dMultiplier);
}

BEGIN_MESSAGE_MAP(CNumInputDlg, CDialog)
END_MESSAGE_MAP()
