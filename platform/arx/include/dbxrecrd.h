// AcDbXrecord: an object that holds a chain of DXF-typed values for its owner.
#pragma once

#include <string>
#include <vector>

#include "adsdef.h"
#include "dbmain.h"

// One value of an xrecord, by its DXF group code.
struct AcDbXrecordItem {
  short code = 0;
  short type = RTNONE;  // the acutGroupCodeValueType of code
  double real[3] = {0, 0, 0};
  int64_t integer = 0;
  std::u16string text;
  AcDbObjectId id;  // object references (codes 330..369)
  bool operator==(const AcDbXrecordItem& o) const;
};

class AcDbXrecord : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbXrecord)
  AcDbXrecord() = default;

  // A new chain with a copy of the values; the caller releases it with acutRelRb. An empty
  // xrecord gives eOk and a null chain. eOutOfMemory when the heap refuses.
  Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the values by a copy of the chain; eInvalidInput (nothing changed) for a buffer
  // whose type is no DXF group code.
  Acad::ErrorStatus setFromRbChain(const resbuf& pRb, AcDbDatabase* auxDb = nullptr);
  bool isXlateReferences() const { return true; }
  // DXF group 280 of the xrecord (cloning of references); 1 by default.
  int mergeStyle() const { return m_mergeStyle; }
  void setMergeStyle(int v) { m_mergeStyle = v; }

  const std::vector<AcDbXrecordItem>& items() const { return m_items; }
  Acad::ErrorStatus setItems(std::vector<AcDbXrecordItem> items);

 private:
  std::vector<AcDbXrecordItem> m_items;
  int m_mergeStyle = 1;
};
