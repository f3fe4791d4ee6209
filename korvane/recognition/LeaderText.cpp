// Leader-text rules and the choice of a circle's mark.
#include "recognition/LeaderText.h"

#include "recognition/NumberText.h"

namespace recognition {

namespace {

bool HasPrefix(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Only the first three characters are compared, so "D13@200" counts as a diameter and "D1" does
// not.
bool IsDiameterCode(std::u16string_view text) {
  static constexpr std::u16string_view kCodes[] = {u"D10", u"D13", u"D16", u"D19", u"D22", u"D25",
                                                   u"D29", u"D32", u"H10", u"H13", u"H16", u"H19",
                                                   u"H22", u"H25", u"H29", u"H32"};
  if (text.size() < 3) return false;
  for (std::u16string_view code : kCodes)
    if (text.substr(0, 3) == code) return true;
  return false;
}

}  // namespace

// The first matching rule wins, with a diameter code checked before any prefix. Matching is
// case-sensitive, so "l=" gives kNone.
LeaderKey ClassifyLeaderText(std::u16string_view text) {
  if (IsDiameterCode(text)) return LeaderKey::kDiameter;
  if (HasPrefix(text, u"L=")) return LeaderKey::kLength;
  if (HasPrefix(text, u"L'=")) return LeaderKey::kLengthPrime;
  if (HasPrefix(text, u"L`=")) return LeaderKey::kLengthGrave;
  if (HasPrefix(text, u"A.V.L=")) return LeaderKey::kAverage;
  if (HasPrefix(text, u"N=")) return LeaderKey::kCount;
  return LeaderKey::kNone;
}

// Commas become dots. A value text shorter than four characters is divided by
// kMillimetresPerMetre, and a longer one is kept. For example, "1,2" becomes "1.2" (3 characters)
// and gives 0.0012, while "1200" stays 1200.
double ParseLeaderLength(std::u16string_view valueText) {
  std::u16string value(valueText);
  for (auto& c : value)
    if (c == u',') c = u'.';
  double number = ReadLeadingNumber(value);
  return value.size() < 4 ? number / kMillimetresPerMetre : number;
}

void LeaderValues::Apply(std::u16string_view text, double x) {
  switch (ClassifyLeaderText(text)) {
    case LeaderKey::kDiameter:
      // The leftmost diameter text is kept; at equal x the earlier one stays.
      if (!bHasDiameter || x < dDiameterX) {
        strDiameter = text;
        dDiameterX = x;
        bHasDiameter = true;
      }
      break;
    case LeaderKey::kLength:
      // A later text of the same kind overwrites the earlier value.
      dLength = ParseLeaderLength(text.substr(2));
      break;
    case LeaderKey::kLengthPrime:
      dLengthPrime = ParseLeaderLength(text.substr(3));
      break;
    case LeaderKey::kLengthGrave:
      dLengthGrave = ParseLeaderLength(text.substr(3));
      break;
    case LeaderKey::kAverage:
      dAverage = ParseLeaderLength(text.substr(6));
      break;
    case LeaderKey::kCount:
      dCount = ReadLeadingNumber(text.substr(2));
      break;
    case LeaderKey::kNone:
      break;
  }
}

// The result is the largest of L, L' and L`, but a positive average replaces it. For example,
// L=3.0 with L'=3.5 gives 3.5, and adding A.V.L=3.2 gives 3.2.
double LeaderValues::Length() const {
  double length = dLength;
  if (dLengthPrime > length) length = dLengthPrime;
  if (dLengthGrave > length) length = dLengthGrave;
  if (dAverage > 0) length = dAverage;
  return length;
}

std::u16string ChooseMark(const std::vector<std::u16string>& candidates) {
  if (candidates.empty()) return std::u16string();
  if (candidates.size() == 1) return candidates[0];
  const std::u16string& first = candidates[0];
  const std::u16string& second = candidates[1];
  // Only the first two candidates are checked for a "-" suffix. {"A1","-2"} and {"-2","A1"} both
  // give "A1-2".
  if (HasPrefix(second, u"-")) return first + second;
  if (HasPrefix(first, u"-")) return second + first;
  // Otherwise the shortest candidate wins, and on a tie the earliest one.
  size_t shortest = 0;
  for (size_t i = 1; i < candidates.size(); ++i)
    if (candidates[i].size() < candidates[shortest].size()) shortest = i;
  return candidates[shortest];
}

}  // namespace recognition
