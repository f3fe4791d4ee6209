// The framework's common dialogs: CFileDialog, which asks the window backend for a path.
//
// The headless backend answers with the next script line (blank: cancelled); the wx backend
// shows the system's file chooser. Only the path chosen comes back: the flags are kept for
// callers that read them, and a multiple selection is never offered.
//
//   CFileDialog dlg(TRUE, u"", u"", OFN_HIDEREADONLY, u"Bar files (*.bar)|*.bar||");
//   if (dlg.DoModal() == IDOK) open(dlg.GetPathName());
#pragma once

#include <windows.h>

#include "afxwin.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  virtual ~CFileDialog() = default;

  // IDOK when a path was chosen, IDCANCEL otherwise.
  virtual INT_PTR DoModal();

  // The full path chosen; empty before an IDOK.
  CString GetPathName() const { return m_strPathName; }
  // The name after the last '/' or '\', its extension, and the name without it.
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  BOOL IsOpenFileDialog() const { return m_bOpenFileDialog; }
  DWORD GetFlags() const { return m_dwFlags; }
  CString GetFilter() const { return m_strFilter; }
  CString GetDefExt() const { return m_strDefExt; }
  BOOL IsVistaStyle() const { return m_bVistaStyle; }

 private:
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strFileName;
  DWORD m_dwFlags;
  CString m_strFilter;
  CWnd* m_pParentWnd;
  BOOL m_bVistaStyle;
  CString m_strPathName;
};
