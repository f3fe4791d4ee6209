// AcDbObject and AcDbEntity: the open/close protocol of the drawing database, ownership,
// erasing, extension dictionaries, and the layer and colour of entities.
//
// Protocol (as the host SDK has it): an object of a database is reached by its id through
// acdbOpenObject, for read (any number of readers, at most 256) or for write (one writer, no
// readers), and given back with close() (keep the changes) or cancel() (drop the changes made
// since it was opened for write). A new object lives on the host heap (`new`, which returns
// null when the heap refuses) until it is added to a database, which then owns it; the caller
// closes it after adding. An object that never reached a database is deleted by its maker.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "acadstrc.h"
#include "acheap.h"
#include "dbid.h"
#include "gepnt3d.h"
#include "rxobject.h"

class AcDbDatabase;
class AcDbDictionary;

// Tag for allocations that must not fail through the test switch of acheap.h (the copies the
// database keeps for cancel()); throws std::bad_alloc like plain new.
struct AcDbNoFail {};
inline constexpr AcDbNoFail acdbNoFail{};

// Declares the class members every database class has: its run-time class and the copy kept
// for cancel().
#define ACDB_DECLARE_MEMBERS(CLASS)                                                            \
  ACRX_DECLARE_MEMBERS(CLASS)                                                                  \
                                                                                               \
 protected:                                                                                    \
  AcDbObject* cloneForUndo() const override { return new (AcDbNoFail{}) CLASS(*this); }        \
  void restoreFromUndo(const AcDbObject& o) override { *this = static_cast<const CLASS&>(o); } \
                                                                                               \
 public:

class AcDbExtents {
 public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& minPt, const AcGePoint3d& maxPt) : m_min(minPt), m_max(maxPt) {}
  const AcGePoint3d& minPoint() const { return m_min; }
  const AcGePoint3d& maxPoint() const { return m_max; }
  bool isEmpty() const { return m_min.x > m_max.x; }
  void addPoint(const AcGePoint3d& pt);
  void addExt(const AcDbExtents& ext);

 private:
  AcGePoint3d m_min, m_max;
};

class AcDbObject : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  static AcDbObject* cast(const AcRxObject* p) {
    return p && p->isKindOf(desc()) ? static_cast<AcDbObject*>(const_cast<AcRxObject*>(p))
                                    : nullptr;
  }

  AcDbObject();
  ~AcDbObject() override;

  // Allocation on the host heap: null (no exception) when the heap refuses.
  static void* operator new(size_t size) noexcept;
  static void* operator new(size_t size, const AcDbNoFail&);
  static void operator delete(void* p);
  static void operator delete(void* p, const AcDbNoFail&);

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return m_ownerId; }
  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
  AcDbDatabase* database() const;
  void getAcDbHandle(AcDbHandle& handle) const;
  AcDbHandle handle() const;

  Acad::ErrorStatus close();
  Acad::ErrorStatus cancel();
  // Needs the object open for write; erases (or with false, restores) it and what it owns.
  Acad::ErrorStatus erase(bool erasing = true);
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();

  bool isErased() const;
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isNewObject() const;
  bool isModified() const;

  AcDbObjectId extensionDictionary() const { return m_extDictId; }
  // Needs the object open for write and in a database; eAlreadyInDb when it has one.
  Acad::ErrorStatus createExtensionDictionary();
  // Erases the extension dictionary when it holds no unerased entry (else eContainerNotEmpty).
  Acad::ErrorStatus releaseExtensionDictionary();

  // Every setter of a database object calls this first. eOk for an object outside a database or
  // one open for write (the first change takes the copy that cancel() goes back to), else
  // eNotOpenForWrite: the change is refused.
  Acad::ErrorStatus assertWriteEnabled();
  void assertReadEnabled() const {}

  // The database's own bookkeeping (host side); not for plug-in code.
  AcDbStub* stub() const { return m_stub; }
  // Ids of the objects this object owns and writes with itself (vertices, attributes).
  virtual void ownedSubobjects(std::vector<AcDbObjectId>& ids) const {}
  // Called when the object has been added to a database: adds what it holds pending.
  virtual Acad::ErrorStatus subAddedToDatabase() { return Acad::eOk; }
  // Sets the extension dictionary id directly (the DXF reader).
  void setExtensionDictionaryId(AcDbObjectId id) { m_extDictId = id; }

 protected:
  AcDbObject(const AcDbObject& o)
      : AcRxObject(), m_stub(nullptr), m_ownerId(o.m_ownerId), m_extDictId(o.m_extDictId) {}
  AcDbObject& operator=(const AcDbObject& o) {
    m_ownerId = o.m_ownerId;
    m_extDictId = o.m_extDictId;
    return *this;
  }
  virtual AcDbObject* cloneForUndo() const;
  virtual void restoreFromUndo(const AcDbObject& o);

 private:
  friend class AcDbDatabase;
  AcDbStub* m_stub;
  AcDbObjectId m_ownerId;
  AcDbObjectId m_extDictId;
};

class AcDbEntity : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbEntity)
  // A new entity lies on the current layer of the working database ("0" without one) and has
  // the colour BYLAYER (256).
  AcDbEntity();

  // The layer's name; the text lives as long as the process.
  const ACHAR* layer() const;
  AcDbObjectId layerId() const;
  // Fails with eKeyNotFound when the layer does not exist in the entity's database (the working
  // database for an entity outside one), eNoDatabase when there is none; the entity is left
  // unchanged then. doSubents: vertices and attributes follow.
  Acad::ErrorStatus setLayer(const ACHAR* newVal, bool doSubents = true,
                             bool allowHiddenLayer = false);
  Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true,
                             bool allowHiddenLayer = false);
  Adesk::UInt16 colorIndex() const { return m_color; }
  // 0 (BYBLOCK) to 256 (BYLAYER); eInvalidInput above.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
  AcDbObjectId blockId() const { return ownerId(); }
  // Bounding box in world coordinates; eInvalidExtents for an entity without geometry.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

  // Sets the layer by name without looking it up (the DXF reader: a drawing may name layers that
  // its table lacks).
  void setLayerNameUnchecked(const ACHAR* name);
  void setColorIndexUnchecked(Adesk::UInt16 color) { m_color = color; }

 protected:
  // Applies a layer or colour change to the sub-entities (vertices, attributes).
  virtual void subentSetLayer(const ACHAR* name) {}
  virtual void subentSetColor(Adesk::UInt16 color) {}

 private:
  const std::u16string* m_layer;
  Adesk::UInt16 m_color;
};

// Walks a list of object ids (attributes of a block reference, vertices of a polyline).
// The caller deletes it.
class AcDbObjectIterator {
 public:
  explicit AcDbObjectIterator(std::vector<AcDbObjectId> ids) : m_ids(std::move(ids)) { start(); }
  void start(bool atEnd = false);
  bool done() const { return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size()); }
  void step(bool backwards = false, bool skipDeleted = true);
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_ids[m_pos]; }
  bool seek(AcDbObjectId id);

 private:
  void skip(bool backwards);
  std::vector<AcDbObjectId> m_ids;
  long m_pos = 0;
};

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);

// Opens and checks the class: eNotThatKindOfClass (and nothing open) when the object is no T.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) {
  pObj = nullptr;
  AcDbObject* p = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
  if (es != Acad::eOk) return es;
  pObj = T::cast(p);
  if (!pObj) {
    p->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}

inline Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
  return acdbOpenObject(pObj, id, mode, openErased);
}
inline Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
  return acdbOpenObject(pEnt, id, mode, openErased);
}
