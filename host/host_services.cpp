// The session's drawing files (host/dxf) and plots.
#include "host_services.h"

#include <arx_db.h>
#include <dxf.h>
#include <plot.h>

namespace cadhost {

AcDbDatabase* newDrawing() { return dxf::newDrawing().release(); }

Result<std::unique_ptr<AcDbDatabase>> readDrawing(const std::string& path) {
  return dxf::readFile(path);
}

bool writeDrawing(AcDbDatabase& db, const std::string& path, std::string& error) {
  return dxf::writeFile(db, path, error);
}

bool plotDrawing(AcDbDatabase& db, const std::string& path, std::string& error) {
  return plot::writeSvg(db, path, error);
}

}  // namespace cadhost
