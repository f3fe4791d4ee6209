// The four small modal dialogs: manual entry (104), about (105), help (107), multiplier (110).
//
// Each takes the framework's default course: IDOK takes the controls into the members and
// ends the dialog when that succeeds; IDCANCEL, Esc and the close box end it with IDCANCEL
// and leave the members as they were.
//
//   CNumInputDlg dlg;
//   if (dlg.DoModal() == IDOK) use(dlg.m_dMultiplier);
#pragma once

#include "stdafx.h"

#include "plugin/resource.h"

// One row typed by hand; the four texts come back exactly as typed.
class CAddRebarDlg : public CDialog {
 public:
  enum { IDD = IDD_ADD_REBAR };
  explicit CAddRebarDlg(CWnd* pParent = nullptr);
  ~CAddRebarDlg() override;

  CString m_strMark;
  CString m_strDiameter;
  CString m_strLength;
  CString m_strCount;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// Program information; nothing to exchange.
class CAboutDlg : public CDialog {
 public:
  enum { IDD = IDD_ABOUTBOX };
  explicit CAboutDlg(CWnd* pParent = nullptr);
  ~CAboutDlg() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// Shows m_strHelpText, set by the caller before DoModal, in a read-only edit.
class CHelpDlg : public CDialog {
 public:
  enum { IDD = IDD_HELP };
  explicit CHelpDlg(CWnd* pParent = nullptr);
  ~CHelpDlg() override;

  CString m_strHelpText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// The factor for every count. A text that is not a number keeps the dialog open.
class CNumInputDlg : public CDialog {
 public:
  enum { IDD = IDD_NUM_INPUT };
  explicit CNumInputDlg(CWnd* pParent = nullptr);
  ~CNumInputDlg() override;

  double m_dMultiplier;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
