// AcDbDictionary: named entries that point to objects (the named-object dictionary, extension
// dictionaries). Keys are compared without regard to ASCII letter case and keep their spelling.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dbmain.h"

class AcDbDictionary : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbDictionary)
  AcDbDictionary() = default;

  // eKeyNotFound when there is no entry (or only an erased one).
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& pObj, AcDb::OpenMode mode) const;
  bool has(const ACHAR* key) const;
  // Stores the object under the key (the dictionary open for write); a new object is added to the
  // dictionary's database and owned by the dictionary. An existing entry of that key is replaced
  // and its object erased, as the host does for a dictionary that owns its entries.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* pNewValue, AcDbObjectId& retObjId);
  // Takes the entry out (the object stays, without owner); eKeyNotFound when there is none.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
  // Entries whose objects are not erased.
  Adesk::UInt32 numEntries() const;

  const std::vector<std::pair<std::u16string, AcDbObjectId>>& entries() const { return m_entries; }
  // Adds an entry as read from a drawing (no checks, no ownership change).
  void addEntryUnchecked(const std::u16string& key, AcDbObjectId id) {
    m_entries.emplace_back(key, id);
  }
  bool isHardOwner() const { return m_hardOwner; }
  void setHardOwner(bool value) { m_hardOwner = value; }
  int mergeStyle() const { return m_mergeStyle; }
  void setMergeStyle(int value) { m_mergeStyle = value; }

 private:
  long find(const ACHAR* key) const;
  std::vector<std::pair<std::u16string, AcDbObjectId>> m_entries;
  bool m_hardOwner = false;
  int m_mergeStyle = 1;
};
