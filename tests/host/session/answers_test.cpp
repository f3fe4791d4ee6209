// The grammar of the host's lines: points, selection lines, Enter and Esc, dialog commands.
#include <gtest/gtest.h>

#include "answers.h"

using AnswerKind = cadhost::LineKind;
using arxhost::SelectionLine;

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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(cadhost::classifyLine(c.line), c.kind);
  }
}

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
    EXPECT_EQ((*p)[0], c.x);
    EXPECT_EQ((*p)[1], c.y);
    EXPECT_EQ((*p)[2], c.z);
  }
}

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
    ASSERT_EQ(r.ok(), c.ok) << r.message();
    if (c.ok) {
      EXPECT_EQ(r.value().kind, c.kind);
    } else {
      EXPECT_FALSE(r.message().empty());
    }
  }
}

TEST(Answers, SelectionLineKeepsCornersAndHandlesAsTyped) {
  auto w = cadhost::parseSelectionLine("W 10,20 -5,-6");
  ASSERT_TRUE(w);
  EXPECT_EQ(w.value().first, (arxhost::Point3{10, 20, 0}));
  EXPECT_EQ(w.value().second, (arxhost::Point3{-5, -6, 0}));
  auto h = cadhost::parseSelectionLine("H 2F 1a ff");
  ASSERT_TRUE(h);
  EXPECT_EQ(h.value().handles, (std::vector<uint64_t>{0x2F, 0x1A, 0xFF}));
}
