// Unit weights (KS D 3504 nominal masses) and the surcharge threshold rule.
#include "schedule/UnitWeights.h"

#include "list/SettingsTable.h"
#include "schedule/ScheduleNumbers.h"

namespace {

constexpr int kSizes[9] = {10, 13, 16, 19, 22, 25, 29, 32, 35};
constexpr double kWeights[9] = {0.56, 0.995, 1.56, 2.25, 3.04, 3.98, 5.04, 6.23, 7.51};

}  // namespace

double UnitWeightOf(const std::u16string& strDiameter) {
  for (const char16_t* pszPrefix : {u"D", u"H", u"HD"}) {
    const std::u16string strPrefix = pszPrefix;
    if (strDiameter.compare(0, strPrefix.size(), strPrefix) != 0) continue;
    const std::u16string strNumber = strDiameter.substr(strPrefix.size());
    for (int i = 0; i < 9; ++i) {
      const int n = kSizes[i];
      const char16_t digits[3] = {char16_t(u'0' + n / 10), char16_t(u'0' + n % 10), 0};
      if (strNumber == digits) return kWeights[i];
    }
  }
  return 0.0;
}

// An index outside the nine of the combo box (from the registry, an exchange file, or -1 read
// back from a combo box with no selection) takes the default threshold D19, as a missing
// setting would.
double SurchargeThresholdOf(int nAddType) {
  if (nAddType < 0 || nAddType > 8) nAddType = RebarSettingDefaultIndex(SET_ADD_TYPE);
  return kSizes[nAddType];
}

double SurchargeRateOf(const std::u16string& strDiameter, int nAddType, double dPer, double dPer2) {
  const size_t nSkip = strDiameter.compare(0, 2, u"HD") == 0 ? 2 : 1;
  const std::u16string strRest = strDiameter.size() > nSkip ? strDiameter.substr(nSkip) : u"";
  const double dNumber = ReadCellNumber(strRest);
  return dNumber <= SurchargeThresholdOf(nAddType) ? dPer : dPer2;
}
