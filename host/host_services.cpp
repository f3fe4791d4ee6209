// The session's drawing files and plots.
#include "host_services.h"

#include <arx_db.h>

namespace cadhost {

AcDbDatabase* newDrawing() { return new AcDbDatabase(true, false); }

AcDbDatabase* readDrawing(const std::string& path, std::string& error) {
  error = "cannot read " + path + ": the DXF reader is not built yet";
  return nullptr;
}

bool writeDrawing(AcDbDatabase&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": the DXF writer is not built yet";
  return false;
}

bool plotDrawing(AcDbDatabase&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": plotting is not built yet";
  return false;
}

}  // namespace cadhost
