// The list editing commands of the main dialog: delete, sort, move, manual entry, multiply.
#include "plugin/KorvaneDlg.h"

#include "plugin/SmallDialogs.h"

namespace {

// Row numbers of the selected rows, top to bottom. Held in UINTs, wide enough for any row
// number of the control (16-bit numbers would wrap past row 65,535 and hit the wrong rows).
void CollectSelectedRows(CListCtrl& list, CUIntArray& arrRows) {
  int nItem = -1;
  while ((nItem = list.GetNextItem(nItem, LVNI_SELECTED)) != -1)
    arrRows.Add(static_cast<UINT>(nItem));
}

}  // namespace

void CKorvaneDlg::OnDeleteAll() { m_listRebar.DeleteAllItems(); }

// An exchange sort. The selection arrives top to bottom, already ascending, and the sort would
// then exchange nothing while still comparing every pair: such an array is left as it is.
void CKorvaneDlg::SortSelectedIndices(CUIntArray& arrIndices) {
  const INT_PTR n = arrIndices.GetSize();
  INT_PTR nAscending = 1;
  while (nAscending < n && arrIndices[nAscending - 1] <= arrIndices[nAscending]) ++nAscending;
  if (nAscending >= n) return;
  for (INT_PTR i = 0; i < n; ++i)
    for (INT_PTR j = i; j < n; ++j)
      if (arrIndices[j] < arrIndices[i]) {
        const UINT t = arrIndices[i];
        arrIndices[i] = arrIndices[j];
        arrIndices[j] = t;
      }
}

void CKorvaneDlg::OnDeleteSelected() {
  CUIntArray arrRows;
  CollectSelectedRows(m_listRebar, arrRows);
  SortSelectedIndices(arrRows);
  for (INT_PTR i = arrRows.GetSize() - 1; i >= 0; --i)
    m_listRebar.DeleteItem(static_cast<int>(arrRows[i]));
}

namespace {

// Sorts the whole list by the primary column, then each run of identical primary texts by the
// secondary column, ascending.
void SortByTwoColumns(CSortListCtrl& list, int nPrimary, BOOL bPrimaryAscending, int nSecondary) {
  const int nCount = list.GetItemCount();
  if (nCount == 0) return;
  list.SortRowsByColumn(nPrimary, bPrimaryAscending, 0, -1);

  auto cellText = [&list](int nRow, int nColumn) {
    return nColumn < 0 ? CString() : list.GetItemText(nRow, nColumn);
  };
  CString strRun;  // the scan starts with an empty text
  int nRunStart = 0;
  for (int nRow = 0; nRow < nCount; ++nRow) {
    const CString strText = cellText(nRow, nPrimary);
    if (strText == strRun) continue;
    if (nRow - nRunStart >= 2) list.SortRowsByColumn(nSecondary, TRUE, nRunStart, nRow - 1);
    strRun = strText;
    nRunStart = nRow;
  }
  if (nCount - nRunStart >= 2) list.SortRowsByColumn(nSecondary, TRUE, nRunStart, -1);
}

}  // namespace

void CKorvaneDlg::OnSortRows() {
  UpdateData(TRUE);
  SortByTwoColumns(m_listRebar, m_nArr1, FALSE, m_nArr2);
}

void CKorvaneDlg::OnSortRowsArchitecture() {
  UpdateData(TRUE);
  SortByTwoColumns(m_listRebar, m_nArr1, TRUE, m_nArr2);
}

void CKorvaneDlg::OnMoveUp() {
  CUIntArray arrRows;
  CollectSelectedRows(m_listRebar, arrRows);
  if (arrRows.GetSize() == 0) return;
  SortSelectedIndices(arrRows);
  if (arrRows[0] == 0) return;
  for (INT_PTR i = 0; i < arrRows.GetSize(); ++i) {
    const int nRow = static_cast<int>(arrRows[i]);
    m_listRebar.SwapRows(nRow, nRow - 1);
  }
}

void CKorvaneDlg::OnMoveDown() {
  const int nCount = m_listRebar.GetItemCount();
  CUIntArray arrRows;
  CollectSelectedRows(m_listRebar, arrRows);
  if (arrRows.GetSize() == 0) return;
  SortSelectedIndices(arrRows);
  if (arrRows[arrRows.GetSize() - 1] == static_cast<UINT>(nCount - 1)) return;
  for (INT_PTR i = arrRows.GetSize() - 1; i >= 0; --i) {
    const int nRow = static_cast<int>(arrRows[i]);
    m_listRebar.SwapRows(nRow, nRow + 1);
  }
}

void CKorvaneDlg::OnAddManually() {
  CAddRebarDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  // Taken as typed: no trimming, no check, no merge, no sort.
  const int nRow = m_listRebar.InsertItem(m_listRebar.GetItemCount(), dlg.m_strMark);
  m_listRebar.SetItemText(nRow, COL_DIAMETER, dlg.m_strDiameter);
  m_listRebar.SetItemText(nRow, COL_LENGTH, dlg.m_strLength);
  m_listRebar.SetItemText(nRow, COL_COUNT, dlg.m_strCount);
}

void CKorvaneDlg::OnMultiplyCounts() {
  CNumInputDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  const int nCount = m_listRebar.GetItemCount();
  for (int nRow = 0; nRow < nCount; ++nRow) {
    const double dCount = _wtof(m_listRebar.GetItemText(nRow, COL_COUNT)) * dlg.m_dMultiplier;
    CString strCount;
    strCount.Format(_T("%.0f"), dCount);
    m_listRebar.SetItemText(nRow, COL_COUNT, strCount);
  }
}
