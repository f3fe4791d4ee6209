// AskYesNo: only No gives false.
#include "plugin_fixture.h"
#include "queued_lines.h"

using Ask = PluginSession;

TEST_F(Ask, AnswersTable) {
  struct Case {
    std::vector<std::string> lines;
    bool yes;
  } cases[] = {
      {{"N"}, false}, {{"No"}, false},      {{"no"}, false},
      {{"Y"}, true},  {{"Yes"}, true},      {{""}, true},
      {{}, true},     {{"*CANCEL*"}, true}, {{"what", "n"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    cadhost::QueuedLines answers(c.lines);
    arxhost::setAnswerSource(&answers);
    output.clear();
    EXPECT_EQ(AskYesNo(u"Delete all rows?"), c.yes);
    EXPECT_EQ(output.rfind("\nDelete all rows? -- No/<Yes>:  ", 0), 0u) << output;
  }
  arxhost::setAnswerSource(session.get());
}
