// The attributes of a mark block: the highest and lowest position, and the text of a tag.
#include <functional>
#include <memory>

#include "plugin/KorvaneDlg.h"
#include "recognition/RecognitionSteps.h"

namespace recognition {

void WalkAttributes(AcDbBlockReference* pBlockRef,
                    const std::function<bool(AcDbAttribute*)>& visit) {
  std::unique_ptr<AcDbObjectIterator> pIter(pBlockRef->attributeIterator());
  if (pIter == nullptr) return;
  for (; !pIter->done(); pIter->step()) {
    AcDbObjectPointer<AcDbObject> pObject(pIter->objectId(), AcDb::kForRead);
    if (pObject.openStatus() != Acad::eOk) continue;
    if (!pObject->isA()->isDerivedFrom(AcDbAttribute::desc())) continue;
    if (!visit(static_cast<AcDbAttribute*>(pObject.object()))) break;
  }
}

}  // namespace recognition

namespace {

// The position of the first attribute whose y beats every earlier one; the origin without any.
AcGePoint3d ExtremeAttributePosition(AcDbBlockReference* pBlockRef, bool bHighest) {
  AcGePoint3d ptResult(0, 0, 0);
  bool bFound = false;
  recognition::WalkAttributes(pBlockRef, [&](AcDbAttribute* pAttr) {
    AcGePoint3d pt = pAttr->position();
    if (!bFound || (bHighest ? pt.y > ptResult.y : pt.y < ptResult.y)) ptResult = pt;
    bFound = true;
    return true;
  });
  return ptResult;
}

}  // namespace

AcGePoint3d CKorvaneDlg::GetTopAttributePosition(AcDbBlockReference* pBlockRef) {
  return ExtremeAttributePosition(pBlockRef, true);
}

AcGePoint3d CKorvaneDlg::GetBottomAttributePosition(AcDbBlockReference* pBlockRef) {
  return ExtremeAttributePosition(pBlockRef, false);
}

CString CKorvaneDlg::GetAttributeText(AcDbBlockReference* pBlockRef, CString strTag) {
  CString strText;
  recognition::WalkAttributes(pBlockRef, [&](AcDbAttribute* pAttr) {
    const ACHAR* pTag = pAttr->tag();
    if (pTag == nullptr || strTag != pTag) return true;
    strText = recognition::TextOf(pAttr).c_str();
    return false;
  });
  return strText;
}
