// Button 1033: one-line architecture texts into rows, silently passing over what does not fit.
#include "plugin/KorvaneDlg.h"
#include "recognition/ArchitectureText.h"
#include "recognition/RecognitionSteps.h"

void CKorvaneDlg::OnAddArchitectureObjects() {
  RebarMark mark;
  recognition::RunRecognitionPass(*this, [&](AcDbObject* pObject, recognition::RowIndex& index) {
    mark.Clear();
    if (!pObject->isA()->isDerivedFrom(AcDbText::desc())) return;
    std::u16string text = recognition::TextOf(static_cast<AcDbText*>(pObject));
    if (recognition::ReadArchitectureText(text, mark) && IsMarkAccepted(mark))
      AddOrMergeRow(mark, &index);
  });
}
