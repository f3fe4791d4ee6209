// AcDbObjectPointer<T>: an object of a database held open for as long as the pointer lives, so
// that no road out of a function forgets to close it.
//
//   AcDbObjectPointer<AcDbDictionary> pDict(dictId, AcDb::kForRead);
//   if (pDict.openStatus() != Acad::eOk) return pDict.openStatus();
//   pDict->getAt(...);   // closed when pDict goes out of scope, or earlier by pDict.close()
//
// Where the order of closes matters, close() says it; the destructor only closes what is still
// open. release() hands the open object back (to cancel it, for one), acquire() takes over one
// that the caller opened or made.
#pragma once

#include "dbmain.h"

template <class T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    m_status = acdbOpenObject(m_pObj, id, mode, openErased);
  }
  ~AcDbObjectPointer() { close(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

  // eOk while an object is held; the status of the open that failed; eNullObjectPointer when
  // nothing was opened or the object was closed or released.
  Acad::ErrorStatus openStatus() const { return m_status; }
  T* object() const { return m_pObj; }
  T* operator->() const { return m_pObj; }
  operator T*() const { return m_pObj; }

  // Closes the held object now: its close status, or eNullObjectPointer when none is held.
  Acad::ErrorStatus close() {
    if (m_pObj == nullptr) return Acad::eNullObjectPointer;
    T* pObj = m_pObj;
    m_pObj = nullptr;
    m_status = Acad::eNullObjectPointer;
    return pObj->close();
  }

  // Takes over an open object (a held one is closed first); pObj is cleared.
  Acad::ErrorStatus acquire(T*& pObj) {
    if (pObj == nullptr) return Acad::eNullObjectPointer;
    close();
    m_pObj = pObj;
    m_status = Acad::eOk;
    pObj = nullptr;
    return Acad::eOk;
  }

  // Hands the held object back open, for the caller to close or cancel.
  Acad::ErrorStatus release(T*& pObj) {
    pObj = m_pObj;
    if (m_pObj == nullptr) return Acad::eNullObjectPointer;
    m_pObj = nullptr;
    m_status = Acad::eNullObjectPointer;
    return Acad::eOk;
  }

 private:
  T* m_pObj = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullObjectPointer;
};
