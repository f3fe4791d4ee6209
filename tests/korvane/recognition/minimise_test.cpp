// Both recognition buttons hide the dialog while the user selects in the drawing and bring it
// back on every road out: a selection, a cancelled one, an empty one, an object that fails.
#include <string>
#include <vector>

#include "recognition_fixture.h"
#include "watching_answers.h"

namespace {

class MinimiseTest : public RecognitionFixture {
 protected:
  // Runs the handler with the answers; returns what each prompt saw.
  std::vector<bool> Watch(std::vector<std::string> answers, void (CKorvaneDlg::*handler)()) {
    EXPECT_FALSE(m_pDlg->IsIconic());
    WatchingAnswers source(m_pDlg.get(), std::move(answers));
    arxhost::setAnswerSource(&source);
    (m_pDlg.get()->*handler)();
    arxhost::setAnswerSource(nullptr);
    EXPECT_FALSE(m_pDlg->IsIconic());
    EXPECT_TRUE(m_pDlg->IsWindowVisible());
    return source.iconicAtPrompts;
  }
};

TEST_F(MinimiseTest, MinimisedWhileSelectingAndRestoredAfter) {
  m_pDrawing->Bubble(0, 0, {u"A1"}, std::vector<std::u16string>{u"H13", u"L=1.000", u"N=1"});
  m_pDrawing->Text(u"A1:D13,L=1234(2EA)", 100, 100);
  struct Case {
    const char* name;
    std::vector<std::string> answers;
  } cases[] = {
      {"selection", {"ALL", ""}},
      {"cancelled", {"*CANCEL*"}},
      {"nothing selected", {""}},
      {"end of the input", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto handler : {&CKorvaneDlg::OnAddObjects, &CKorvaneDlg::OnAddArchitectureObjects}) {
      const std::vector<bool> seen = Watch(c.answers, handler);
      ASSERT_FALSE(seen.empty());
      for (bool iconic : seen) EXPECT_TRUE(iconic);
    }
  }
}

TEST_F(MinimiseTest, RestoredAfterAnObjectThatDoesNotOpen) {
  AcDbObjectId held = m_pDrawing->Circle(0, 0, 5);
  AcDbObject* pHeld = nullptr;
  ASSERT_EQ(acdbOpenObject(pHeld, held, AcDb::kForWrite), Acad::eOk);
  for (auto handler : {&CKorvaneDlg::OnAddObjects, &CKorvaneDlg::OnAddArchitectureObjects}) {
    const std::vector<bool> seen = Watch({"ALL", ""}, handler);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front());
  }
  pHeld->close();
}

}  // namespace
