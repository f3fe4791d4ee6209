// The texts along a leader line: which give the diameter, the length and the count, and how
// their values are read. Circle bubbles and mark blocks share these rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recognition {

// What a leader text is, by its first characters (compared exactly, upper case).
enum class LeaderKey {
  kNone,         // ignored
  kDiameter,     // "D10" ... "D32", "H10" ... "H32": the whole text is the diameter
  kLength,       // "L="
  kLengthPrime,  // "L'="
  kLengthGrave,  // "L`=" (the grave accent key)
  kAverage,      // "A.V.L="
  kCount,        // "N="
};

LeaderKey ClassifyLeaderText(std::u16string_view text);

// The value of a length key's text (the text after the key): commas become points, then a
// value text of fewer than 4 characters is millimetres (its leading number / 1000), a longer
// one metres (its leading number).
double ParseLeaderLength(std::u16string_view valueText);

// What the texts of one leader window add up to. Everything starts at 0 / empty.
struct LeaderValues {
  double dLength = 0;       // "L="
  double dLengthPrime = 0;  // "L'="
  double dLengthGrave = 0;  // "L`="
  double dAverage = 0;      // "A.V.L="
  double dCount = 0;        // "N="
  std::u16string strDiameter;
  double dDiameterX = 0;  // x of the text that gave the diameter
  bool bHasDiameter = false;

  // Applies one text standing at x. A later text of the same key overwrites the earlier value;
  // of the diameter texts the left-most wins, the first met among equal x.
  void Apply(std::u16string_view text, double x);

  // The greatest of "L=", "L'=" and "L`=", unless "A.V.L=" is above 0: then that.
  double Length() const;
};

// The mark of a circle from the texts inside it, in selection order: none gives empty, one
// gives itself; of two or more, a second beginning "-" is appended to the first, a first
// beginning "-" is appended to the second, and otherwise the shortest (first of equals) wins.
//
//   ChooseMark({u"A1", u"-2"}) == u"A1-2";  ChooseMark({u"AB1", u"C", u"D2"}) == u"C"
std::u16string ChooseMark(const std::vector<std::u16string>& candidates);

}  // namespace recognition
