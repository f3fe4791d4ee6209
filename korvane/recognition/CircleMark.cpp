// Circle bubbles: the mark from the texts inside the circle, the rest from its leader texts.
#include "plugin/KorvaneDlg.h"
#include "recognition/LeaderText.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"
#include "schedule/ScheduleTypes.h"

// The window is the circle's bounding square, and pt3 is its top-right corner. For example, centre
// (10,20) with r 5 gives pt1 (5,25), pt2 (15,15) and pt3 (15,25).
void CKorvaneDlg::ReadCircleMark(AcGePoint3d ptCenter, double dRadius, RebarMark& mark) {
  double cx = ptCenter.x, cy = ptCenter.y, r = dRadius;
  AcGePoint3d pt1(cx - r, cy + r, 0);
  AcGePoint3d pt2(cx + r, cy - r, 0);
  AcGePoint3d pt3(cx + r, cy + r, 0);

  if (m_bAuxLines)
    AddRectangle(pt1.x, pt1.y, pt2.x, pt2.y, kCheckRectangleColor, kCheckRectangleLayer);
  recognition::LeaderScan scan;
  // On failure the function returns with mark untouched.
  if (!recognition::ScanMarkAndLeader(*this, pt1, pt2, pt3, /*bMarkTexts=*/true,
                                      /*bWarnEmpty=*/true, scan))
    return;

  recognition::LeaderValues values;
  // Each text's x is passed along so that LeaderValues keeps the leftmost diameter text.
  for (size_t i = 0; i < scan.leader.texts.size(); ++i)
    values.Apply(scan.leader.texts[i], scan.leader.textPositions[i].x);

  // The mark comes only from the texts inside the circle, and every other field comes only from
  // the leader.
  mark.SetField(COL_MARK, recognition::ChooseMark(scan.mark.texts));
  mark.SetField(COL_DIAMETER, values.strDiameter);
  mark.SetField(COL_LENGTH, recognition::FormatNumber(u"%f", values.Length()));
  mark.SetField(COL_COUNT, recognition::FormatNumber(u"%g", values.dCount));
}
