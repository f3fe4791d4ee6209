// The standard controls' wrappers: CButton, CEdit, CComboBox, CStatic. They hold nothing but
// the window; every call is a message to it.
#pragma once

#include "afxwnd.h"

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
  UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
  // Button styles sit in the low word of the window style, so the mask drops the general WS_ bits
  // of the high word.
  UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) {
    // bRedraw goes as lParam; a nonzero value repaints the button at once.
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
  }
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // A start of 0 and an end of -1 select the whole text, and a start of -1 removes the selection,
  // as EM_SETSEL reads them.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
  }
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
    // bCanUndo goes as wParam; when TRUE, the replacement can be undone.
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
  }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, bReadOnly)); }
  void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
  // Both limit calls send the same message; 0 sets the limit to the control's default maximum.
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
  int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
  BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(LPCTSTR lpszString) {
    // The result is the new item's index, which follows the sort order in a sorted combo box, or
    // CB_ERR or CB_ERRSPACE on failure.
    return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
  }
  int InsertString(int nIndex, LPCTSTR lpszString) {
    // An index of -1 appends at the end, and the list is not re-sorted.
    return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszString)));
  }
  int DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
  // lpszText needs room for GetLBTextLen(nIndex) + 1 units, because the control writes a
  // terminator.
  int GetLBText(int nIndex, LPTSTR lpszText) const {
    return int(SendMessage(CB_GETLBTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszText)));
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(nIndex))); }
  // The search starts after nStartAfter and wraps round, and -1 searches from the top; it matches
  // a case-insensitive prefix and gives CB_ERR when nothing matches.
  int FindString(int nStartAfter, LPCTSTR lpszString) const {
    return int(
        SendMessage(CB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  // The whole item text must match, ignoring case.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return int(
        SendMessage(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
  }
  int SelectString(int nStartAfter, LPCTSTR lpszString) {
    // On no match, CB_ERR comes back and the current selection stays as it was.
    return int(
        SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  DWORD_PTR GetItemData(int nIndex) const {
    return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(nIndex)));
  }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    // Each item holds one such value, which GetItemData returns; an index outside the list gives
    // CB_ERR.
    return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
  }
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
};

class CStatic : public CWnd {
 public:
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID = 0xFFFF);
};
