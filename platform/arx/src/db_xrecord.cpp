// AcDbXrecord: its values as a result-buffer chain, both ways.
#include <cstring>

#include "acutads.h"
#include "db_util.h"
#include "dbxrecrd.h"

// Every field is compared, including all three reals whatever the type. Doubles compare exactly,
// so two items match only if every stored value is equal.
bool AcDbXrecordItem::operator==(const AcDbXrecordItem& o) const {
  return code == o.code && type == o.type && real[0] == o.real[0] && real[1] == o.real[1] &&
         real[2] == o.real[2] && integer == o.integer && text == o.text && id == o.id;
}

Acad::ErrorStatus AcDbXrecord::setItems(std::vector<AcDbXrecordItem> items) {
  ARXDB_WRITE_GUARD();
  m_items = std::move(items);
  return Acad::eOk;
}

// Builds a new chain in m_items order, and the caller frees it with acutRelRb. On any allocation
// failure, everything built so far is released and *ppRb stays null. Types not handled in the
// switch keep the value that acutNewRb left.
Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const {
  if (!ppRb) return Acad::eInvalidInput;
  *ppRb = nullptr;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& item : m_items) {
    resbuf* rb = acutNewRb(item.code);
    if (!rb) {
      acutRelRb(head);
      return Acad::eOutOfMemory;
    }
    switch (item.type) {
      case RTREAL:
        rb->resval.rreal = item.real[0];
        break;
      case RT3DPOINT:
        std::memcpy(rb->resval.rpoint, item.real, sizeof item.real);
        break;
      case RTSHORT:
        // The stored integer is narrowed here: to short for RTSHORT and to int32_t for RTLONG.
        rb->resval.rint = static_cast<short>(item.integer);
        break;
      case RTLONG:
        rb->resval.rlong = static_cast<int32_t>(item.integer);
        break;
      case RTINT64:
        rb->resval.mnInt64 = item.integer;
        break;
      case RTENAME:
        // Only the first name word carries the id; the second is zeroed.
        rb->resval.rlname[0] = item.id.asOldId();
        rb->resval.rlname[1] = 0;
        break;
      case RTSTR:
        rb->resval.rstring = acutNewString(item.text.c_str());
        if (!rb->resval.rstring) {
          // rb is not yet linked to head, so it has to be released on its own.
          acutRelRb(rb);
          acutRelRb(head);
          return Acad::eOutOfMemory;
        }
        break;
      default:
        break;
    }
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  *ppRb = head;
  return Acad::eOk;
}

// Each item's value type comes from acutGroupCodeValueType of the group code. Any type outside the
// switch rejects the whole chain. Items collect in a local vector that setItems installs only at
// the end, so a rejected chain, or a record not open for write, leaves m_items untouched.
Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& pRb, AcDbDatabase*) {
  std::vector<AcDbXrecordItem> items;
  for (const resbuf* rb = &pRb; rb; rb = rb->rbnext) {
    AcDbXrecordItem item;
    item.code = rb->restype;
    item.type = static_cast<short>(acutGroupCodeValueType(rb->restype));
    switch (item.type) {
      case RTREAL:
        item.real[0] = rb->resval.rreal;
        break;
      case RT3DPOINT:
        std::memcpy(item.real, rb->resval.rpoint, sizeof item.real);
        break;
      case RTSHORT:
        item.integer = rb->resval.rint;
        break;
      case RTLONG:
        item.integer = rb->resval.rlong;
        break;
      case RTINT64:
        item.integer = rb->resval.mnInt64;
        break;
      case RTENAME:
        // Only rlname[0] is read; rlname[1] is ignored.
        item.id.setFromOldId(rb->resval.rlname[0]);
        break;
      case RTSTR:
        item.text = arxdb::view(rb->resval.rstring);
        break;
      default:
        return Acad::eInvalidInput;
    }
    items.push_back(std::move(item));
  }
  return setItems(std::move(items));
}
