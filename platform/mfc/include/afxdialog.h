// CDialog and dialog data exchange (CDataExchange, the DDX_ functions).
//
// A dialog is made from its template (found by id in the current resource module, then in
// every module with resources, as the framework's resource chain does). Create makes it
// modeless; DoModal runs it through the window backend's modal loop.
//
// DDX_Text of a number reads the framework's way: the whole text (white space around it
// aside) must be a number, else a message box ("Please enter an integer." / "Please enter a
// number."), the focus goes to the edit, and the exchange stops there (pDX->Fail()), so
// UpdateData returns FALSE and later members keep their values. A double is shown as
// "%.*g" with DBL_DIG digits.
#pragma once

#include <cfloat>

#include "afxwnd.h"

struct DialogTemplate;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  UINT m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control of that id, remembered as the last one exchanged.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Stops the exchange: focus (and, for an edit, the selection) on the last control.
  [[noreturn]] void Fail();
};

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless, from template nIDTemplate, parented to pParentWnd or else to the constructor's.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // IDOK, IDCANCEL (or another EndDialog result); -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void GotoDlgCtrl(CWnd* pWndCtrl);

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // The template's init data (combo box items), sent to its controls.
  BOOL ExecuteDlgInit();
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  int m_nModalResult = -1;
  const DialogTemplate* m_pTemplate = nullptr;

 private:
  BOOL CreateFromTemplate(UINT nIDTemplate, HWND hWndParent);

  DECLARE_MESSAGE_MAP()
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// The template of that id through the resource chain; nullptr when no module has it.
const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate, HINSTANCE* phInstance = nullptr);
