// Object identifiers and handles of the drawing database.
//
// An AcDbObjectId names one object of one database for the database's whole life (also after
// the object is erased); a null id names nothing. A handle is the object's number in its
// drawing, kept in the DXF file.
#pragma once

#include <cstdint>
#include <functional>

#include "acadstrc.h"

class AcDbDatabase;
struct AcDbStub;

class AcDbHandle {
 public:
  AcDbHandle() : m_value(0) {}
  AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
  // Parses hexadecimal digits; anything else gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);
  bool isNull() const { return m_value == 0; }
  operator Adesk::UInt64() const { return m_value; }
  Adesk::UInt64 value() const { return m_value; }
  AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  bool operator==(const AcDbHandle& h) const { return m_value == h.m_value; }
  bool operator!=(const AcDbHandle& h) const { return m_value != h.m_value; }
  bool operator<(const AcDbHandle& h) const { return m_value < h.m_value; }
  // Upper-case hexadecimal without leading zeros ("1F"); false when the buffer is too small.
  bool getIntoAsciiBuffer(ACHAR* pBuf, size_t nBufLen) const;

 private:
  Adesk::UInt64 m_value;
};

class AcDbObjectId {
 public:
  AcDbObjectId() : m_stub(nullptr) {}
  explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}
  static const AcDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  bool isValid() const { return m_stub != nullptr; }
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // A number that identifies the id within the process (the stub's address).
  Adesk::IntDbId asOldId() const {
    return static_cast<Adesk::IntDbId>(reinterpret_cast<intptr_t>(m_stub));
  }
  AcDbObjectId& setFromOldId(Adesk::IntDbId oldId) {
    m_stub = reinterpret_cast<AcDbStub*>(static_cast<intptr_t>(oldId));
    return *this;
  }
  AcDbStub* stub() const { return m_stub; }

  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
  // Orders by handle (drawing order) within a database.
  bool operator<(const AcDbObjectId& o) const;

 private:
  AcDbStub* m_stub;
};

template <>
struct std::hash<AcDbObjectId> {
  size_t operator()(const AcDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
};
