// A dialog on the plug-in's template 106 with a few members and handlers of the main dialog's
// kinds, and a small modal number dialog (template 910), for the real-window tests.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>
#undef _T
#define _T(x) u##x

#include "resource.h"

constexpr UINT IDD_NUMBER = 910;
constexpr int IDC_NUMBER = 1022;

class CMainLikeDlg : public CDialog {
 public:
  CMainLikeDlg() : CDialog(IDD_KORVANE, nullptr) {}

  CListCtrl m_listRebar;
  int m_nArr1 = 1;
  double m_dPer = 3.0;
  double m_dScale = 1.0;
  BOOL m_bAuxLines = FALSE;
  int m_nSortClicks = 0;
  int m_nCancels = 0;
  int m_nArrChanges = 0;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnSortRows();
  afx_msg void OnArrChanged();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CNumberDlg : public CDialog {
 public:
  explicit CNumberDlg(CWnd* pParent = nullptr) : CDialog(IDD_NUMBER, pParent) {}
  double m_dValue = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Registers template 910 under the test executable (once).
void RegisterNumberTemplate();
