// CDialog: templates through the resource chain, modeless and modal dialogs, OK and Cancel.
#include <cstdio>

#include "afxwin.h"
#include "user_model.h"
#include "user_templates.h"

// The map routes the OK and Cancel commands and WM_INITDIALOG to the handlers below.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

// The current resource module first, then every module that registered resources, in the
// order they did: the framework's chain of extension modules.
const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate, HINSTANCE* phInstance) {
  HINSTANCE current = AfxGetResourceHandle();
  const DialogTemplate* tmpl = user::FindDialogTemplate(current, nIDTemplate);
  HINSTANCE found = current;
  for (HINSTANCE module : user::ResourceModules()) {
    // The break sits at the top of the loop, so found stays the module whose lookup succeeded; a
    // template in the current module returns current even though the loop still starts.
    if (tmpl) break;
    tmpl = user::FindDialogTemplate(module, nIDTemplate);
    found = module;
  }
  // A template that is not found anywhere leaves *phInstance null.
  if (phInstance) *phInstance = tmpl ? found : nullptr;
  return tmpl;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // The window is destroyed only if this object is the permanent owner of the handle.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, HWND hWndParent) {
  HINSTANCE instance = nullptr;
  m_pTemplate = AfxFindDialogTemplate(nIDTemplate, &instance);
  if (!m_pTemplate) {
    std::fprintf(stderr, "CDialog: no dialog template %u in any resource module\n", nIDTemplate);
    return FALSE;
  }
  m_nIDTemplate = nIDTemplate;
  // -1 marks that no result has been set yet; DoModal tests for it after the loop.
  m_nModalResult = -1;
  // The hook is set just before the creation call and removed right after it, whether or not
  // creation succeeded.
  HookWindowCreate();
  HWND hWnd = ::CreateDialogIndirectParamW(instance, m_pTemplate, hWndParent, nullptr, 0);
  UnhookWindowCreate();
  return hWnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  // A null parent keeps the parent given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(nIDTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

// The owner is the parent given, and is disabled while the dialog runs.
INT_PTR CDialog::DoModal() {
  HWND hParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  // The parent is disabled only if it was enabled, and only then re-enabled, so an owner that was
  // already disabled stays disabled.
  const bool enableParent = hParent && ::IsWindowEnabled(hParent);
  if (enableParent) ::EnableWindow(hParent, FALSE);
  if (CreateFromTemplate(m_nIDTemplate, hParent) && m_hWnd) {
    HWND hWnd = m_hWnd;
    // OnInitDialog may already have ended the dialog with -1, and such a dialog is never shown.
    if (!user::IsDialogEnded(hWnd)) ::ShowWindow(hWnd, SW_SHOWNORMAL);
    const INT_PTR result = user::RunModalLoop(hWnd);
    // The loop's value is taken when no result was stored yet or the window reports itself ended;
    // otherwise the result stored by EndDialog stays.
    if (m_nModalResult == -1 || user::IsDialogEnded(hWnd)) m_nModalResult = int(result);
    if (::IsWindow(hWnd)) ::ShowWindow(hWnd, SW_HIDE);
    // The dialog is hidden, the owner re-enabled, then the dialog destroyed, in that order.
    if (enableParent) ::EnableWindow(hParent, TRUE);
    if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
    return m_nModalResult;
  }
  // A failed creation still re-enables the owner and returns -1.
  if (enableParent) ::EnableWindow(hParent, TRUE);
  return -1;
}

// The BOOL from OnInitDialog becomes the WM_INITDIALOG result.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// As the framework: the template's init data, then the first exchange into the controls;
// a failure of either ends the dialog with -1.
BOOL CDialog::OnInitDialog() {
  if (!ExecuteDlgInit()) {
    std::fprintf(stderr, "CDialog: the init data of dialog %u could not be applied\n",
                 m_nIDTemplate);
    EndDialog(-1);
    return FALSE;
  }
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::ExecuteDlgInit() {
  // Without a template there is no init data, which counts as success.
  if (!m_pTemplate) return TRUE;
  for (size_t i = 0; i < m_pTemplate->initCount; ++i) {
    const DialogInitEntry& entry = m_pTemplate->init[i];
    const LRESULT r = ::SendDlgItemMessageW(m_hWnd, entry.controlId, entry.message, 0,
                                            reinterpret_cast<LPARAM>(entry.text));
    // Only CB_ADDSTRING results are checked; a failure to add a combo-box string fails the whole
    // init, while other messages' results are ignored.
    if (entry.message == CB_ADDSTRING && (r == CB_ERR || r == CB_ERRSPACE)) return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // When validation fails the dialog stays open, and the failing control has already been given
  // the focus.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
  // The result is stored before ::EndDialog, so DoModal can read it after the loop.
  m_nModalResult = nResult;
  ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // Only keyboard messages go to IsDialogMessageW, which handles the dialog's keys such as Tab;
  // any other message returns FALSE.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd)
    return ::IsDialogMessageW(m_hWnd, pMsg);
  return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  // A null control, or one with no window, is ignored.
  if (pWndCtrl && pWndCtrl->m_hWnd) ::SetFocus(pWndCtrl->m_hWnd);
}
