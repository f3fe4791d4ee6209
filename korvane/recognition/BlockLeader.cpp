// The leader texts of a mark block: its length and count from the texts along its leader line.
#include "plugin/KorvaneDlg.h"
#include "recognition/LeaderText.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"

int CKorvaneDlg::ReadBlockLeader(AcDbBlockReference* pBlockRef, AcGePoint3d ptInsert,
                                 double dHalfSize, RebarMark& mark, BOOL bQuiet) {
  double px = ptInsert.x, py = ptInsert.y, h = dHalfSize;
  AcGePoint3d ptB1(px - h, py + h, 0);
  AcGePoint3d ptB2(px + h, py - h, 0);
  AcGePoint3d ptTop = GetTopAttributePosition(pBlockRef);

  // No check rectangle is drawn at once for a block, and its window's texts are not read.
  recognition::LeaderScan scan;
  if (!recognition::ScanMarkAndLeader(*this, ptB1, ptB2, ptTop, /*bMarkTexts=*/false,
                                      /*bWarnEmpty=*/!bQuiet, scan))
    return 0;

  // Diameter texts on the leader play no part: the diameter is the block's.
  recognition::LeaderValues values;
  for (const auto& text : scan.leader.texts) values.Apply(text, 0);

  mark.SetField(COL_MARK, recognition::View(GetAttributeText(pBlockRef, _T("RB_NO"))));
  mark.SetField(COL_DIAMETER, recognition::View(GetAttributeText(pBlockRef, _T("RB_DIA"))));
  mark.SetField(COL_LENGTH, recognition::FormatNumber(u"%f", values.Length()));
  mark.SetField(COL_COUNT, recognition::FormatNumber(u"%g", values.dCount));
  return 1;
}
