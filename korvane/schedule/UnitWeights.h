// Unit weights and surcharge rates of the diameter codes, without the dialog.
#pragma once

#include <string>

// Unit weight in kg/m of one of the 27 codes "D", "H" or "HD" followed by 10, 13, 16, 19, 22,
// 25, 29, 32 or 35, matched as the whole text, case included; 0.0 for any other text.
double UnitWeightOf(const std::u16string& strDiameter);

// Largest nominal diameter (mm) that still takes rate 1 under the threshold index nAddType.
double SurchargeThresholdOf(int nAddType);

// dPer when the number after the code's letter prefix ("HD", else the first character) is at
// most the threshold of nAddType, else dPer2. A text without that number reads 0.
double SurchargeRateOf(const std::u16string& strDiameter, int nAddType, double dPer, double dPer2);
