// Model-space entities of a saved drawing as comparable lines.
#include "drawing_dump.h"

#include <cmath>
#include <cstdio>

#include <arx_db.h>
#include <dbents.h>
#include <dbsymtb.h>
#include <dxf.h>
#include <korvane_text.h>

namespace guitest {
namespace {

// Formats only x and y with six decimals and ignores z. A coordinate within 5e-7 of zero prints as
// 0, so -3e-7 and 3e-7 both give "0.000000" rather than "-0.000000" and "0.000000", which would
// make equal geometry compare unequal.
std::string P(const AcGePoint3d& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f,%.6f", std::fabs(p.x) < 5e-7 ? 0.0 : p.x,
                std::fabs(p.y) < 5e-7 ? 0.0 : p.y);
  return buf;
}

// Six decimals with no clamp near zero, so a tiny negative height or rotation still prints as
// "-0.000000".
std::string N(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Builds one comparable line per entity, starting with the kind, then the layer and colour index.
// The casts are tried in order: line, text, circle, 2D polyline, block reference. Any other entity
// gives only its kind tag and the head, so its geometry is not compared.
std::string Line(const AcDbEntity& e) {
  std::string head =
      korvane::text::Utf16ToUtf8(e.layer()) + " " + std::to_string(e.colorIndex()) + " ";
  if (auto* l = AcDbLine::cast(&e))
    return "LINE " + head + P(l->startPoint()) + " " + P(l->endPoint());
  if (auto* t = AcDbText::cast(&e))
    return "TEXT " + head + P(t->position()) + " " + P(t->alignmentPoint()) + " " +
           std::to_string(int(t->horizontalMode())) + " " + std::to_string(int(t->verticalMode())) +
           " " + N(t->height()) + " " + N(t->widthFactor()) + " " + N(t->rotation()) + " " +
           korvane::text::Utf16ToUtf8(t->textString());
  if (auto* c = AcDbCircle::cast(&e))
    return "CIRCLE " + head + P(c->center()) + " " + N(c->radius());
  if (auto* pl = AcDb2dPolyline::cast(&e)) {
    std::string s = "POLYLINE " + head + (pl->isClosed() ? "closed" : "open");
    for (const AcGePoint3d& p : pl->vertexPositions()) s += " " + P(p);
    return s;
  }
  if (auto* r = AcDbBlockReference::cast(&e)) return "INSERT " + head + P(r->position());
  return std::string(e.isA() ? "OTHER " : "UNKNOWN ") + head;
}

}  // namespace

// On a read failure, `error` is set and the result is empty; on success, `error` is left as it
// was. The database is owned here and freed on return, after every line has been built from it.
std::vector<std::string> DumpDrawing(const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  auto read = dxf::readFile(path);
  if (!read) {
    error = read.message();
    return lines;
  }
  std::unique_ptr<AcDbDatabase> db = std::move(read).value();
  auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(db->modelSpaceId()));
  if (!ms) {
    error = path + ": no model space";
    return lines;
  }
  // Lines follow the order of the model space's id list. Erased ids are skipped, and so are ids
  // that do not resolve to an entity, so the result can be shorter than the id list.
  for (const AcDbObjectId& id : ms->entityIds())
    if (!id.isErased())
      if (auto* e = AcDbEntity::cast(AcDbDatabase::peek(id))) lines.push_back(Line(*e));
  return lines;
}

}  // namespace guitest
