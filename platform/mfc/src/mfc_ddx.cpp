// Dialog data exchange: CDataExchange, UpdateData and the DDX_ functions.
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "afxwin.h"
#include "user_model.h"

namespace {

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

// The whole text, blanks around it aside, must be one integer in range.
bool ParseLong(LPCWSTR text, long long low, long long high, long long& value) {
  while (IsBlank(*text)) ++text;
  bool negative = false;
  if (*text == u'-' || *text == u'+') negative = *text++ == u'-';
  if (*text < u'0' || *text > u'9') return false;
  long long v = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    if (v > (LLONG_MAX - 9) / 10) return false;
    v = v * 10 + (*text - u'0');
  }
  while (IsBlank(*text)) ++text;
  if (*text) return false;
  v = negative ? -v : v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// The whole text, blanks around it aside, must be what wcstod reads as one finite number: nan,
// infinity and a value out of range ("1e400") would reach the drawing and the registry as they
// are, so they are refused as any other unreadable text is. A value too small to hold reads as 0.
bool ParseDouble(LPCWSTR text, double& value) {
  while (IsBlank(*text)) ++text;
  WCHAR* end = nullptr;
  const double v = wcstod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  while (IsBlank(*end)) ++end;
  if (*end) return false;
  value = v;
  return true;
}

CString ControlText(HWND hWnd) {
  CString text;
  const int length = ::GetWindowTextLengthW(hWnd);
  LPWSTR buffer = text.GetBuffer(length);
  text.ReleaseBuffer(::GetWindowTextW(hWnd, buffer, length + 1));
  return text;
}

// Sets the text only when it differs, as the framework does, so an unchanged edit is left
// alone (no EN_CHANGE, no lost selection).
void SetControlText(HWND hWnd, LPCWSTR text) {
  if (ControlText(hWnd) != text) ::SetWindowTextW(hWnd, text);
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long low, long long high,
                     LPCWSTR format) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(ControlText(hWnd), low, high, v)) {
      AfxMessageBox(u"Please enter an integer.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = T(v);
  } else {
    CString text;
    text.Format(format, value);
    SetControlText(hWnd, text);
  }
}

// A number as the exchange shows it ("%.*g"). A dialog exchanges the same few numbers at every
// line of a long pass, so the texts made last are kept.
CString FloatingText(double value, int digits) {
  struct Made {
    uint64_t bits = 0;
    int digits = -1;
    CString text;
  };
  static thread_local std::array<Made, 16> made;
  static thread_local size_t next = 0;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (const Made& m : made)
    if (m.digits == digits && m.bits == bits) return m.text;
  CString text;
  text.Format(u"%.*g", digits, value);
  made[next] = Made{bits, digits, text};
  next = (next + 1) % made.size();
  return text;
}

template <class T>
void ExchangeFloating(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseDouble(ControlText(hWnd), v)) {
      AfxMessageBox(u"Please enter a number.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = T(v);
  } else {
    SetControlText(hWnd, FloatingText(double(value), digits));
  }
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// A control the exchange names must exist: a missing one is a fault of the program, reported
// on standard error and ending the exchange.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!hWnd) {
    std::fprintf(stderr, "DDX: no control %d in the dialog\n", nIDC);
    AfxThrowNotSupportedException();
  }
  m_idLastControl = UINT(nIDC);
  m_bEditLastControl = FALSE;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWnd;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    HWND hWnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, int(m_idLastControl));
    ::SetFocus(hWnd);
    if (m_bEditLastControl) ::SendMessageW(hWnd, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

// A failed validation ends the exchange with FALSE (the user was told); a fault of the
// program does too, after an error box.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  } catch (const CException&) {
    AfxMessageBox(u"An unsupported operation was attempted.", MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWnd)) {
    std::fprintf(stderr, "DDX_Control: control %d is attached to another object\n", nIDC);
    AfxThrowNotSupportedException();
  }
}

// A text that only grew since the last exchange (a log written line by line, each line
// followed by an exchange) costs what was added, not its whole length.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = ControlText(hWnd);
  else if (!user::SyncEditText(hWnd, value, size_t(value.GetLength()), value.Stamp()))
    SetControlText(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, u"%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeFloating(pDX, nIDC, value, DBL_DIG);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = int(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageW(hWnd, CB_SETCURSEL, WPARAM(index), 0);
}

// A value outside 0..2 is loaded as unchecked, as the framework does.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = int(::SendMessageW(hWnd, BM_GETCHECK, 0, 0));
  } else {
    if (value < 0 || value > 2) value = 0;
    ::SendMessageW(hWnd, BM_SETCHECK, WPARAM(value), 0);
  }
}
