// Script lines: line ends, byte-order mark, line numbers.
#include <gtest/gtest.h>

#include <cstdio>

#include "input.h"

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

TEST(Input, MissingScriptIsReported) {
  auto reader = cadhost::StreamLineReader::openFile("/nonexistent/x.scr");
  EXPECT_FALSE(reader);
  EXPECT_NE(reader.message().find("/nonexistent/x.scr"), std::string::npos);
}
