// Lines, texts and closed rectangles appended one by one to model space.
#include "schedule/EntityPrimitives.h"

#include "plugin/DocumentLock.h"

namespace {

// The status of an append when the host has no working database (124).
constexpr int kNoWorkingDatabase = Acad::eNoDatabase;

// Appends the entity; on failure reports the status on the command line and deletes it.
void PostOrDelete(AcDbEntity* pEntity) {
  AcDbObjectId objId;
  const int nStatus = postToDb(pEntity, objId);
  if (nStatus != 0) {
    acutPrintf(_T("\nFailed: Errorcode for postToDb() is: %d\n"), nStatus);
    delete pEntity;
  }
}

}  // namespace

void ApplyLayerAndColor(AcDbEntity* pEntity, int nColor, const CString& strLayer) {
  if (pEntity->setLayer(strLayer, true) != Acad::eOk && nColor >= 0)
    pEntity->setColorIndex(static_cast<Adesk::UInt16>(nColor), true);
}

void CreateLineEntity(const AcGePoint3d& ptStart, const AcGePoint3d& ptEnd, int nColor,
                      const CString& strLayer) {
  AcDbLine* pLine = new AcDbLine(ptStart, ptEnd);
  if (pLine == NULL) {
    acedAlert(_T("Not enough memory to create a Line!"));
    return;
  }
  ApplyLayerAndColor(pLine, nColor, strLayer);
  PostOrDelete(pLine);
}

void CreateTextEntity(const AcGePoint3d& ptPosition, const CString& strText, double dHeight,
                      double dRotation, int nHorzMode, int nColor, const CString& strLayer) {
  AcDbText* pText = new AcDbText(ptPosition, strText, AcDbObjectId::kNull, dHeight, dRotation);
  if (pText == NULL) {
    // The same words as for a line.
    acedAlert(_T("Not enough memory to create a Line!"));
    return;
  }
  ApplyLayerAndColor(pText, nColor, strLayer);
  pText->setHorizontalMode(static_cast<AcDb::TextHorzMode>(nHorzMode));
  pText->setAlignmentPoint(ptPosition);
  PostOrDelete(pText);
}

void CreateRectangleEntity(const AcGePoint3d& ptFirst, const AcGePoint3d& ptOpposite, int nColor,
                           const CString& strLayer) {
  AcDb2dPolyline* pPolyline = new AcDb2dPolyline();
  if (pPolyline == NULL) {
    acedAlert(_T("Not enough memory to create a PolyLine!"));
    return;
  }
  ApplyLayerAndColor(pPolyline, nColor, strLayer);

  const AcGePoint3d corners[4] = {
      AcGePoint3d(ptFirst.x, ptFirst.y, 0.0), AcGePoint3d(ptOpposite.x, ptFirst.y, 0.0),
      AcGePoint3d(ptOpposite.x, ptOpposite.y, 0.0), AcGePoint3d(ptFirst.x, ptOpposite.y, 0.0)};
  AcDb2dVertex* pVertices[4] = {NULL, NULL, NULL, NULL};
  for (int i = 0; i < 4; ++i) {
    pVertices[i] = new AcDb2dVertex(corners[i], 0.0, 0.0, 0.0, 0.0, 0);
    if (pVertices[i] == NULL) {
      acedAlert(_T("Not enough memory to create a PolyLine!"));
      for (int j = 0; j < i; ++j) delete pVertices[j];
      delete pPolyline;
      return;
    }
  }
  for (int i = 0; i < 4; ++i) pPolyline->appendVertex(pVertices[i]);
  pPolyline->makeClosed();
  PostOrDelete(pPolyline);
}

// A missing current document is refused by the lock like any other failed lock, so its
// database is only asked for when there is one. The record, the block table and the lock are
// given back in that order on every road out.
int postToDb(AcDbEntity* pEntity, AcDbObjectId& objId) {
  AcApDocument* pDoc = acDocManager->curDocument();
  AcDbDatabase* pDb = pDoc != NULL ? pDoc->database() : NULL;
  CDocumentLock docLock(pDoc, AcAp::kWrite);
  if (docLock.status() != Acad::eOk) {
    acedAlert(_T("Failed to lock the document!"));
    return docLock.status();
  }
  if (acdbHostApplicationServices()->workingDatabase() == NULL) return kNoWorkingDatabase;
  AcDbBlockTable* pOpenedTable = NULL;
  Acad::ErrorStatus es = pDb->getSymbolTable(pOpenedTable, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbBlockTable> pBlockTable;
  pBlockTable.acquire(pOpenedTable);
  AcDbObjectId idModelSpace;
  es = pBlockTable->getIdAt(ACDB_MODEL_SPACE, idModelSpace);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbBlockTableRecord> pModelSpace(idModelSpace, AcDb::kForWrite);
  if (pModelSpace.openStatus() != Acad::eOk) return pModelSpace.openStatus();
  es = pModelSpace->appendAcDbEntity(objId, pEntity);
  if (es == Acad::eOk) pEntity->close();
  return es;
}

// After a failed append the block table is closed before the record, as the alerts' road has
// it; on success the record goes first.
bool AppendToModelSpaceWithAlerts(AcDbEntity* pEntity) {
  AcApDocument* pDoc = acDocManager->curDocument();
  CDocumentLock docLock(pDoc, AcAp::kWrite);
  if (docLock.status() != Acad::eOk) {
    acedAlert(_T("Failed to lock the document!"));
    return false;
  }
  AcDbBlockTable* pOpenedTable = NULL;
  if (pDoc->database()->getSymbolTable(pOpenedTable, AcDb::kForRead) != Acad::eOk) {
    acedAlert(_T("Failed to get block table!"));
    return false;
  }
  AcDbObjectPointer<AcDbBlockTable> pBlockTable;
  pBlockTable.acquire(pOpenedTable);
  AcDbBlockTableRecord* pOpenedRecord = NULL;
  if (pBlockTable->getAt(ACDB_MODEL_SPACE, pOpenedRecord, AcDb::kForWrite) != Acad::eOk) {
    acedAlert(_T("Failed to get block table record!"));
    return false;
  }
  AcDbObjectPointer<AcDbBlockTableRecord> pModelSpace;
  pModelSpace.acquire(pOpenedRecord);
  if (pModelSpace->appendAcDbEntity(pEntity) != Acad::eOk) {
    acedAlert(_T("Failed to append entity!"));
    pBlockTable.close();
    pModelSpace.close();
    delete pEntity;
    return false;
  }
  return true;
}
