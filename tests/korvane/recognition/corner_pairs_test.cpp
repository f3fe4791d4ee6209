// Taking back a corner pair after an incomplete object: two points off the end of the list,
// never more than the list holds.
#include "recognition/RecognitionSteps.h"
#include "recognition_fixture.h"

namespace {

class CornerPairs : public RecognitionFixture {
 protected:
  void Fill(int n) {
    m_pDlg->m_arrAuxCorners.setLogicalLength(0);
    for (int i = 0; i < n; ++i) m_pDlg->m_arrAuxCorners.append(AcGePoint3d(i, 0, 0));
  }
};

TEST_F(CornerPairs, LastTwoPointsGoAndNoMore) {
  struct Case {
    int before, after;
  } cases[] = {{4, 2}, {3, 1}, {2, 0}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Fill(c.before);
    recognition::DropLastCornerPair(*m_pDlg);
    EXPECT_EQ(Corners().size(), size_t(c.after));
    for (int i = 0; i < c.after; ++i) EXPECT_EQ(Corners()[i], AcGePoint3d(i, 0, 0));
  }
}

}  // namespace
