// Ideographic spaces, as a Korean input method types them in full-width mode, in the texts of
// a drawing: the one-line texts and the leader texts read as their ASCII-blank twins do.
#include <string>
#include <vector>

#include "recognition_fixture.h"

namespace {

using Leader = std::vector<std::u16string>;

class WhiteSpacePass : public RecognitionFixture {};

TEST_F(WhiteSpacePass, OneLineTextWithIdeographicSpaces) {
  m_pDrawing->Text(u"W2\u3000:\u3000D13\u3000,\u3000L=\u30001000\u3000(\u30002\u3000EA)", 0, 0);
  m_pDrawing->Text(u"W3\u00a0:\u00a0H10,\u00a0L=\u00a0900(\u00a04\u00a0EA)", 0, 10);
  AddAllArchitecture();
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{u"W3", u"H10", u"0.900", u"4"}, {u"W2", u"D13", u"1.000", u"2"}}));
}

TEST_F(WhiteSpacePass, LeaderTextsWithIdeographicSpaces) {
  m_pDrawing->Bubble(0, 0, {u"A1"}, Leader{u"H13", u"L=\u30001,200", u"N=\u300012"});
  m_pDrawing->Bubble(0, 100, {u"A2"}, Leader{u"H13", u"L= 1,200", u"N= 12"});
  AddAll();
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{u"A1", u"H13", u"1.200", u"12"}, {u"A2", u"H13", u"1.200", u"12"}}));
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
