// Objects of a drawing that the database does not model (hatches, dimensions, layouts ...): kept
// with their DXF type so that they keep their place and are written back as they were read.
#pragma once

#include <string>

#include "dbmain.h"

class AcDbForeignEntity : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbForeignEntity)
  AcDbForeignEntity() = default;
  explicit AcDbForeignEntity(std::string dxfType) : m_type(std::move(dxfType)) {}
  const std::string& dxfType() const { return m_type; }

 private:
  std::string m_type;
};

class AcDbForeignObject : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbForeignObject)
  AcDbForeignObject() = default;
  explicit AcDbForeignObject(std::string dxfType) : m_type(std::move(dxfType)) {}
  const std::string& dxfType() const { return m_type; }

 private:
  std::string m_type;
};
