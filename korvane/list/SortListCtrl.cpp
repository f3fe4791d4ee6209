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

void CSortListCtrl::SwapRows(int a, int b) { ExchangeRows(a, b, GetColumnCount(), -1, {}, {}); }

// The exchange of SwapRows. A cell whose text is the same in both rows, and item data that is
// the same in both, are left as they are: writing them would change nothing. nKnownColumn
// (when not -1) is a column whose texts of rows a and b the caller has just read.
void CSortListCtrl::ExchangeRows(int a, int b, int nColumns, int nKnownColumn,
                                 const CString& strKnownA, const CString& strKnownB) {
  std::vector<CString> textsA(nColumns), textsB(nColumns);
  for (int col = 0; col < nColumns; ++col) {
    textsA[col] = col == nKnownColumn ? strKnownA : GetItemText(a, col);
    textsB[col] = col == nKnownColumn ? strKnownB : GetItemText(b, col);
  }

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
  const bool bSameData = itemA.iImage == itemB.iImage && itemA.lParam == itemB.lParam &&
                         (itemA.state & itemA.stateMask) == (itemB.state & itemB.stateMask);

  for (int col = 0; col < nColumns; ++col)
    if (textsA[col] != textsB[col]) SetItemText(a, col, textsB[col]);
  if (!bSameData) {
    itemB.iItem = a;
    ::SendMessage(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&itemB));
  }
  for (int col = 0; col < nColumns; ++col)
    if (textsA[col] != textsB[col]) SetItemText(b, col, textsA[col]);
  if (!bSameData) {
    itemA.iItem = b;
    ::SendMessage(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&itemA));
  }
}

BOOL CSortListCtrl::SortRowsByColumn(int nColumn, BOOL bAscending, int nLow, int nHigh) {
  const int nColumns = GetColumnCount();
  if (nColumn >= nColumns) return FALSE;
  if (nHigh == -1) nHigh = GetItemCount() - 1;
  if (nHigh <= nLow) return FALSE;
  SortRange(nColumn, bAscending, nLow, nHigh, nColumns);
  return TRUE;
}

void CSortListCtrl::SortRange(int nColumn, BOOL bAscending, int nLow, int nHigh, int nColumns) {
  while (nLow < nHigh) {
    int lo = nLow;
    int hi = nHigh;
    // (lo + hi) / 2 for the non-negative row numbers here, without overflow. The pivot is
    // copied once and readied once for all the comparisons against it.
    const CString strPivot = CellText(lo + (hi - lo) / 2, nColumn);
    const NaturalKey pivot(strPivot.GetString());
    // Row lo comes before the pivot (ascending) or after it (descending).
    auto scanLo = [&](const CString& strText) {
      const NaturalKey key(strText.GetString());
      return bAscending ? NaturalIsLess(key, pivot) : NaturalIsLess(pivot, key);
    };
    auto scanHi = [&](const CString& strText) {
      const NaturalKey key(strText.GetString());
      return bAscending ? NaturalIsLess(pivot, key) : NaturalIsLess(key, pivot);
    };
    while (lo <= hi) {
      // Each scan keeps the text of the row where it stopped, for the exchange test below.
      CString strLo, strHi;
      bool bHaveLo = false, bHaveHi = false;
      for (; lo < nHigh; ++lo) {
        strLo = CellText(lo, nColumn);
        if (!scanLo(strLo)) {
          bHaveLo = true;
          break;
        }
      }
      for (; hi > nLow; --hi) {
        strHi = CellText(hi, nColumn);
        if (!scanHi(strHi)) {
          bHaveHi = true;
          break;
        }
      }
      if (lo <= hi) {
        if (!bHaveLo) strLo = CellText(lo, nColumn);
        if (!bHaveHi) strHi = CellText(hi, nColumn);
        // Rows with identical texts stay where they are; equal-but-different ones do move.
        if (strLo != strHi) ExchangeRows(lo, hi, nColumns, nColumn, strLo, strHi);
        ++lo;
        --hi;
      }
    }
    // The two sides are disjoint, so sorting them in either order gives the same rows;
    // recursing into the smaller one and looping on the larger keeps the stack shallow on
    // lists of any size.
    if (hi - nLow < nHigh - lo) {
      if (nLow < hi) SortRange(nColumn, bAscending, nLow, hi, nColumns);
      nLow = lo;
    } else {
      if (lo < nHigh) SortRange(nColumn, bAscending, lo, nHigh, nColumns);
      nHigh = hi;
    }
  }
}

void CSortListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = 0; }
