// The session's drawing files (host/dxf) and plots.
#include "host_services.h"

#include <arx_db.h>
#include <dxf.h>

namespace cadhost {

AcDbDatabase* newDrawing() { return dxf::newDrawing().release(); }

AcDbDatabase* readDrawing(const std::string& path, std::string& error) {
  return dxf::readFile(path, error).release();
}

bool writeDrawing(AcDbDatabase& db, const std::string& path, std::string& error) {
  return dxf::writeFile(db, path, error);
}

bool plotDrawing(AcDbDatabase&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": plotting is not built yet";
  return false;
}

}  // namespace cadhost
