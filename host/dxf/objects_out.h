// The DXF group codes of a database object, made from the object: for new objects, and for
// changed ones merged into the codes they were read with.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <dbmain.h>

#include "document.h"

namespace dxf {

struct OutTag {
  int code;
  std::string value;
};

// One subclass part: its marker, its codes, and which codes it takes over from a read object.
struct OutSection {
  std::string marker;
  std::vector<OutTag> tags;
  std::set<int> owned;
  bool finite = true;  // false when one of its numbers is nan or infinite
};

struct OutObject {
  std::string type;  // DXF type, empty when the object cannot be written from the database
  bool entity = false;
  std::vector<OutSection> sections;
  // A number that is nan or infinite has no DXF form that readers take back.
  bool finite() const {
    for (const auto& s : sections)
      if (!s.finite) return false;
    return true;
  }
};

// The database's view of the object; false for objects the writer cannot make from scratch.
bool describe(const AcDbObject& obj, const Document& doc, OutObject& out);

std::string hex(uint64_t value);
std::string real(double value);

// The codes of a new object, header included.
std::vector<OutTag> generate(const AcDbObject& obj, const Document& doc, const OutObject& desc);
// The codes of a read object that was changed: the read codes with the database's taking the
// place of those it owns; everything else stays.
std::vector<OutTag> merge(const AcDbObject& obj, const Document& doc, const OutObject& desc,
                          std::string_view raw);

}  // namespace dxf
