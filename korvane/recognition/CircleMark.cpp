// Circle bubbles: the mark from the texts inside the circle, the rest from its leader texts.
#include "plugin/KorvaneDlg.h"
#include "recognition/LeaderText.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"
#include "schedule/ScheduleTypes.h"

using recognition::WindowResult;
using recognition::WindowScan;

void CKorvaneDlg::ReadCircleMark(AcGePoint3d ptCenter, double dRadius, RebarMark& mark) {
  double cx = ptCenter.x, cy = ptCenter.y, r = dRadius;
  AcGePoint3d pt1(cx - r, cy + r, 0);
  AcGePoint3d pt2(cx + r, cy - r, 0);
  AcGePoint3d pt3(cx + r, cy + r, 0);

  if (m_bAuxLines)
    AddRectangle(pt1.x, pt1.y, pt2.x, pt2.y, kCheckRectangleColor, kCheckRectangleLayer);
  m_arrAuxCorners.append(pt1);
  m_arrAuxCorners.append(pt2);

  WindowScan circle;
  circle.bWantTexts = true;
  WindowResult result = recognition::ScanCrossingWindow(pt1, pt2, circle);
  if (result == WindowResult::kFailed) return;
  if (result == WindowResult::kEmpty) {
    recognition::AppendResultLine(*this, recognition::kWarnEmptyWindow);
    return;
  }
  if (!circle.bHasLineEnd) {
    recognition::AppendResultLine(*this, recognition::kWarnNoLine);
    return;
  }

  m_arrAuxCorners.append(pt3);
  m_arrAuxCorners.append(circle.ptLineEnd);
  WindowScan leader;
  leader.bWantTexts = true;
  if (recognition::ScanCrossingWindow(pt3, circle.ptLineEnd, leader) == WindowResult::kFailed)
    return;

  recognition::LeaderValues values;
  for (size_t i = 0; i < leader.texts.size(); ++i)
    values.Apply(leader.texts[i], leader.textPositions[i].x);

  mark.SetField(COL_MARK, recognition::ChooseMark(circle.texts));
  mark.SetField(COL_DIAMETER, values.strDiameter);
  mark.SetField(COL_LENGTH, recognition::FormatNumber(u"%f", values.Length()));
  mark.SetField(COL_COUNT, recognition::FormatNumber(u"%g", values.dCount));
}
