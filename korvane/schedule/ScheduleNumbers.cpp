// Schedule numbers through the platform's _wtof and CString::Format.
#include "schedule/ScheduleNumbers.h"

#include <afxstr.h>
#include <wcrt.h>

namespace {

std::u16string ToText(const CString& str) { return std::u16string(str.GetString()); }

}  // namespace

// _wtof reads only the leading number, so "12.5m" gives 12.5 and "abc" gives 0.
double ReadCellNumber(const std::u16string& strText) { return _wtof(strText.c_str()); }

std::u16string FormatFixed3(double dValue) {
  CString str;
  str.Format(_T("%.3f"), dValue);
  return ToText(str);
}

std::u16string FormatWeightWithRate(double dWeight, double dRate) {
  CString str;
  // Weight 2.5 with rate 3 prints "2.500(3%)".
  str.Format(_T("%.3f(%.0f%%)"), dWeight, dRate);
  return ToText(str);
}

std::u16string FormatSurchargeNote(double dRate) {
  CString str;
  // %g drops trailing zeros: rate 3 prints "ADD 3%", 3.5 prints "ADD 3.5%".
  str.Format(_T("ADD %g%%"), dRate);
  return ToText(str);
}
