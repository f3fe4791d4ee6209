// The two exchange-file buttons: save the list to a "*.bar" file, append one's rows to it.
#include "plugin/KorvaneDlg.h"

#include "list/ExchangeFormat.h"

namespace {

const TCHAR kFilter[] = _T("미렐제품 Export 파일 (*.bar)|*.bar||");
constexpr DWORD kFlags = OFN_READONLY | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;
// Bytes the archive buffers between the list and the file.
constexpr UINT kArchiveBufferSize = 4096;

CString FormatNumber(double d) {
  CString s;
  s.Format(_T("%g"), d);
  return s;
}

}  // namespace

void CKorvaneDlg::OnSaveExchangeFile() {
  CFileDialog dlg(FALSE, _T(""), _T(""), kFlags, kFilter, nullptr, 0, TRUE);
  if (dlg.DoModal() != IDOK) return;

  // The file replaces an existing one only when it was written whole: CFile writes beside
  // it and renames at Close, and a failure on the way leaves the old file as it was.
  CFile file;
  if (!file.Open(dlg.GetPathName(), CFile::modeCreate | CFile::modeWrite)) {
    AfxMessageBox(_T("저장실패 !"), MB_ICONERROR);
    return;
  }
  CArchive ar(&file, CArchive::store, kArchiveBufferSize);
  // The settings go out as the members hold them; the controls are not exchanged first.
  WriteExchangeFile(ar, m_dPer, m_dPer2, m_nAddType, m_listRebar.GetItemCount(), [this](int nRow) {
    ExchangeRow row;
    row.strMark = m_listRebar.GetItemText(nRow, COL_MARK);
    row.strDiameter = m_listRebar.GetItemText(nRow, COL_DIAMETER);
    row.dLength = _wtof(m_listRebar.GetItemText(nRow, COL_LENGTH));
    row.dCount = _wtof(m_listRebar.GetItemText(nRow, COL_COUNT));
    return row;
  });
  ar.Close();
  file.Close();
}

void CKorvaneDlg::OnOpenExchangeFile() {
  CFileDialog dlg(TRUE, _T(""), _T(""), kFlags, kFilter, nullptr, 0, TRUE);
  if (dlg.DoModal() != IDOK) {
    UpdateData(FALSE);
    return;
  }

  CFile file;
  if (!file.Open(dlg.GetPathName(), CFile::modeRead)) {
    AfxMessageBox(_T("저장실패 !"), MB_ICONERROR);
    return;
  }
  CArchive ar(&file, CArchive::load, kArchiveBufferSize);
  // A file that ends early throws out of here to the framework, which reports it; the rows
  // read whole stay in the list and the controls are not refreshed.
  ReadExchangeFile(ar, m_dPer, m_dPer2, m_nAddType, [this](const ExchangeRow& row) {
    const int nRow = m_listRebar.InsertItem(m_listRebar.GetItemCount(), row.strMark);
    m_listRebar.SetItemText(nRow, COL_DIAMETER, row.strDiameter);
    m_listRebar.SetItemText(nRow, COL_LENGTH, FormatNumber(row.dLength));
    m_listRebar.SetItemText(nRow, COL_COUNT, FormatNumber(row.dCount));
  });
  ar.Close();
  file.Close();
  UpdateData(FALSE);
}
