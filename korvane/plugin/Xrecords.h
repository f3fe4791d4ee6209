// A small record of the plug-in in any drawing object's extension dictionary: the xrecord
// "PELVIK" holding (40 . 0.0) (40 . 0.0) (90 . 0). Results are host status codes, 0 for success.
#pragma once

#include "stdafx.h"

// Locks the document of the object's database with mode 1 (auto-write) and leaves it locked for
// the caller: eOk (the caller unlocks), eNotApplicable (locked already; nothing to unlock),
// eNoDocument (330) when the database belongs to no open document, or the lock's status.
Acad::ErrorStatus LockObjectDocument(AcDbObjectId objId);
// The id of the object's "PELVIK" xrecord; eNoExtensionDictionary (137) when it has none.
Acad::ErrorStatus GetXrecord(AcDbObjectId objId, AcDbObjectId& xrecId);
// 1 when GetXrecord succeeds, else 0.
int HasXrecord(AcDbObjectId objId);
Acad::ErrorStatus CreateXrecord(AcDbObjectId objId);
Acad::ErrorStatus DeleteXrecord(AcDbObjectId objId);
// Replaces the value at position n (0 and below: the first; beyond the chain: the last). A text
// value is copied into the record.
Acad::ErrorStatus SetXrecordValue(AcDbObjectId objId, int n, const struct resbuf* pValue);
// Copies the value at position n into *pValue and clears its link. A text value comes as a new
// copy that the caller frees with acutDelString.
Acad::ErrorStatus GetXrecordValue(AcDbObjectId objId, int n, struct resbuf* pValue);
