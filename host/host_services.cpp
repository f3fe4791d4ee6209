// The session's drawing files (host/dxf) and plots.
#include "host_services.h"

#include <arx_db.h>
#include <dxf.h>
#include <plot.h>

namespace cadhost {

// Each of these passes straight to the dxf or plot layer, so the errors and messages are the ones
// those layers make.
std::unique_ptr<AcDbDatabase> newDrawing() { return dxf::newDrawing(); }

Result<std::unique_ptr<AcDbDatabase>> readDrawing(const std::string& path) {
  return dxf::readFile(path);
}

Status writeDrawing(AcDbDatabase& db, const std::string& path) { return dxf::writeFile(db, path); }

Status plotDrawing(AcDbDatabase& db, const std::string& path) { return plot::writeSvg(db, path); }

}  // namespace cadhost
