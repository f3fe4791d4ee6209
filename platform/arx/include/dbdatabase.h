// AcDbDatabase: one drawing's objects by id and handle, its tables, the named-object dictionary,
// the current layer and the handle seed; database reactors; the host's working database.
//
//   AcDbDatabase db;                                  // layer "0", *Model_Space, *Paper_Space, NOD
//   AcDbBlockTable* pTable; db.getSymbolTable(pTable, AcDb::kForRead);
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "acarray.h"
#include "dbmain.h"
#include "dbstub.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbDictionary;
class AcDbSymbolTable;

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;

// Notifications of one database, in the order of the host's own reactor class. Every one does
// nothing unless overridden. objectModified comes when an object that was opened for write is
// closed (while it is still open); objectErased when an object is erased or unerased.
class AcDbDatabaseReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor)
  ~AcDbDatabaseReactor() override = default;
  virtual void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
  virtual void objectUnAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
  virtual void objectReAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
  virtual void objectOpenedForModify(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
  virtual void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
  virtual void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, bool bErased = true) {
  }
  virtual void headerSysVarWillChange(const AcDbDatabase* dwg, const ACHAR* name) {}
  virtual void headerSysVarChanged(const AcDbDatabase* dwg, const ACHAR* name, bool bSuccess) {}
  virtual void proxyResurrectionCompleted(const AcDbDatabase* dwg, const ACHAR* appname,
                                          AcDbObjectIdArray& objects) {}
  virtual void goodbye(const AcDbDatabase* dwg) {}
};

namespace arxdb {
class SpatialIndex;
// What a file layer keeps with a database (the DXF form it was read from).
class Attachment {
 public:
  virtual ~Attachment() = default;
};
}  // namespace arxdb

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase)
  // buildDefaultDrawing: layer "0" (current), the block table with *Model_Space and
  // *Paper_Space, the layer table and the named-object dictionary. Without it the database is
  // empty (a file reader fills it).
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  // Says goodbye to its reactors and frees every object it holds.
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode);
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode) {
    return getSymbolTable(pTable, mode);
  }
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) {
    return getSymbolTable(pTable, mode);
  }
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode);
  AcDbObjectId blockTableId() const { return m_blockTable; }
  AcDbObjectId layerTableId() const { return m_layerTable; }
  AcDbObjectId namedObjectsDictionaryId() const { return m_nod; }
  // The block table record *Model_Space (null id when the database has none).
  AcDbObjectId modelSpaceId() const;

  // The current layer: new entities take it.
  AcDbObjectId clayer() const { return m_clayer; }
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);

  // The next handle to be given out; never lowered below a handle in use.
  AcDbHandle handseed() const { return AcDbHandle(m_nextHandle); }
  Acad::ErrorStatus setHandseed(const AcDbHandle& handle);

  // The id of the object with this handle; eUnknownHandle when there is none (createIfNotFound
  // makes an id that no object fills yet, for references read ahead of their object).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                    const AcDbHandle& objHandle, Adesk::UInt32 xRefId = 0);
  // Adds a new object (not yet in any database) with the next handle; the object stays open for
  // write and the caller closes it. eHandleInUse when no handle is left above every handle in use
  // (handles never wrap).
  Acad::ErrorStatus addAcDbObject(AcDbObject* pObj);
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj);

  void addReactor(AcDbDatabaseReactor* pReactor) const;
  void removeReactor(AcDbDatabaseReactor* pReactor) const;

  // --- The host's side (file readers, editor); not for plug-in code. ---
  // Adds an object read from a file under its own handle, closed. eHandleInUse when the handle is
  // taken by an object already; eNullHandle for 0.
  Acad::ErrorStatus addObjectWithHandle(AcDbObject* pObj, AcDbHandle handle, AcDbObjectId& id);
  void setTableIds(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId nod);
  // Sets fields of an object of this database as a file has them: `set` runs with the object
  // writable, and no undo copy is taken, no reactor is told and the object is not marked
  // modified. Nothing happens for an object that is open or in another database.
  void setAsRead(AcDbObject* obj, const std::function<void()>& set);
  // Every id of the database, objects and bare references alike, in ascending handle order.
  std::vector<AcDbObjectId> allIds() const;
  size_t objectCount() const { return m_stubs.size(); }
  arxdb::Attachment* attachment() const { return m_attachment.get(); }
  void setAttachment(std::unique_ptr<arxdb::Attachment> attachment) {
    m_attachment = std::move(attachment);
  }
  // The object behind an id without the open protocol (file writers, the spatial index); null for
  // a bare reference. The caller must not change it.
  static const AcDbObject* peek(AcDbObjectId id);
  arxdb::SpatialIndex& spatialIndex() const;
  // Called by the object protocol.
  void notifyModified(AcDbObject* pObj);
  void notifyErased(AcDbObject* pObj, bool erased);
  void notifyAppended(AcDbObject* pObj);
  void notifyOpenedForModify(AcDbObject* pObj);

 private:
  AcDbStub* newStub(Adesk::UInt64 handle);
  Acad::ErrorStatus attach(AcDbObject* pObj, AcDbStub* stub);
  void buildDefault();

  // A deque keeps every stub where it is (ids point at them) without one allocation each.
  std::deque<AcDbStub> m_stubs;
  // Stubs by handle: a sorted vector, since drawings mostly come in ascending handles, and a map
  // for those that come out of order, folded into the vector as it grows. A hash map of every
  // stub would cost a third of a large drawing's memory again.
  AcDbStub* findStub(Adesk::UInt64 handle) const;
  void indexStub(AcDbStub* s);
  void foldUnsorted() const;
  mutable std::vector<AcDbStub*> m_sorted;
  mutable std::unordered_map<Adesk::UInt64, AcDbStub*> m_unsorted;
  Adesk::UInt64 m_nextHandle = 1;
  AcDbObjectId m_blockTable, m_layerTable, m_nod, m_clayer;
  mutable std::vector<AcDbDatabaseReactor*> m_reactors;
  std::unique_ptr<arxdb::Attachment> m_attachment;
  mutable std::unique_ptr<arxdb::SpatialIndex> m_index;
};

class AcDbHostApplicationServices {
 public:
  // The database of the current drawing; null when no drawing is open.
  AcDbDatabase* workingDatabase() const { return m_working; }
  // The host sets it when the current drawing changes.
  void setWorkingDatabase(AcDbDatabase* pDb) { m_working = pDb; }

 private:
  AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
