// CFileDialog: one path from the window backend's file chooser.
#include <afxdlgs.h>

#include <user_backend.h>

#include <algorithm>

namespace {

// A null pointer becomes an empty string rather than being passed on to the string constructor.
std::u16string Text(LPCTSTR psz) { return psz ? std::u16string(psz) : std::u16string(); }

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize,
                         BOOL bVistaStyle)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt ? lpszDefExt : u""),
      m_strFileName(lpszFileName ? lpszFileName : u""),
      m_dwFlags(dwFlags),
      m_strFilter(lpszFilter ? lpszFilter : u""),
      m_pParentWnd(pParentWnd),
      m_bVistaStyle(bVistaStyle) {}

// All the stored settings go to the backend in one request; a missing or empty answer counts as a
// cancel and leaves m_strPathName unchanged.
INT_PTR CFileDialog::DoModal() {
  user::FileDialogRequest request;
  request.owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  request.open = m_bOpenFileDialog != FALSE;
  request.filter = Text(m_strFilter);
  request.defaultExt = Text(m_strDefExt);
  request.fileName = Text(m_strFileName);
  request.flags = m_dwFlags;
  request.vistaStyle = m_bVistaStyle != FALSE;
  const std::optional<std::u16string> path = user::CurrentBackend().ChooseFile(request);
  if (!path || path->empty()) return IDCANCEL;
  m_strPathName = CString(path->c_str());
  return IDOK;
}

CString CFileDialog::GetFileName() const {
  // The later of '/' and '\\' wins, so both kinds of separator work; with neither, ReverseFind
  // gives -1 and Mid(0) returns the whole path: "dir\\a.b.txt" gives "a.b.txt".
  const int nSlash = std::max(m_strPathName.ReverseFind(u'/'), m_strPathName.ReverseFind(u'\\'));
  return m_strPathName.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString strName = GetFileName();
  const int nDot = strName.ReverseFind(u'.');
  // The extension follows the last dot: "a.b.txt" gives "txt", and a name with no dot gives an
  // empty string.
  return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString strName = GetFileName();
  const int nDot = strName.ReverseFind(u'.');
  // The title drops only the last extension: "a.b.txt" gives "a.b", and a name with no dot is
  // returned whole.
  return nDot < 0 ? strName : strName.Left(nDot);
}
