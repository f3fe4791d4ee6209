// CKorvaneDlg's entity primitives: they read and write nothing of the dialog and hand each
// entity to the primitives of EntityPrimitives.h.
#include "plugin/KorvaneDlg.h"
#include "schedule/EntityPrimitives.h"

// AddLine lifts both end points to z = 0 and goes through CreateLine to CreateLineEntity, which
// puts the line on strLayer and uses nColor only when that layer is missing.
void CKorvaneDlg::AddLine(double x1, double y1, double x2, double y2, int nColor,
                          CString strLayer) {
  CreateLine(AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0), nColor, strLayer);
}

void CKorvaneDlg::CreateLine(AcGePoint3d ptStart, AcGePoint3d ptEnd, int nColor, CString strLayer) {
  CreateLineEntity(ptStart, ptEnd, nColor, strLayer);
}

// The position (x, y, 0) is both the insertion point and the alignment point, so nHorzMode decides
// which side of the text sits on x.
void CKorvaneDlg::AddText(double x, double y, CString strText, double dHeight, double dRotation,
                          int nHorzMode, int nColor, CString strLayer) {
  CreateText(AcGePoint3d(x, y, 0.0), strText, dHeight, dRotation, nHorzMode, nColor, strLayer);
}

void CKorvaneDlg::CreateText(AcGePoint3d ptPosition, CString strText, double dHeight,
                             double dRotation, int nHorzMode, int nColor, CString strLayer) {
  CreateTextEntity(ptPosition, strText, dHeight, dRotation, nHorzMode, nColor, strLayer);
}

// The corners may come in any order; they are not sorted, so only the start vertex and direction
// of the polyline change.
void CKorvaneDlg::AddRectangle(double x1, double y1, double x2, double y2, int nColor,
                               CString strLayer) {
  CreateRectangle(AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0), nColor, strLayer);
}

void CKorvaneDlg::CreateRectangle(AcGePoint3d ptFirst, AcGePoint3d ptOpposite, int nColor,
                                  CString strLayer) {
  CreateRectangleEntity(ptFirst, ptOpposite, nColor, strLayer);
}

// On false the entity may already be deleted (failed append) or still be the caller's, so a caller
// must not delete it blindly.
bool CKorvaneDlg::AddToModelSpace(AcDbEntity* pEntity) {
  return AppendToModelSpaceWithAlerts(pEntity);
}

// z is copied along with x and y.
void CKorvaneDlg::CopyPoint(AcGePoint3d& ptDest, const AcGePoint3d& ptSource) {
  ptDest.x = ptSource.x;
  ptDest.y = ptSource.y;
  ptDest.z = ptSource.z;
}
