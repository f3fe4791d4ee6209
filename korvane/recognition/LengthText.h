// Recognised lengths into the list's form: metres with three decimals, rounded by m_nUpDn.
#pragma once

#include <string>
#include <string_view>

namespace recognition {

// The rounding thresholds lie a hair below one half and four tenths, so that lengths whose
// decimal text is an exact half of a centimetre (1.005 reads as 100.49999999999999 cm) round
// up, as the person who wrote the text meant.
inline constexpr double kRoundFrom5Threshold = 0.49999999998;
inline constexpr double kRoundFrom4Threshold = 0.39999999998;

// A text of fewer than 4 characters is millimetres and becomes "%.3f" of its value / 1000
// first; anything longer is metres. The metres are rounded to whole centimetres under
// ROUND_FROM_5 and ROUND_FROM_4 and kept under ROUND_NONE (or any other mode), then printed
// with "%.3f". Never fails: a text without a number gives "0.000"; "inf" and "nan" pass
// through as the C run time prints them.
//
//   NormalizeLengthText(u"1.005", ROUND_FROM_5) == u"1.010"
//   NormalizeLengthText(u"500", ROUND_NONE) == u"0.500"
std::u16string NormalizeLengthText(std::u16string_view text, int nUpDn);

}  // namespace recognition
