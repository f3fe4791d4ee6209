// Script lines: line ends, byte-order mark, line numbers.
#include <gtest/gtest.h>

#include <cstdio>

#include "input.h"

// The BOM is stripped from the first line. CRLF and LF both end a line, a blank line comes back as
// "", and the last line is returned even without a newline. After four lines lineNumber is 4, and
// next() then yields no value.
TEST(Input, StripsBomAndCarriageReturnsAndCountsLines) {
  std::FILE* f = std::tmpfile();
  const char text[] = "\xEF\xBB\xBFNEW\r\n\r\nDLG TEXT 1031\nlast without end";
  std::fwrite(text, 1, sizeof text - 1, f);
  std::rewind(f);
  cadhost::StreamLineReader reader(f, "t.scr", true, false);
  std::vector<std::string> lines;
  while (auto l = reader.next()) lines.push_back(*l);
  EXPECT_EQ(lines, (std::vector<std::string>{"NEW", "", "DLG TEXT 1031", "last without end"}));
  EXPECT_EQ(reader.lineNumber(), 4);
  EXPECT_FALSE(reader.next());
}

// A file that cannot be opened is an error whose message names the path.
TEST(Input, MissingScriptIsReported) {
  auto reader = cadhost::StreamLineReader::openFile("/nonexistent/x.scr");
  EXPECT_FALSE(reader);
  EXPECT_NE(reader.message().find("/nonexistent/x.scr"), std::string::npos);
}

// The rest of a line past the limit is read past, not held; the next line comes whole.
TEST(Input, ALineLongerThanTheLimitIsRefusedAndTheNextOneRead) {
  std::FILE* f = std::tmpfile();
  const std::string longLine(cadhost::StreamLineReader::kMaxLineBytes + 1, 'x');
  const std::string fits(cadhost::StreamLineReader::kMaxLineBytes, 'y');
  const std::string text = "NEW\n" + longLine + "\r\n" + fits + "\r\nQUIT";
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  cadhost::StreamLineReader reader(f, "t.scr", true, false);
  EXPECT_EQ(reader.next(), std::optional<std::string>("NEW"));
  EXPECT_EQ(reader.refusal(), "");
  // An over-long line comes back as "" with refusal() set and still counts toward lineNumber (2
  // here).
  EXPECT_EQ(reader.next(), std::optional<std::string>(""));
  EXPECT_EQ(reader.refusal(), "it is longer than 1 MB");
  EXPECT_EQ(reader.lineNumber(), 2);
  // A line of exactly kMaxLineBytes is accepted, and refusal() is cleared again.
  EXPECT_EQ(reader.next(), std::optional<std::string>(fits));
  EXPECT_EQ(reader.refusal(), "");
  EXPECT_EQ(reader.next(), std::optional<std::string>("QUIT"));
  EXPECT_EQ(reader.lineNumber(), 4);
}

// Opening a directory fails, and the system's "Is a directory" text reaches the message.
TEST(Input, AFolderIsNoScript) {
  auto reader = cadhost::StreamLineReader::openFile(::testing::TempDir());
  EXPECT_FALSE(reader);
  EXPECT_NE(reader.message().find("Is a directory"), std::string::npos) << reader.message();
}
