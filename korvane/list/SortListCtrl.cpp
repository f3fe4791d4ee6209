// CSortListCtrl: natural-order quicksort and row exchange over the list control's own rows.
#include "list/SortListCtrl.h"

#include <utility>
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

// The texts of the sorted column, read once when the sort starts, each readied once for the
// comparisons; an exchange of two rows exchanges their places here too, so the sort compares
// exactly what the control holds.
class CSortListCtrl::CColumnTexts {
 public:
  CColumnTexts(const CSortListCtrl& list, int nColumn, int nLow, int nHigh) : m_nLow(nLow) {
    const size_t n = static_cast<size_t>(nHigh - nLow + 1);
    m_texts.reserve(n);
    m_keys.reserve(n);
    m_at.reserve(n);
    for (int row = nLow; row <= nHigh; ++row) m_texts.push_back(list.CellText(row, nColumn));
    // The keys point into the texts, which neither move nor change from here on.
    for (size_t i = 0; i < n; ++i) {
      m_keys.emplace_back(m_texts[i].GetString());
      m_at.push_back(i);
    }
  }
  const CString& Text(int row) const { return m_texts[Entry(row)]; }
  const NaturalKey& Key(int row) const { return m_keys[Entry(row)]; }
  size_t Entry(int row) const { return m_at[static_cast<size_t>(row - m_nLow)]; }
  void Exchange(int a, int b) {
    std::swap(m_at[static_cast<size_t>(a - m_nLow)], m_at[static_cast<size_t>(b - m_nLow)]);
  }

 private:
  int m_nLow;
  std::vector<CString> m_texts;
  std::vector<NaturalKey> m_keys;
  std::vector<size_t> m_at;  // row - m_nLow -> its entry in m_texts and m_keys
};

BOOL CSortListCtrl::SortRowsByColumn(int nColumn, BOOL bAscending, int nLow, int nHigh) {
  const int nColumns = GetColumnCount();
  if (nColumn >= nColumns) return FALSE;
  if (nHigh == -1) nHigh = GetItemCount() - 1;
  if (nHigh <= nLow) return FALSE;
  CColumnTexts texts(*this, nColumn, nLow, nHigh);
  SortRange(texts, nColumn, bAscending, nLow, nHigh, nColumns);
  return TRUE;
}

void CSortListCtrl::SortRange(CColumnTexts& texts, int nColumn, BOOL bAscending, int nLow,
                              int nHigh, int nColumns) {
  while (nLow < nHigh) {
    int lo = nLow;
    int hi = nHigh;
    // (lo + hi) / 2 for the non-negative row numbers here, without overflow. The pivot's entry
    // keeps its text however the rows move.
    const NaturalKey& pivot = texts.Key(lo + (hi - lo) / 2);
    // Row lo comes before the pivot (ascending) or after it (descending).
    auto scanLo = [&](int row) {
      const NaturalKey& key = texts.Key(row);
      return bAscending ? NaturalIsLess(key, pivot) : NaturalIsLess(pivot, key);
    };
    auto scanHi = [&](int row) {
      const NaturalKey& key = texts.Key(row);
      return bAscending ? NaturalIsLess(pivot, key) : NaturalIsLess(key, pivot);
    };
    while (lo <= hi) {
      while (lo < nHigh && scanLo(lo)) ++lo;
      while (hi > nLow && scanHi(hi)) --hi;
      if (lo <= hi) {
        // Rows with identical texts stay where they are; equal-but-different ones do move.
        if (texts.Text(lo) != texts.Text(hi)) {
          ExchangeRows(lo, hi, nColumns, nColumn, texts.Text(lo), texts.Text(hi));
          texts.Exchange(lo, hi);
        }
        ++lo;
        --hi;
      }
    }
    // The two sides are disjoint, so sorting them in either order gives the same rows;
    // recursing into the smaller one and looping on the larger keeps the stack shallow on
    // lists of any size.
    if (hi - nLow < nHigh - lo) {
      if (nLow < hi) SortRange(texts, nColumn, bAscending, nLow, hi, nColumns);
      nLow = lo;
    } else {
      if (lo < nHigh) SortRange(texts, nColumn, bAscending, lo, nHigh, nColumns);
      nHigh = hi;
    }
  }
}

void CSortListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = 0; }
