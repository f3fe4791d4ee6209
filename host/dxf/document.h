// What a database keeps of the DXF file it was read from: the text, and the order in which
// untouched text, objects and the places for new objects stand.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dbdatabase.h>
#include <dbstub.h>

#include "codec.h"

namespace dxf {

enum Version {
  R12 = 1009,
  R13 = 1012,
  R14 = 1014,
  R2000 = 1015,
  R2004 = 1018,
  R2007 = 1021,
  R2010 = 1024,
  R2013 = 1027,
  R2018 = 1032
};

struct Item {
  enum Kind {
    kRaw,             // text written as read
    kObjects,         // a run of objects (order[first, first + count)), each with what it owns
    kHandseed,        // the $HANDSEED variable
    kClayer,          // the $CLAYER variable
    kCodePage,        // $DWGCODEPAGE for a drawing that had none
    kEntitiesEnd,     // new entities of model and paper space go here
    kBlockEnd,        // new entities of the block `stub` go here
    kLayersEnd,       // new layers go here
    kObjectsEnd,      // new objects go here
    kObjectsSection,  // the same, for a drawing without an OBJECTS section (written only if needed)
    kEntitiesSection,  // new entities of a drawing without an ENTITIES section (written only if
                       // needed)
  } kind;
  std::string_view raw;
  AcDbStub* stub = nullptr;
  size_t first = 0, count = 0;
};

class Document : public arxdb::Attachment {
 public:
  std::string text;  // the file as read; raw views and the stubs' raw offsets point into it
  std::string acadver;
  int version = R2018;
  std::string codePage;  // $DWGCODEPAGE
  std::string eol = "\n";
  bool handles = true;          // R12 files may have none ($HANDLING 0)
  std::deque<Item> items;       // a deque grows without copying: drawings are large
  std::deque<AcDbStub*> order;  // objects in file order, in runs that items name
  std::unordered_map<AcDbStub*, std::string_view> seqends;  // SEQEND text after vertices/attributes
  uint64_t readHandseed = 0;
  std::string readClayer;
  std::unique_ptr<TextCodec> codec;
};

inline Document* documentOf(const AcDbDatabase& db) {
  return dynamic_cast<Document*>(db.attachment());
}

}  // namespace dxf
