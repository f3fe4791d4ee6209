// The database's record of one object id (host side: file layers and the editor read it; plug-in
// code never does). It lives as long as its database, so ids stay valid after erasing.
#pragma once

#include <cstdint>
#include <memory>

#include "acadstrc.h"

class AcDbObject;
class AcDbDatabase;

// What cancel() needs of an object that was changed since it was opened for write. The stub owns
// it, and it owns the undo copy: both go when the stub lets go of it (close, cancel, the end of
// the database), with nothing to free by hand.
struct AcDbStubEdit {
  AcDbStubEdit();
  ~AcDbStubEdit();                     // where AcDbObject is complete
  std::unique_ptr<AcDbObject> undo;    // the copy cancel() returns to, taken at the first change
  AcDbStub* createdExtDict = nullptr;  // extension dictionary made during the write open
};

struct AcDbStub {
  AcDbObject* object = nullptr;  // null for a bare reference (a handle no object fills)
  AcDbDatabase* database = nullptr;
  Adesk::UInt64 handle = 0;
  std::unique_ptr<AcDbStubEdit> edit;     // only while open for write and changed
  uint32_t rawOffset = 0, rawLength = 0;  // its text in the file it was read from (fileItem 0)
  uint16_t readers = 0;
  bool writer = false;
  bool notifier = false;
  bool erased = false;
  bool erasedAtOpen = false;
  bool modified = false;   // changed since it was read from a file (new objects count as changed)
  bool indexStale = true;  // its extents changed since the spatial index last saw it
  int8_t fileItem = -1;    // 0: read from a file; -1: new; -2: stands in the file as other text
};
