// Reading and printing the numbers of a schedule table exactly as the C run time does.
#pragma once

#include <string>

// The number a cell text begins with, as _wtof reads it (0 when it begins with none).
double ReadCellNumber(const std::u16string& strText);

// "%.3f" of a value: row totals, lengths, unit weights and weights.
std::u16string FormatFixed3(double dValue);

// "%.3f(%.0f%%)": a surcharged weight followed by its rate in brackets.
std::u16string FormatWeightWithRate(double dWeight, double dRate);

// "ADD %g%%": the surcharge note of the general table.
std::u16string FormatSurchargeNote(double dRate);
