// What a text shows of what it holds. Single-line texts write special characters as codes:
// %%c a diameter sign (rebar diameters read "%%c13"), %%d a degree sign, %%p plus-minus, %%%
// a percent sign, %%nnn the character numbered nnn; %%u and %%o (underline, overline) show
// nothing. Multi-line texts carry formatting codes ("\fArial|b0;", "\H2.5;", "{...}", "\S1^2;")
// around their words; \P starts a new line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plot {

std::u16string shownText(std::u16string_view text);

// The lines of a multi-line text's contents, formatting removed (the %% codes included).
std::vector<std::u16string> mtextLines(std::u16string_view contents);

}  // namespace plot
