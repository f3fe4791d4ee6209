// Accepted records into rows of the rebar list: the length's list form, merge or append.
#include <wcrt.h>

#include "plugin/KorvaneDlg.h"
#include "recognition/LengthText.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"

CString CKorvaneDlg::NormalizeLength(CString strLength) {
  return CString(recognition::NormalizeLengthText(recognition::View(strLength), m_nUpDn).c_str());
}

// The count sum of a merge is taken in 64 bits, so two large counts cannot overflow; every sum
// that fits in 32 bits prints exactly as "%d" would.
void CKorvaneDlg::AddOrMergeRow(const RebarMark& mark, recognition::RowIndex* pIndex) {
  CString strLength = NormalizeLength(CString(mark[COL_LENGTH]));
  std::u16string_view length = recognition::View(strLength);

  int nRow = -1;
  if (pIndex != nullptr) {
    nRow = pIndex->Find(mark.Field(COL_MARK), mark.Field(COL_DIAMETER), length);
  } else {
    int nCount = m_listRebar.GetItemCount();
    for (int i = 0; i < nCount && nRow < 0; ++i) {
      if (m_listRebar.GetItemText(i, COL_MARK) == mark[COL_MARK] &&
          m_listRebar.GetItemText(i, COL_DIAMETER) == mark[COL_DIAMETER] &&
          m_listRebar.GetItemText(i, COL_LENGTH) == strLength)
        nRow = i;
    }
  }
  if (nRow >= 0) {
    long long llSum = static_cast<long long>(_wtoi(m_listRebar.GetItemText(nRow, COL_COUNT))) +
                      _wtoi(mark[COL_COUNT]);
    m_listRebar.SetItemText(nRow, COL_COUNT, recognition::FormatInteger(llSum).c_str());
    return;
  }

  if (_wtof(strLength) == 0 || _wtof(mark[COL_COUNT]) == 0) return;
  int nItem = m_listRebar.InsertItem(m_listRebar.GetItemCount(), mark[COL_MARK]);
  if (nItem < 0) return;
  m_listRebar.SetItemText(nItem, COL_DIAMETER, mark[COL_DIAMETER]);
  m_listRebar.SetItemText(nItem, COL_LENGTH, strLength);
  m_listRebar.SetItemText(nItem, COL_COUNT, mark[COL_COUNT]);
  if (pIndex != nullptr) pIndex->Add(mark.Field(COL_MARK), mark.Field(COL_DIAMETER), length, nItem);
}
