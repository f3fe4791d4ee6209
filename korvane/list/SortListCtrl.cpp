// CSortListCtrl: natural-order quicksort and row exchange over the list control's own rows.
#include "list/SortListCtrl.h"

#include <vector>

#include "list/NaturalOrder.h"

BEGIN_MESSAGE_MAP(CSortListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CSortListCtrl::OnColumnClick)
END_MESSAGE_MAP()

CSortListCtrl::CSortListCtrl() = default;

CSortListCtrl::~CSortListCtrl() = default;

int CSortListCtrl::FindFirstDigit(const CString& strText) {
  return NaturalFindFirstDigit(strText.GetString());
}

BOOL CSortListCtrl::IsCellTextLess(const CString& a, const CString& b) {
  return NaturalIsLess(a.GetString(), b.GetString());
}

BOOL CSortListCtrl::IsCellTextGreater(const CString& a, const CString& b) {
  return NaturalIsGreater(a.GetString(), b.GetString());
}

int CSortListCtrl::GetColumnCount() const {
  const HWND hHeader = reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
  return static_cast<int>(::SendMessage(hHeader, HDM_GETITEMCOUNT, 0, 0));
}

CString CSortListCtrl::CellText(int nRow, int nColumn) const {
  if (nColumn < 0) return CString();
  return GetItemText(nRow, nColumn);
}

void CSortListCtrl::SwapRows(int a, int b) {
  const int nColumns = GetColumnCount();
  std::vector<CString> textsA;
  textsA.reserve(nColumns);
  for (int col = 0; col < nColumns; ++col) textsA.push_back(GetItemText(a, col));

  LVITEM itemA = {};
  LVITEM itemB = {};
  for (LVITEM* item : {&itemA, &itemB}) {
    item->mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item->stateMask = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED |
                      LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;
    item->iSubItem = 0;
  }
  itemA.iItem = a;
  itemB.iItem = b;
  ::SendMessage(m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&itemA));
  ::SendMessage(m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&itemB));

  for (int col = 0; col < nColumns; ++col) SetItemText(a, col, GetItemText(b, col));
  itemB.iItem = a;
  ::SendMessage(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&itemB));
  for (int col = 0; col < nColumns; ++col) SetItemText(b, col, textsA[col]);
  itemA.iItem = b;
  ::SendMessage(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&itemA));
}

BOOL CSortListCtrl::SortRowsByColumn(int nColumn, BOOL bAscending, int nLow, int nHigh) {
  if (nColumn >= GetColumnCount()) return FALSE;
  if (nHigh == -1) nHigh = GetItemCount() - 1;
  if (nHigh <= nLow) return FALSE;
  SortRange(nColumn, bAscending, nLow, nHigh);
  return TRUE;
}

void CSortListCtrl::SortRange(int nColumn, BOOL bAscending, int nLow, int nHigh) {
  while (nLow < nHigh) {
    int lo = nLow;
    int hi = nHigh;
    // (lo + hi) / 2 for the non-negative row numbers here, without overflow.
    const CString strPivot = CellText(lo + (hi - lo) / 2, nColumn);
    while (lo <= hi) {
      if (bAscending) {
        while (lo < nHigh && IsCellTextLess(CellText(lo, nColumn), strPivot)) ++lo;
        while (hi > nLow && IsCellTextGreater(CellText(hi, nColumn), strPivot)) --hi;
      } else {
        while (lo < nHigh && IsCellTextGreater(CellText(lo, nColumn), strPivot)) ++lo;
        while (hi > nLow && IsCellTextLess(CellText(hi, nColumn), strPivot)) --hi;
      }
      if (lo <= hi) {
        // Rows with identical texts stay where they are; equal-but-different ones do move.
        if (CellText(lo, nColumn) != CellText(hi, nColumn)) SwapRows(lo, hi);
        ++lo;
        --hi;
      }
    }
    // The two sides are disjoint, so sorting them in either order gives the same rows;
    // recursing into the smaller one and looping on the larger keeps the stack shallow on
    // lists of any size.
    if (hi - nLow < nHigh - lo) {
      if (nLow < hi) SortRange(nColumn, bAscending, nLow, hi);
      nLow = lo;
    } else {
      if (lo < nHigh) SortRange(nColumn, bAscending, lo, nHigh);
      nHigh = hi;
    }
  }
}

void CSortListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = 0; }
