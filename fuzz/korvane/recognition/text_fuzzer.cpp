// Feeds arbitrary texts to the one-line text steps, the leader-text rules and the mark choice.
//
// Input: UTF-8 text, or raw UTF-16LE code units (lone surrogates included) after a first 0xFF
// byte. Lines of the input are the texts of one leader window and one circle.
#include <korvane_text.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/ArchitectureText.h"
#include "recognition/LeaderText.h"
#include "recognition/LengthText.h"
#include "recognition/RebarMark.h"

namespace {

std::u16string Decode(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    std::u16string units;
    for (size_t i = 1; i + 1 < size; i += 2) units.push_back(char16_t(data[i] | data[i + 1] << 8));
    return units;
  }
  return korvane::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
}

// Every field ends within its 30 units, whatever the text was.
void CheckFields(const RebarMark& mark) {
  for (int i = 0; i < kRebarColumnCount; ++i) {
    bool terminated = false;
    for (int j = 0; j < RebarMark::kFieldSize; ++j)
      if (mark.fields[i][j] == 0) terminated = true;
    if (!terminated || mark.Field(i).size() > size_t(RebarMark::kMaxFieldLength)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::u16string text = Decode(data, size);

  RebarMark mark;
  recognition::ReadArchitectureText(text, mark);
  CheckFields(mark);
  if (IsMarkAccepted(mark)) {
    for (int mode = 0; mode < 3; ++mode)
      recognition::NormalizeLengthText(mark.Field(COL_LENGTH), mode);
  }
  recognition::NormalizeLengthText(text, ROUND_FROM_5);

  recognition::LeaderValues values;
  std::vector<std::u16string> lines;
  size_t start = 0;
  double x = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      values.Apply(lines.back(), x);
      x -= 1;
      start = i + 1;
    }
  }
  values.Length();
  mark.SetField(COL_MARK, recognition::ChooseMark(lines));
  mark.SetField(COL_DIAMETER, values.strDiameter);
  CheckFields(mark);
  return 0;
}
