// Run-time classes of every database class, with their DXF type names.
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbforeign.h"
#include "dbsymtb.h"
#include "dbxrecrd.h"

// Shared constants: the origin and the unit z axis.
const AcGePoint3d AcGePoint3d::kOrigin(0, 0, 0);
const AcGeVector3d AcGeVector3d::kZAxis(0, 0, 1);

// The root run-time class has no parent. It is built on the first call and shared from then on.
AcRxClass* AcRxObject::desc() {
  static AcRxClass s_class(u"AcRxObject", nullptr);
  return &s_class;
}
// Reports the root class; it is used when no class is given.
AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

// Each line gives a class, its parent and its DXF type name. Base and foreign classes have an
// empty name, and every symbol table uses TABLE, so a name alone does not identify one class.
ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject, "")
ACRX_DEFINE_MEMBERS(AcDbLine, AcDbEntity, "LINE")
ACRX_DEFINE_MEMBERS(AcDbText, AcDbEntity, "TEXT")
ACRX_DEFINE_MEMBERS(AcDbAttribute, AcDbText, "ATTRIB")
ACRX_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, "ATTDEF")
ACRX_DEFINE_MEMBERS(AcDbMText, AcDbEntity, "MTEXT")
ACRX_DEFINE_MEMBERS(AcDbCircle, AcDbEntity, "CIRCLE")
ACRX_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, "INSERT")
ACRX_DEFINE_MEMBERS(AcDb2dVertex, AcDbEntity, "VERTEX")
ACRX_DEFINE_MEMBERS(AcDb2dPolyline, AcDbEntity, "POLYLINE")
ACRX_DEFINE_MEMBERS(AcDbPolyline, AcDbEntity, "LWPOLYLINE")
ACRX_DEFINE_MEMBERS(AcDbForeignEntity, AcDbEntity, "")
ACRX_DEFINE_MEMBERS(AcDbForeignObject, AcDbObject, "")
ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject, "")
ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD")
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, "DICTIONARY")
ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")
