// The control wrappers' calls that need more than one message: creation, texts, CListCtrl.
#include "afxcmn.h"

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  // Each Create method passes its own system class name to CWnd::Create.
  return CWnd::Create(WC_BUTTONW, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDITW, u"", dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  // EM_GETSEL writes the start and end into the two DWORDs passed by address.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = int(start);
  nEndChar = int(end);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOXW, u"", dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int length = GetLBTextLen(nIndex);
  // A bad index gives CB_ERR, and the string is emptied rather than left holding old text.
  if (length == CB_ERR) {
    rString.Empty();
    return;
  }
  LPWSTR buffer = rString.GetBuffer(length);
  // If the copy fails after the length was read, the string is released empty instead of with
  // unfilled units.
  rString.ReleaseBuffer(GetLBText(nIndex, buffer) == CB_ERR ? 0 : length);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  return CWnd::Create(WC_STATICW, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEWW, u"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  return int(SendMessage(LVM_INSERTCOLUMNW, WPARAM(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
  LVCOLUMN column{};
  // Width and subitem join the mask only when they differ from -1, so -1 leaves the control's own
  // defaults.
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  return static_cast<CHeaderCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

// Texts up to 255 units come through one stack buffer; longer ones through a growing one.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  WCHAR small[256];
  item.pszText = small;
  item.cchTextMax = 256;
  int copied = int(SendMessage(LVM_GETITEMTEXTW, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
  // The message copies at most cchTextMax - 1 units, so a result of 255 may be a cut text and
  // leads to the retry: a 300-unit text is read whole at size 512, and a 600-unit text at size
  // 1024.
  if (copied < 255) return CString(small, copied);
  CString text;
  for (int size = 512;; size *= 2) {
    item.pszText = text.GetBuffer(size);
    item.cchTextMax = size;
    copied = int(SendMessage(LVM_GETITEMTEXTW, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
    if (copied < size - 1) break;
  }
  text.ReleaseBuffer(copied);
  return text;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  // The result is the number of units copied into lpszText, cut to fit nLen.
  return int(SendMessage(LVM_GETITEMTEXTW, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPWSTR>(lpszText);
  // LVM_SETITEMTEXTW reads only iSubItem and pszText, so no mask is set.
  return BOOL(SendMessage(LVM_SETITEMTEXTW, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nItem;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // A failed GetItem returns 0, which reads the same as stored data of 0.
  return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  // Only LVIF_PARAM is in the mask, so the text, image and state of row nItem stay as they are.
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, LPARAM(dwData));
}

// A position is the row number plus one, so that no selection is the null position.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // GetNextItem returns -1 when nothing is selected, which becomes the null position; row 3
  // becomes position 4.
  return reinterpret_cast<POSITION>(DWORD_PTR(1 + GetNextItem(-1, LVNI_SELECTED)));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // The row being returned is decoded from pos, and pos then moves to the next selected row,
  // becoming null after the last one.
  const int row = int(reinterpret_cast<DWORD_PTR>(pos)) - 1;
  pos = reinterpret_cast<POSITION>(DWORD_PTR(1 + GetNextItem(row, LVNI_SELECTED)));
  return row;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  item.stateMask = nMask;
  // Only the state and its mask are filled in; the row is passed separately as nItem.
  return SetItemState(nItem, &item);
}
