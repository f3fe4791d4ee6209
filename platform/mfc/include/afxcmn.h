// Common controls of the framework: CListCtrl over the list view, CHeaderCtrl.
//
//   m_list.InsertColumn(0, _T("철근 ID"), LVCFMT_CENTER, 100);
//   int row = m_list.InsertItem(m_list.GetItemCount(), _T("A1"));
//   m_list.SetItemText(row, 1, _T("D13"));
//   POSITION pos = m_list.GetFirstSelectedItemPosition();
//   while (pos) { int i = m_list.GetNextSelectedItem(pos); ... }
#pragma once

#include "afxwin.h"

#ifndef KORVANE_POSITION_DEFINED
#define KORVANE_POSITION_DEFINED
// POSITION is an opaque pointer to an empty struct. The guard macro lets another header supply the
// same definition without a clash.
struct __POSITION {};
typedef __POSITION* POSITION;
#endif

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const { return int(SendMessage(HDM_GETITEMCOUNT)); }
};

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int InsertColumn(int nCol, const LVCOLUMN* pColumn);
  // nSubItem -1: the column's own index. nWidth -1: no width given.
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(nCol))); }
  // The wide (W) message variants are used, so the text in LVCOLUMN and LVITEM is UTF-16.
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return BOOL(SendMessage(LVM_GETCOLUMNW, WPARAM(nCol), reinterpret_cast<LPARAM>(pColumn)));
  }
  int GetColumnWidth(int nCol) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol))); }
  BOOL SetColumnWidth(int nCol, int cx) {
    // The width travels in the low word of lParam; the high word is zero.
    return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(nCol), MAKELPARAM(cx, 0)));
  }
  CHeaderCtrl* GetHeaderCtrl() const;

  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    // With wParam 0, the list view replaces all extended styles with dwNewStyle and returns the
    // previous ones.
    return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwNewStyle)));
  }
  DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

  int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  int InsertItem(const LVITEM* pItem) {
    // Returns the new item's index, or -1 if the insert fails.
    return int(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  // Items after nItem move up one index, so a loop that deletes by index should run from the end.
  BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }
  BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
  BOOL GetItem(LVITEM* pItem) const {
    return BOOL(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItem(const LVITEM* pItem) {
    return BOOL(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
               UINT nStateMask, LPARAM lParam);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);

  int GetNextItem(int nItem, int nFlags) const {
    // nFlags (LVNI_ values) goes in the low word. Passing nItem -1 starts the search before the
    // first item.
    return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), MAKELPARAM(nFlags, 0)));
  }
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
  BOOL SetItemState(int nItem, LVITEM* pItem) {
    // The state and stateMask members of the LVITEM are applied; nItem -1 applies them to every
    // item.
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const {
    // Only the state bits selected by nMask are returned.
    return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), LPARAM(nMask)));
  }
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
    // With bPartialOK TRUE, a partly visible item counts as visible and is not scrolled.
    return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem), bPartialOK));
  }
};
