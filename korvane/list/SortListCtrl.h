// CSortListCtrl: the rebar list control, with the natural-order sort and row exchange.
//
// It keeps no state of its own: every operation reads and writes the rows of the control.
// The number of columns is always the header's item count. A click on a column header does
// not sort (OnColumnClick only answers the notification).
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class CSortListCtrl : public CListCtrl {
 public:
  CSortListCtrl();
  ~CSortListCtrl() override;

  // Index of the first character '0'..'9' in strText; -1 when there is none.
  static int FindFirstDigit(const CString& strText);
  // TRUE when a comes before b in natural order (list/NaturalOrder.h).
  static BOOL IsCellTextLess(const CString& a, const CString& b);
  // TRUE when a comes after b in natural order; always IsCellTextLess(b, a).
  static BOOL IsCellTextGreater(const CString& a, const CString& b);

  // Exchanges rows a and b: every column's text and the item data (image, parameter, state),
  // so a selected or focused row stays so wherever it goes.
  void SwapRows(int a, int b);

  // Sorts rows nLow..nHigh (nHigh -1: the last row) in place by the texts of nColumn, in
  // natural order, by a quicksort that never exchanges two rows whose texts are identical. The
  // column's texts are read once, when the sort starts: nothing else changes the rows while
  // it runs, so the comparisons and exchanges are those of reading them at each comparison. FALSE
  // when nColumn is not below the header's item count or the range holds fewer than two rows
  // (nothing changes), else TRUE. A column below 0 reads as empty texts, so no row moves.
  BOOL SortRowsByColumn(int nColumn, BOOL bAscending, int nLow = 0, int nHigh = -1);

 protected:
  // Text of one cell; empty for a column below 0.
  CString CellText(int nRow, int nColumn) const;
  int GetColumnCount() const;
  class CColumnTexts;
  // The quicksort of SortRowsByColumn on a range already known to hold two rows or more.
  void SortRange(CColumnTexts& texts, int nColumn, BOOL bAscending, int nLow, int nHigh,
                 int nColumns);
  // SwapRows with the column count, and perhaps one column's texts, already read.
  void ExchangeRows(int a, int b, int nColumns, int nKnownColumn, const CString& strKnownA,
                    const CString& strKnownB);

  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()
};
