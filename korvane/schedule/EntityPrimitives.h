// The entity primitives behind CKorvaneDlg's AddLine, AddText and AddRectangle: each makes one
// entity, puts it on a layer and appends it to model space of the current drawing under its
// own document write lock. Failures are reported to the user where they happen (alert box or
// command line) and end only that one entity; nothing is returned.
//
//   CreateLineEntity(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 1, _T("CS-TBL1"));
#pragma once

#include <afxstr.h>
#include <arxHeaders.h>

// The layer rule of every primitive: the entity goes on strLayer; only when that fails (the
// drawing has no such layer) and nColor >= 0 does it take the colour index nColor.
void ApplyLayerAndColor(AcDbEntity* pEntity, int nColor, const CString& strLayer);

// One line from ptStart to ptEnd.
void CreateLineEntity(const AcGePoint3d& ptStart, const AcGePoint3d& ptEnd, int nColor,
                      const CString& strLayer);
// One single-line text whose position and alignment point are ptPosition; nHorzMode 0 left,
// 1 centre, 2 right.
void CreateTextEntity(const AcGePoint3d& ptPosition, const CString& strText, double dHeight,
                      double dRotation, int nHorzMode, int nColor, const CString& strLayer);
// One closed 2D polyline through (x1, y1), (x2, y1), (x2, y2), (x1, y2), z = 0; the corners
// are not sorted.
void CreateRectangleEntity(const AcGePoint3d& ptFirst, const AcGePoint3d& ptOpposite, int nColor,
                           const CString& strLayer);

// Appends an entity (open, in no database) to "*Model_Space" of the current document under a
// write lock, and closes it when that worked. Returns the status of the last host step: 0 on
// success (objId then names the entity), the lock's status after the alert "Failed to lock
// the document!", 124 when the host has no working database. On any status but 0 the entity
// is still the caller's to delete.
int postToDb(AcDbEntity* pEntity, AcDbObjectId& objId);

// As postToDb, but with an alert at each failed step and without the working-database test;
// on success the entity is left open for the caller to close. After a failed append the
// entity is deleted; after an earlier failure it is left to the caller.
bool AppendToModelSpaceWithAlerts(AcDbEntity* pEntity);
