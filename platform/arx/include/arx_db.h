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
