// The drawing database of the host SDK stand-in, as one include.
#pragma once

#include <afx.h>

#include "acadstrc.h"
#include "acarray.h"
#include "acheap.h"
#include "acutads.h"
#include "adsdef.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbid.h"
#include "dbmain.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "dbxrecrd.h"
#include "gepnt3d.h"
#include "rxobject.h"

typedef AcArray<AcGePoint3d> AcGePoint3dArray;

namespace arxhost {

// True when every coordinate, height, factor and angle that the entity keeps is finite, the
// vertices and attributes waiting to enter the database with it included. The database appends
// no other entity (eInvalidInput): such a number has no form in a drawing file.
bool hasFiniteNumbers(const AcDbEntity& entity);

// An entity of the block (model space: db.modelSpaceId()) or of a block that its references
// show, itself or one of its vertices or attributes, whose numbers are not finite; null when
// there is none. The block's own entities come first, in drawing order; each block is looked
// into once.
const AcDbEntity* firstNonFiniteEntity(const AcDbDatabase& db, AcDbObjectId block);

}  // namespace arxhost
