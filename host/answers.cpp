// Parsing of the host's lines into the typed answers that prompts and dialogs take.
#include "answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

namespace cadhost {
namespace {

// Long enough for any command a person writes; short enough to read in a message.
constexpr size_t kQuotedInputBytes = 256;

// Drops C-locale whitespace (blanks, tabs, CR, LF) from both ends; the result views the caller's
// storage, so it is valid only as long as that text is.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Letter case is ignored through toupper. Strings of different lengths are never equal, so "
// *cancel*" matches only after trim.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Returns an uppercased copy, so keywords and verbs in any case compare against uppercase
// literals: "dlg" and "Dlg" both give "DLG".
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Accepts a finite decimal number with blanks around it: " +1.5 " gives 1.5. "1.5x" gives nullopt
// because the parse stops before x, and "inf" and "nan" parse but are refused as not finite.
std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  // from_chars takes no plus sign, so one is removed by hand; a second one, as in "++2", is
  // refused on the next line.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  double value = 0;
  auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Accepts a decimal int with no blanks and no plus sign. A value outside the int range fails in
// from_chars and gives nullopt, as does an empty word.
std::optional<int> parseInt(std::string_view word) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Splits at runs of any whitespace and never yields an empty word: "W  0,0", a tab, then "5,5"
// gives W, 0,0 and 5,5.
std::vector<std::string_view> splitBlanks(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Splits off the next space-separated word; rest keeps what follows its single separating
// space, so that DLG SET keeps the text as typed.
std::string_view nextWord(std::string_view& rest) {
  // For rest "7  a b" the word is "7" and rest becomes " a b". Only the space character separates,
  // so a tab stays inside a word. With no word left, rest is emptied and an empty view is
  // returned, which ends the number loop in parseDialogCommand.
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = rest.find(' ', start);
  std::string_view word =
      rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

// The message starts with the line, cut by cutInput, followed by a colon and the reason.
Status malformed(std::string_view line, std::string_view why) {
  return Status::Error(cutInput(line) + ": " + std::string(why));
}

// Unknown verbs, missing or non-numeric ids and wrong number lists all get this one message, which
// lists the verbs.
Status notADialogCommand(std::string_view line) {
  return malformed(
      line, "not a dialog command (DLG CLICK|SET|CHECK|COMBO|SELECT|KEY|CLOSE|ROWS|TEXT ...)");
}

}  // namespace

// A blank or whitespace-only line is Enter. "*CANCEL*" in any case, with blanks around it, is
// Cancel. Anything else, even " x ", is text for the caller to parse.
LineKind classifyLine(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty()) return LineKind::kEnter;
  if (equalsNoCase(t, "*CANCEL*")) return LineKind::kCancel;
  return LineKind::kText;
}

// Splits at commas and parses each part with parseNumber, so " 10 , 20" gives {10, 20, 0}; z stays
// 0 when there are two parts.
std::optional<arxhost::Point3> parsePoint(std::string_view text) {
  arxhost::Point3 p{0, 0, 0};
  size_t n = 0;
  std::string_view rest = text;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    // A fourth part is refused before it is parsed: "1,2,3,4" fails here with n at 3.
    if (n == 3) return std::nullopt;
    auto v = parseNumber(part);
    // An empty part, as in "1,,2" or the trailing comma of "1,2,", fails in parseNumber.
    if (!v) return std::nullopt;
    p[n++] = *v;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // A single number such as "5" has no comma and leaves n at 1, so it is refused.
  if (n < 2) return std::nullopt;
  return p;
}

// The first word picks the mode in any letter case. Each mode checks its word count first, and
// every failure returns an error message rather than a partly filled line.
Result<arxhost::SelectionLine> parseSelectionLine(std::string_view text) {
  using arxhost::SelectionLine;
  // Corners are read as whole words, so "W 0, 0 5,5" is refused rather than guessed at.
  std::vector<std::string_view> words = splitBlanks(text);
  if (words.empty()) return Status::Error("empty selection line");
  SelectionLine line;
  std::string_view key = words[0];
  if (equalsNoCase(key, "ALL")) {
    if (words.size() != 1) return Status::Error("ALL takes no arguments");
    line.kind = SelectionLine::kAll;
  } else if (equalsNoCase(key, "W") || equalsNoCase(key, "C")) {
    line.kind = equalsNoCase(key, "W") ? SelectionLine::kWindow : SelectionLine::kCrossing;
    if (words.size() != 3)
      return Status::Error(std::string(key) + " needs two corners: x1,y1 x2,y2");
    auto a = parsePoint(words[1]);
    auto b = parsePoint(words[2]);
    // When both corners are bad, the message names only the first.
    if (!a || !b)
      return Status::Error("a corner is not a point: " + cutInput(!a ? words[1] : words[2]));
    line.first = *a;
    line.second = *b;
  } else if (equalsNoCase(key, "H")) {
    line.kind = SelectionLine::kHandles;
    if (words.size() < 2) return Status::Error("H needs at least one handle");
    for (size_t i = 1; i < words.size(); ++i) {
      uint64_t h = 0;
      std::string_view w = words[i];
      // Reads base 16 without a 0x prefix, in either letter case: "H 1A 2f" gives 0x1A and 0x2F. A
      // handle past 64 bits fails as out of range, 0 is refused, and repeated handles are kept as
      // given.
      auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), h, 16);
      if (ec != std::errc() || end != w.data() + w.size() || h == 0)
        return Status::Error("not a handle: " + cutInput(w));
      line.handles.push_back(h);
    }
  } else {
    return Status::Error("unknown selection mode: " + cutInput(key) + " (ALL, W, C or H)");
  }
  return line;
}

// Only the first space-separated word is checked, so a bare "dlg" counts here and is refused later
// by parseDialogCommand.
bool isDialogCommand(std::string_view line) {
  std::string_view rest = line;
  return upper(nextWord(rest)) == "DLG";
}

Result<uidriver::DialogCommand> parseDialogCommand(std::string_view line) {
  using Verb = uidriver::DialogCommand::Verb;
  // Without this, a trailing carriage return would stick to the last word: "DLG KEY ESC" plus CR
  // would be an unknown key, and SET text would end in the CR.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  if (upper(nextWord(rest)) != "DLG") return notADialogCommand(line);
  const std::string verb = upper(nextWord(rest));
  uidriver::DialogCommand command;
  // The line kept on the command is already cut to 256 bytes.
  command.line = cutInput(line);
  // CLOSE ignores anything after the verb.
  if (verb == "CLOSE") {
    command.verb = Verb::kClose;
    return command;
  }
  // KEY takes no id. Its word must be ESC, ENTER or TAB in any case, and any words after it are
  // ignored.
  if (verb == "KEY") {
    command.verb = Verb::kKey;
    command.text = upper(nextWord(rest));
    if (command.text != "ESC" && command.text != "ENTER" && command.text != "TAB")
      return malformed(line, "unknown key");
    return command;
  }
  static const std::pair<const char*, Verb> kVerbs[] = {
      {"CLICK", Verb::kClick}, {"SET", Verb::kSet},       {"CHECK", Verb::kCheck},
      {"COMBO", Verb::kCombo}, {"SELECT", Verb::kSelect}, {"ROWS", Verb::kRows},
      {"TEXT", Verb::kText}};
  const auto* found = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                   [&](const auto& v) { return verb == v.first; });
  // An unknown verb, and below it a missing or non-numeric id, get the general message rather than
  // a specific one.
  if (found == std::end(kVerbs)) return notADialogCommand(line);
  command.verb = found->second;
  std::optional<int> id = parseInt(nextWord(rest));
  if (!id) return notADialogCommand(line);
  command.id = *id;
  if (command.verb == Verb::kSet) {
    // SET text is everything after the id, as typed, and may be empty: "DLG SET 1015 50" gives
    // "50".
    command.text = std::string(rest);
  } else if (command.verb == Verb::kCheck || command.verb == Verb::kCombo ||
             command.verb == Verb::kSelect) {
    // Numbers are read until nextWord comes back empty: "DLG SELECT 12 0 3" gives id 12 and
    // numbers {0, 3}.
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
      std::optional<int> n = parseInt(word);
      if (!n) return notADialogCommand(line);
      command.numbers.push_back(*n);
    }
    // SELECT may list any count of numbers, even none, while CHECK and COMBO need exactly one.
    // CLICK, ROWS and TEXT ignore words after the id.
    if (command.verb != Verb::kSelect && command.numbers.size() != 1)
      return notADialogCommand(line);
  }
  return command;
}

// Enter and Cancel are recognised before the expected kind is looked at, so a blank line answers
// any prompt.
arxhost::Answer answerOf(std::string_view line, arxhost::Expect expect) {
  using Kind = arxhost::Answer::Kind;
  arxhost::Answer answer;
  switch (classifyLine(line)) {
    case LineKind::kEnter:
      answer.kind = Kind::kEnter;
      return answer;
    case LineKind::kCancel:
      answer.kind = Kind::kCancel;
      return answer;
    case LineKind::kText:
      break;
  }
  if (expect == arxhost::Expect::kSelection) {
    Result<arxhost::SelectionLine> parsed = parseSelectionLine(line);
    // At a selection prompt a bad line becomes kInvalid carrying the parse message; it is never
    // returned as plain text.
    if (parsed) {
      answer.kind = Kind::kSelection;
      answer.selection = std::move(parsed).value();
    } else {
      answer.kind = Kind::kInvalid;
      answer.text = parsed.message();
    }
    return answer;
  }
  // At a point prompt, a line that is not a point falls through and is returned as text.
  if (expect == arxhost::Expect::kPoint) {
    if (std::optional<arxhost::Point3> p = parsePoint(line)) {
      answer.kind = Kind::kPoint;
      answer.point = *p;
      return answer;
    }
  }
  answer.kind = Kind::kText;
  // The text is the line as given, not trimmed.
  answer.text = std::string(line);
  return answer;
}

uidriver::DialogAnswer dialogAnswerOf(std::string line) {
  using Kind = uidriver::DialogAnswer::Kind;
  uidriver::DialogAnswer answer;
  // The carriage return is removed before classifying, and the stored line is the one without it.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  switch (classifyLine(line)) {
    case LineKind::kEnter:
      answer.kind = Kind::kEnter;
      break;
    case LineKind::kCancel:
      answer.kind = Kind::kCancel;
      break;
    case LineKind::kText:
      // A line whose first word is not DLG is kOther; one that starts with DLG but fails to parse
      // is kMalformed and carries the parse message.
      if (!isDialogCommand(line)) {
        answer.kind = Kind::kOther;
      } else if (Result<uidriver::DialogCommand> command = parseDialogCommand(line)) {
        answer.kind = Kind::kCommand;
        answer.command = std::move(command).value();
      } else {
        answer.kind = Kind::kMalformed;
        answer.error = command.message();
      }
      break;
  }
  answer.line = std::move(line);
  return answer;
}

std::string cutInput(std::string_view line) {
  // A line of at most 256 bytes is returned whole, without the dots.
  if (line.size() <= kQuotedInputBytes) return std::string(line);
  // Example: a three-byte character in bytes 255 to 257 puts a continuation byte at 256, so end
  // steps back to 255 and the result is bytes 0 to 254 plus "...".
  size_t end = kQuotedInputBytes;
  // Back to the start of a UTF-8 character, so the cut never splits one.
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return std::string(line.substr(0, end)) + "...";
}

}  // namespace cadhost
