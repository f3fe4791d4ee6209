// The leader texts of a mark block: its length and count from the texts along its leader line.
#include "plugin/KorvaneDlg.h"
#include "recognition/LeaderText.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"

using recognition::WindowResult;
using recognition::WindowScan;

int CKorvaneDlg::ReadBlockLeader(AcDbBlockReference* pBlockRef, AcGePoint3d ptInsert,
                                 double dHalfSize, RebarMark& mark, BOOL bQuiet) {
  double px = ptInsert.x, py = ptInsert.y, h = dHalfSize;
  AcGePoint3d ptB1(px - h, py + h, 0);
  AcGePoint3d ptB2(px + h, py - h, 0);
  AcGePoint3d ptTop = GetTopAttributePosition(pBlockRef);

  m_arrAuxCorners.append(ptB1);
  m_arrAuxCorners.append(ptB2);

  WindowScan block;
  WindowResult result = recognition::ScanCrossingWindow(ptB1, ptB2, block);
  if (result == WindowResult::kFailed) return 0;
  if (result == WindowResult::kEmpty) {
    if (!bQuiet) recognition::AppendResultLine(*this, recognition::kWarnEmptyWindow);
    return 0;
  }
  if (!block.bHasLineEnd) {
    recognition::AppendResultLine(*this, recognition::kWarnNoLine);
    return 0;
  }

  m_arrAuxCorners.append(ptTop);
  m_arrAuxCorners.append(block.ptLineEnd);
  WindowScan leader;
  leader.bWantTexts = true;
  if (recognition::ScanCrossingWindow(ptTop, block.ptLineEnd, leader) == WindowResult::kFailed)
    return 0;

  // Diameter texts on the leader play no part: the diameter is the block's.
  recognition::LeaderValues values;
  for (const auto& text : leader.texts) values.Apply(text, 0);

  mark.SetField(COL_MARK, recognition::View(GetAttributeText(pBlockRef, _T("RB_NO"))));
  mark.SetField(COL_DIAMETER, recognition::View(GetAttributeText(pBlockRef, _T("RB_DIA"))));
  mark.SetField(COL_LENGTH, recognition::FormatNumber(u"%f", values.Length()));
  mark.SetField(COL_COUNT, recognition::FormatNumber(u"%g", values.dCount));
  return 1;
}
