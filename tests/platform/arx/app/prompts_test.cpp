// Point and keyword prompts: answers, Enter, Esc, the end of the input, asking again.
#include "host_fixture.h"

using Prompts = HostTest;

// Enter gives RTNONE, "*CANCEL*" or the end of the answers gives RTCAN, and "abc" is asked again,
// so it needs a following answer to succeed. A two-number answer gets z 0. pt is left at -1 unless
// the result is RTNORM.
TEST_F(Prompts, PointAnswersGiveTheirResultCodes) {
  struct Case {
    std::vector<std::string> lines;
    int rc;
    double x, y, z;
  } cases[] = {
      {{"10,20"}, RTNORM, 10, 20, 0}, {{"1,2,3"}, RTNORM, 1, 2, 3},
      {{""}, RTNONE, 0, 0, 0},        {{"*CANCEL*"}, RTCAN, 0, 0, 0},
      {{}, RTCAN, 0, 0, 0},           {{"abc", "5,6"}, RTNORM, 5, 6, 0},
      {{"abc"}, RTCAN, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    answer(c.lines);
    ads_point pt = {-1, -1, -1};
    EXPECT_EQ(acedGetPoint(nullptr, u"\nPoint: ", pt), c.rc);
    if (c.rc == RTNORM) {
      EXPECT_EQ(pt[0], c.x);
      EXPECT_EQ(pt[1], c.y);
      EXPECT_EQ(pt[2], c.z);
    } else {
      EXPECT_EQ(pt[0], -1);
    }
    // All lines being consumed shows no case stops early or leaves an answer unread.
    EXPECT_EQ(answers->consumed(), c.lines.size());
  }
}

TEST_F(Prompts, InvalidPointIsAskedAgain) {
  answer({"10;20", "10,20"});
  ads_point pt;
  // Each answer is echoed after its prompt; an invalid one adds "Invalid point." and the prompt is
  // written again.
  ASSERT_EQ(acedGetPoint(nullptr, u"\n>> 입력할 포인터 선택 : ", pt), RTNORM);
  EXPECT_EQ(output,
            "\n>> 입력할 포인터 선택 : 10;20\nInvalid point.\n"
            "\n>> 입력할 포인터 선택 : 10,20\n");
}

TEST_F(Prompts, EndOfInputCancelsAWaitingPrompt) {
  answer({});
  ads_point pt;
  EXPECT_EQ(acedGetPoint(nullptr, u"\nPoint: ", pt), RTCAN);
  // Running out of answers echoes an empty line, then *Cancel*. With no answer source set at all
  // the prompt also cancels.
  EXPECT_EQ(output, "\nPoint: \n*Cancel*\n");
  arxhost::setAnswerSource(nullptr);
  EXPECT_EQ(acedGetPoint(nullptr, u"\nPoint: ", pt), RTCAN);
}

// "N" and "no" give No, "YE" gives Yes, and "Nope" is longer than any keyword, so it is asked
// again. On RTNONE or RTCAN the buffer keeps its "Y".
TEST_F(Prompts, KeywordsMatchByPrefixOfAtLeastTheCapitals) {
  struct Case {
    std::vector<std::string> lines;
    int rc;
    std::u16string result;
  } cases[] = {
      {{"N"}, RTNORM, u"No"},          {{"no"}, RTNORM, u"No"},
      {{"Y"}, RTNORM, u"Yes"},         {{"yes"}, RTNORM, u"Yes"},
      {{"YE"}, RTNORM, u"Yes"},        {{""}, RTNONE, u"Y"},
      {{"*CANCEL*"}, RTCAN, u"Y"},     {{}, RTCAN, u"Y"},
      {{"maybe", "n"}, RTNORM, u"No"}, {{"Nope", "yes"}, RTNORM, u"Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    answer(c.lines);
    ACHAR buf[132] = u"Y";
    acedInitGet(0, u"No Yes");
    EXPECT_EQ(acedGetKword(u" -- No/<Yes>:  ", buf), c.rc);
    EXPECT_EQ(std::u16string(buf), c.result);
  }
}

TEST_F(Prompts, InvalidKeywordSaysSoAndAsksAgain) {
  answer({"x", "Yes"});
  ACHAR buf[8] = u"";
  acedInitGet(0, u"No Yes");
  ASSERT_EQ(acedGetKword(u"Sure? ", buf), RTNORM);
  EXPECT_NE(output.find("Invalid option keyword.\n"), std::string::npos);
}

TEST_F(Prompts, KeywordResultIsCutToTheBuffer) {
  answer({"L"});
  ACHAR buf[4];
  std::fill(std::begin(buf), std::end(buf), u'#');
  acedInitGet(0, u"Longword");
  // A size of 3 holds "Lo" plus the terminator in indices 0 to 2, so buf[3] keeps its '#'.
  ASSERT_EQ(acedGetKword(u"? ", buf, 3), RTNORM);
  EXPECT_EQ(std::u16string(buf), u"Lo");
  EXPECT_EQ(buf[3], u'#');
}

TEST_F(Prompts, InitGetLastsForOnePromptOnly) {
  answer({"N", "N"});
  ACHAR buf[8] = u"";
  acedInitGet(0, u"No Yes");
  EXPECT_EQ(acedGetKword(u"? ", buf), RTNORM);
  // Without keywords "N" is no answer; the input then ends, which cancels.
  EXPECT_EQ(acedGetKword(u"? ", buf), RTCAN);
}

TEST_F(Prompts, PrintfAlertAndCommandPrompt) {
  acutPrintf(u"\n%s: %d, %.3f", u"철근", 7, 2.5);
  acedAlert(u"Failed to lock the document!");
  // The alert appears on the command line as a line prefixed "[alert] ".
  EXPECT_EQ(output, "\n철근: 7, 2.500\n[alert] Failed to lock the document!\n");
  int before = arxhost::commandPromptCount();
  acedPostCommandPrompt();
  EXPECT_EQ(arxhost::commandPromptCount(), before + 1);
}
