// The "*.bar" exchange file: the three surcharge settings and every row of the list.
//
// Layout (little-endian): int32 0, float64 m_dPer, float64 m_dPer2, int32 m_nAddType,
// int32 N, then N records of mark and diameter (archive strings) and length and count
// (float64). Opening replaces the three settings and appends the rows.
#include "plugin/KorvaneDlg.h"

namespace {

const TCHAR kFilter[] = _T("미렐제품 Export 파일 (*.bar)|*.bar||");
constexpr DWORD kFlags = OFN_READONLY | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;

CString FormatNumber(double d) {
  CString s;
  s.Format(_T("%g"), d);
  return s;
}

}  // namespace

void CKorvaneDlg::OnSaveExchangeFile() {
  CFileDialog dlg(FALSE, _T(""), _T(""), kFlags, kFilter, nullptr, 0, TRUE);
  if (dlg.DoModal() != IDOK) return;

  // The file replaces an existing one only when it was written whole (CFile writes a
  // temporary file and renames it at Close).
  CFile file;
  if (!file.Open(dlg.GetPathName(), CFile::modeCreate | CFile::modeWrite)) {
    AfxMessageBox(_T("저장실패 !"), MB_ICONERROR);
    return;
  }
  CArchive ar(&file, CArchive::store, 4096);

  const int nRows = m_listRebar.GetItemCount();
  ar << 0 << m_dPer << m_dPer2 << m_nAddType << nRows;
  for (int nRow = 0; nRow < nRows; ++nRow) {
    const CString strMark = m_listRebar.GetItemText(nRow, COL_MARK);
    const CString strDiameter = m_listRebar.GetItemText(nRow, COL_DIAMETER);
    const CString strLength = m_listRebar.GetItemText(nRow, COL_LENGTH);
    const CString strCount = m_listRebar.GetItemText(nRow, COL_COUNT);
    ar << strMark << strDiameter << _wtof(strLength) << _wtof(strCount);
  }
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
  CArchive ar(&file, CArchive::load, 4096);

  // A file that ends early throws out of here; the rows read whole stay in the list.
  int nLeading = 0;
  ar >> nLeading >> m_dPer >> m_dPer2 >> m_nAddType;
  int nRows = 0;
  ar >> nRows;
  for (int i = 0; i < nRows; ++i) {
    CString strMark, strDiameter;
    double dLength = 0, dCount = 0;
    ar >> strMark >> strDiameter >> dLength >> dCount;
    const int nRow = m_listRebar.InsertItem(m_listRebar.GetItemCount(), strMark);
    m_listRebar.SetItemText(nRow, COL_DIAMETER, strDiameter);
    m_listRebar.SetItemText(nRow, COL_LENGTH, FormatNumber(dLength));
    m_listRebar.SetItemText(nRow, COL_COUNT, FormatNumber(dCount));
  }
  ar.Close();
  file.Close();
  UpdateData(FALSE);
}
