// The grammar of the host's lines: points, selection lines, Enter and Esc, dialog commands.
#include <gtest/gtest.h>

#include "answers.h"

using AnswerKind = cadhost::LineKind;
using arxhost::SelectionLine;

// An empty or whitespace-only line counts as Enter. The cancel token is matched after trimming and
// regardless of case, but only as a whole word: "*CANCEL" and bare "CANCEL" fall through to text.
// So does a point such as "10,20", because classifyLine does not parse it.
TEST(Answers, ClassifiesEnterCancelAndText) {
  struct Case {
    const char* line;
    AnswerKind kind;
  } cases[] = {
      {"", AnswerKind::kEnter},          {"   \t", AnswerKind::kEnter},
      {"*CANCEL*", AnswerKind::kCancel}, {" *cancel* ", AnswerKind::kCancel},
      {"*CANCEL", AnswerKind::kText},    {"10,20", AnswerKind::kText},
      {"CANCEL", AnswerKind::kText},
  };
  // SCOPED_TRACE attaches the input to any failure inside the loop, so a failing case names its
  // own line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(cadhost::classifyLine(c.line), c.kind);
  }
}

// parsePoint accepts two or three comma-separated numbers, with spaces around each allowed and z
// defaulting to 0. Signs and exponents are taken ("+2e3" gives 2000). It refuses a doubled sign, a
// non-finite or overflowing value, trailing letters, an inner space, an empty field, a fourth
// field, another separator and a leading "@".
TEST(Answers, ParsesPoints) {
  struct Case {
    const char* text;
    bool ok;
    double x, y, z;
  } cases[] = {
      {"10,20", true, 10, 20, 0},
      {"10,20,30", true, 10, 20, 30},
      {"-1.5,+2e3", true, -1.5, 2000, 0},
      {" 1 , 2 ", true, 1, 2, 0},
      {".5,0.", true, 0.5, 0, 0},
      {"0,-0", true, 0, -0.0, 0},
      {"10", false, 0, 0, 0},
      {"10,", false, 0, 0, 0},
      {",10", false, 0, 0, 0},
      {"10,20,30,40", false, 0, 0, 0},
      {"10;20", false, 0, 0, 0},
      {"a,b", false, 0, 0, 0},
      {"1x,2", false, 0, 0, 0},
      {"inf,0", false, 0, 0, 0},
      {"nan,0", false, 0, 0, 0},
      {"1e999,0", false, 0, 0, 0},
      {"++1,2", false, 0, 0, 0},
      {"1 2,3", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"@10,20", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto p = cadhost::parsePoint(c.text);
    ASSERT_EQ(p.has_value(), c.ok);
    if (!c.ok) continue;
    // The comparisons are exact, and -0.0 equals 0, so the "0,-0" case passes whichever sign y
    // carries.
    EXPECT_EQ((*p)[0], c.x);
    EXPECT_EQ((*p)[1], c.y);
    EXPECT_EQ((*p)[2], c.z);
  }
}

// The mode letter is matched regardless of case. ALL must stand alone. W and C need exactly two
// whitespace-separated points, which may carry z, and a space inside a point splits it. H takes
// hex handles: "1G" is not hex, "0" is refused, and 17 hex digits overflow 64 bits. The kind
// column is unused for failing cases.
TEST(Answers, ParsesSelectionLines) {
  struct Case {
    const char* text;
    bool ok;
    SelectionLine::Kind kind;
  } cases[] = {
      {"ALL", true, SelectionLine::kAll},
      {"all", true, SelectionLine::kAll},
      {"W 0,0 10,10", true, SelectionLine::kWindow},
      {"c 0,0 10,10,5", true, SelectionLine::kCrossing},
      {"  C   -5,-5   5,5  ", true, SelectionLine::kCrossing},
      {"H 1A 2b", true, SelectionLine::kHandles},
      {"ALL now", false, SelectionLine::kAll},
      {"W 0,0", false, SelectionLine::kWindow},
      {"W 0,0 10,10 20,20", false, SelectionLine::kWindow},
      {"C 0, 0 5,5", false, SelectionLine::kCrossing},
      {"C 0,0 x,5", false, SelectionLine::kCrossing},
      {"H", false, SelectionLine::kHandles},
      {"H 1G", false, SelectionLine::kHandles},
      {"H 0", false, SelectionLine::kHandles},
      {"H 11111111111111111", false, SelectionLine::kHandles},
      {"P", false, SelectionLine::kAll},
      {"WINDOW 0,0 1,1", false, SelectionLine::kAll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = cadhost::parseSelectionLine(c.text);
    // Streaming the message shows the parser's reason when a line meant to pass is refused.
    ASSERT_EQ(r.ok(), c.ok) << r.message();
    if (c.ok) {
      EXPECT_EQ(r.value().kind, c.kind);
    } else {
      // Every refusal must carry a reason, not just a false result.
      EXPECT_FALSE(r.message().empty());
    }
  }
}

// The corners are not sorted into minimum and maximum, so "W 10,20 -5,-6" keeps (10,20,0) first.
// The handles keep their order and accept either case: "2F 1a ff" gives 0x2F, 0x1A, 0xFF.
TEST(Answers, SelectionLineKeepsCornersAndHandlesAsTyped) {
  auto w = cadhost::parseSelectionLine("W 10,20 -5,-6");
  ASSERT_TRUE(w);
  EXPECT_EQ(w.value().first, (arxhost::Point3{10, 20, 0}));
  EXPECT_EQ(w.value().second, (arxhost::Point3{-5, -6, 0}));
  auto h = cadhost::parseSelectionLine("H 2F 1a ff");
  ASSERT_TRUE(h);
  EXPECT_EQ(h.value().handles, (std::vector<uint64_t>{0x2F, 0x1A, 0xFF}));
}

// The prefix and verb are matched regardless of case. SET takes the rest of the line after the id
// and one separator verbatim, trailing space included, and gives "" when nothing follows. CHECK
// and COMBO take one integer, SELECT takes zero or more, KEY uppercases its name with id 0, CLOSE
// has no id, and a trailing carriage return is dropped.
TEST(Answers, DialogCommandsAreTyped) {
  using Verb = uidriver::DialogCommand::Verb;
  struct Case {
    const char* line;
    Verb verb;
    int id;
    std::string text;
    std::vector<int> numbers;
  } cases[] = {
      {"DLG CLICK 1008", Verb::kClick, 1008, "", {}},
      {"dlg set 1012 2.5 m ", Verb::kSet, 1012, "2.5 m ", {}},
      {"DLG SET 1012 ", Verb::kSet, 1012, "", {}},
      {"DLG CHECK 1032 1", Verb::kCheck, 1032, "", {1}},
      {"DLG COMBO 1038 -1", Verb::kCombo, 1038, "", {-1}},
      {"DLG SELECT 1007 0 2 5", Verb::kSelect, 1007, "", {0, 2, 5}},
      {"DLG SELECT 1007", Verb::kSelect, 1007, "", {}},
      {"DLG KEY esc", Verb::kKey, 0, "ESC", {}},
      {"DLG CLOSE", Verb::kClose, 0, "", {}},
      {"DLG ROWS 1007", Verb::kRows, 1007, "", {}},
      {"DLG TEXT 1031\r", Verb::kText, 1031, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto command = cadhost::parseDialogCommand(c.line);
    ASSERT_TRUE(command) << command.message();
    EXPECT_EQ(command.value().verb, c.verb);
    EXPECT_EQ(command.value().id, c.id);
    EXPECT_EQ(command.value().text, c.text);
    EXPECT_EQ(command.value().numbers, c.numbers);
  }
}

// rfind(prefix, 0) == 0 checks that the message starts with the line, ": " and the reason. Only an
// unknown key has its own reason; a missing or non-numeric id, a wrong count of numbers and a
// non-DLG line all say "not a dialog command".
TEST(Answers, MalformedDialogCommandsSayWhy) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"DLG", "not a dialog command"},
      {"DLG FROB 1", "not a dialog command"},
      {"DLG CLICK", "not a dialog command"},
      {"DLG CLICK x", "not a dialog command"},
      {"DLG COMBO 1013", "not a dialog command"},
      {"DLG CHECK 1 0 1", "not a dialog command"},
      {"DLG SELECT 1007 a", "not a dialog command"},
      {"DLG KEY F1", "unknown key"},
      {"OPEN x.dxf", "not a dialog command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto command = cadhost::parseDialogCommand(c.line);
    ASSERT_FALSE(command);
    EXPECT_EQ(command.message().rfind(std::string(c.line) + ": " + c.why, 0), 0u)
        << command.message();
  }
}

// answerOf makes Enter and cancel win whatever the prompt expects. Otherwise the same line is read
// by the expectation: "1,2" is a point for a point prompt, text for a keyword, and invalid for a
// selection, with the selection parser's message put into text. "ALL" is a selection only where
// one is expected.
TEST(Answers, ALineIsTypedForWhatThePromptExpects) {
  using Kind = arxhost::Answer::Kind;
  using arxhost::Expect;
  struct Case {
    const char* line;
    Expect expect;
    Kind kind;
  } cases[] = {
      {"", Expect::kPoint, Kind::kEnter},
      {" *cancel* ", Expect::kSelection, Kind::kCancel},
      {"1,2", Expect::kPoint, Kind::kPoint},
      {"1,2", Expect::kKeyword, Kind::kText},
      {"Yes", Expect::kPoint, Kind::kText},
      {"ALL", Expect::kSelection, Kind::kSelection},
      {"1,2", Expect::kSelection, Kind::kInvalid},
      {"ALL", Expect::kKeyword, Kind::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    arxhost::Answer answer = cadhost::answerOf(c.line, c.expect);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_FALSE(answer.echo);
  }
  EXPECT_EQ(cadhost::answerOf("Yes", Expect::kKeyword).text, "Yes");
  EXPECT_EQ(cadhost::answerOf("1,2", Expect::kSelection).text,
            "unknown selection mode: 1,2 (ALL, W, C or H)");
}

// dialogAnswerOf sorts a line into Enter, cancel, a well-formed DLG command, a malformed one, or
// anything else. In every case the line is kept unchanged.
TEST(Answers, LinesForADialogAreTyped) {
  using Kind = uidriver::DialogAnswer::Kind;
  struct Case {
    const char* line;
    Kind kind;
  } cases[] = {
      {"", Kind::kEnter},
      {"*CANCEL*", Kind::kCancel},
      {"DLG CLICK 1", Kind::kCommand},
      {"DLG FROB", Kind::kMalformed},
      {"/tmp/a.bar", Kind::kOther},
      {"QUIT", Kind::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    uidriver::DialogAnswer answer = cadhost::dialogAnswerOf(c.line);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.line, c.line);  // a file dialog takes it as its path
  }
}

TEST(Answers, QuotedInputIsCutAtACharacterBoundary) {
  // cutInput keeps up to 256 bytes unchanged. Anything longer is cut to 256 and "..." is appended.
  EXPECT_EQ(cadhost::cutInput("short"), "short");
  const std::string fits(256, 'a');
  EXPECT_EQ(cadhost::cutInput(fits), fits);
  EXPECT_EQ(cadhost::cutInput(fits + "b"), fits + "...");
  // "가" is three bytes: one that would straddle the cut is left out whole.
  const std::string korean = std::string(255, 'a') + "가나";
  // The first Hangul character would occupy bytes 256 to 258, past the limit, so the cut falls
  // back to 255 bytes.
  EXPECT_EQ(cadhost::cutInput(korean), std::string(255, 'a') + "...");
}
