// Geometry queries of the editor over a database's model space, answered from a spatial index.
//
// Extents: lines, polylines and circles by their exact geometry; texts by their box (the rule is
// written at its implementation, db_shape.cpp); block references by the entities of their block
// and their attributes. Attributes are never selected on their own.
#pragma once

#include <vector>

#include "dbdatabase.h"
#include "dbexpansion.h"

namespace arxdb {
// Entities of model space inside the rectangle with corners a and b (window), or inside it or
// crossing its border (crossing), in drawing order (ascending handle). A circle is crossed when
// its curve meets the rectangle (a rectangle wholly inside the circle does not select it). As on
// the host's screen, entities on layers that are off or frozen are not selected. Nested blocks
// are expanded within `budget` (the host's limit when null): past it the result is empty and
// the budget says it is spent.
std::vector<AcDbObjectId> selectInRectangle(const AcDbDatabase& db, const AcGePoint3d& a,
                                            const AcGePoint3d& b, bool crossing,
                                            ExpansionBudget* budget = nullptr);
// Every unerased entity of model space in drawing order, except those on frozen layers.
std::vector<AcDbObjectId> selectAll(const AcDbDatabase& db);
}  // namespace arxdb
