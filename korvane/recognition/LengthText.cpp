// The length normalisation of recognised records.
#include "recognition/LengthText.h"

#include <cmath>

#include "list/RebarTypes.h"
#include "recognition/NumberText.h"

namespace recognition {

namespace {

// The rounding modes round at whole centimetres.
constexpr double kCentimetresPerMetre = 100;

}  // namespace

std::u16string NormalizeLengthText(std::u16string_view text, int nUpDn) {
  std::u16string metres(text);
  // A text of fewer than 4 characters is millimetres, so "500" becomes "0.500" here; from this
  // line on, the text is always read as metres.
  if (metres.size() < 4)
    metres = FormatNumber(u"%.3f", ReadLeadingNumber(metres) / kMillimetresPerMetre);

  // Under ROUND_FROM_4, "1.234" gives x = 123.39999999999999, f = 123 and r just under 0.4 but
  // above the threshold, so y = 124 and the result is "1.240".
  double x = ReadLeadingNumber(metres) * kCentimetresPerMetre;
  double f = std::floor(x);
  double r = x - f;
  double y;
  switch (nUpDn) {
    case ROUND_FROM_5:
      y = r >= kRoundFrom5Threshold ? f + 1 : f;
      break;
    case ROUND_FROM_4:
      y = r >= kRoundFrom4Threshold ? f + 1 : f;
      break;
    // Any other mode keeps x unrounded, but the "%.3f" below still prints it to three decimals.
    default:
      y = x;
      break;
  }
  return FormatNumber(u"%.3f", y / kCentimetresPerMetre);
}

}  // namespace recognition
