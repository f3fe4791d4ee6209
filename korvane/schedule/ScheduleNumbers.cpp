// Schedule numbers through the C run time's conversions (interim: the C library's own).
#include "schedule/ScheduleNumbers.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::u16string Widen(const char* psz) {
  std::u16string str;
  for (; *psz; ++psz) str.push_back(static_cast<char16_t>(static_cast<unsigned char>(*psz)));
  return str;
}

}  // namespace

double ReadCellNumber(const std::u16string& strText) {
  std::string narrow;
  for (char16_t ch : strText) {
    if (ch >= 0x80) break;
    narrow.push_back(static_cast<char>(ch));
  }
  return std::strtod(narrow.c_str(), nullptr);
}

std::u16string FormatFixed3(double dValue) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.3f", dValue);
  return Widen(buf);
}

std::u16string FormatWeightWithRate(double dWeight, double dRate) {
  char buf[800];
  std::snprintf(buf, sizeof buf, "%.3f(%.0f%%)", dWeight, dRate);
  return Widen(buf);
}

std::u16string FormatSurchargeNote(double dRate) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "ADD %g%%", dRate);
  return Widen(buf);
}
