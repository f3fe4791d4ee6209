// The new, empty drawing that NEW starts from: new_drawing.dxf, embedded at build time (R2018 with
// the tables, the two spaces, their layouts and the named-object dictionary, the least that other
// readers need to take it whole).
#include <cstddef>
#include <stdexcept>
#include <string>

#include "dxf.h"

extern const char kNewDrawingDxf[];
extern const std::size_t kNewDrawingDxfSize;

namespace dxf {

std::unique_ptr<AcDbDatabase> newDrawing() {
  cadhost::Result<std::unique_ptr<AcDbDatabase>> db =
      readString(std::string(kNewDrawingDxf, kNewDrawingDxfSize), "<new drawing>");
  if (!db) throw std::logic_error("the new-drawing template does not read: " + db.message());
  return std::move(db).value();
}

}  // namespace dxf
