// A small dialog (template 901, registered under the test executable) with a member of each
// exchange kind and a handler of each message-map kind, counting what reached it.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

enum : int {
  IDD_TEST = 901,
  IDC_PER = 1012,
  IDC_ARR = 1013,
  IDC_SCALE = 1015,
  IDC_COUNT = 1020,
  IDC_RESULT = 1031,
  IDC_AUX = 1032,
  IDC_LIST = 1007,
  IDC_ADD = 1008,
  ID_TABLE_COMMAND = 1039,
  WM_KEEPFOCUS = 0x7101,
};

// Registers template 901 for the test executable (once).
void RegisterTestTemplates();

class CReflectingList : public CListCtrl {
 public:
  int m_nColumnClicks = 0;
  int m_nLastColumn = -1;
  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent) {}

  CReflectingList m_list;
  int m_nArr = 1;
  double m_dPer = 3.0;
  double m_dScale = 1.0;
  int m_nCount = 0;
  CString m_strResult = u"수행결과 메세지\r\n";
  BOOL m_bAux = FALSE;

  std::string m_log;  // what the handlers saw, in order
  int m_nCreateHwndKnown = -1;
  UINT m_nSizeType = 99;
  int m_cx = -1, m_cy = -1;
  int m_nPostNcDestroy = 0;
  bool m_bDeleteOnDestroy = false;
  bool* m_pDeleted = nullptr;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnAdd();
  afx_msg void OnArrChanged();
  afx_msg void OnTableCommand();
  afx_msg LRESULT OnKeepFocus(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListColumnClick(NMHDR* pNMHDR, LRESULT* pResult);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()
};
