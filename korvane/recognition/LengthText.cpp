// The length normalisation of recognised records.
#include "recognition/LengthText.h"

#include <cmath>

#include "list/RebarTypes.h"
#include "recognition/NumberText.h"

namespace recognition {

std::u16string NormalizeLengthText(std::u16string_view text, int nUpDn) {
  std::u16string metres(text);
  if (metres.size() < 4) metres = FormatNumber(u"%.3f", ReadLeadingNumber(metres) / 1000);

  double x = ReadLeadingNumber(metres) * 100;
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
    default:
      y = x;
      break;
  }
  return FormatNumber(u"%.3f", y / 100);
}

}  // namespace recognition
