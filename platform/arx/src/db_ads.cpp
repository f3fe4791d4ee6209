// The C-level database functions: entity names, the named-object dictionary, entity-data lists.
#include <string>

#include "acutads.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbforeign.h"
#include "dbxrecrd.h"

// Only the first slot carries the old id; zero means no name and leaves id null. The object is not
// looked up, so a stale name still converts.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id = AcDbObjectId();
  if (!name || name[0] == 0) return Acad::eInvalidAdsName;
  id.setFromOldId(name[0]);
  return Acad::eOk;
}

// The second slot is always zeroed; a null id still writes its name but returns eNullObjectId.
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id) {
  name[0] = id.asOldId();
  name[1] = 0;
  return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

// The result is cleared first so that a failure leaves zeros in both slots.
int acdbNamedObjDict(ads_name result) {
  result[0] = result[1] = 0;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || db->namedObjectsDictionaryId().isNull()) return RTERROR;
  acdbGetAdsName(*reinterpret_cast<ads_name*>(result), db->namedObjectsDictionaryId());
  return RTNORM;
}

namespace {
// Builds a resbuf chain in order; once any allocation fails every later add returns null, and
// release then frees the chain and returns null. The destructor frees whatever was not released.
class ListBuilder {
 public:
  ~ListBuilder() { acutRelRb(m_head); }
  bool ok() const { return m_ok; }
  resbuf* release() {
    resbuf* h = m_head;
    m_head = nullptr;
    return m_ok ? h : (acutRelRb(h), nullptr);
  }
  resbuf* add(int code) {
    resbuf* rb = m_ok ? acutNewRb(code) : nullptr;
    if (!rb) {
      m_ok = false;
      return nullptr;
    }
    append(rb);
    return rb;
  }
  // Takes a whole chain and walks to its last link, so the next item follows the appended data.
  void append(resbuf* chain) {
    if (!chain) return;
    if (m_tail)
      m_tail->rbnext = chain;
    else
      m_head = chain;
    m_tail = chain;
    while (m_tail->rbnext) m_tail = m_tail->rbnext;
  }
  // A failed string allocation fails the whole list.
  void text(int code, const std::u16string& s) {
    if (resbuf* rb = add(code)) {
      rb->resval.rstring = acutNewString(s.c_str());
      if (!rb->resval.rstring) m_ok = false;
    }
  }
  void name(int code, AcDbObjectId id) {
    if (resbuf* rb = add(code)) acdbGetAdsName(rb->resval.rlname, id);
  }
  // The value is cut to short, as the resval field holds.
  void shortValue(int code, int v) {
    if (resbuf* rb = add(code)) rb->resval.rint = static_cast<short>(v);
  }
  void fail() { m_ok = false; }

 private:
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
  bool m_ok = true;
};

std::u16string hexHandle(AcDbHandle h) {
  ACHAR buf[20];
  h.getIntoAsciiBuffer(buf, 20);
  return buf;
}

// Foreign objects report their stored type instead of their class's DXF name; the name is widened
// byte by byte.
std::u16string dxfTypeOf(const AcDbObject* obj) {
  std::string type = obj->isA()->dxfNameA();
  if (auto* f = AcDbForeignObject::cast(obj)) type = f->dxfType();
  if (auto* f = AcDbForeignEntity::cast(obj)) type = f->dxfType();
  return std::u16string(type.begin(), type.end());
}
}  // namespace

// The header every object's list starts with, then its class data: the items of an xrecord, the
// entries of a dictionary; other objects give only the header.
resbuf* acdbEntGet(const ads_name ent) {
  AcDbObjectId id;
  // An invalid name, a missing object or an erased one gives null.
  if (acdbGetObjectId(id, ent) != Acad::eOk) return nullptr;
  const AcDbObject* obj = AcDbDatabase::peek(id);
  if (!obj || id.isErased()) return nullptr;
  ListBuilder list;
  list.name(-1, id);
  list.text(0, dxfTypeOf(obj));
  list.text(5, hexHandle(id.handle()));
  // Entities skip the reactors group; other objects with an owner list that owner in it, so an
  // xrecord in a dictionary shows the dictionary twice.
  bool isObject = !AcDbEntity::cast(obj);
  if (isObject && !obj->ownerId().isNull()) {
    list.text(102, u"{ACAD_REACTORS");
    list.name(330, obj->ownerId());
    list.text(102, u"}");
  }
  if (!obj->extensionDictionary().isNull()) {
    list.text(102, u"{ACAD_XDICTIONARY");
    list.name(360, obj->extensionDictionary());
    list.text(102, u"}");
  }
  list.name(330, obj->ownerId());
  if (auto* xrec = AcDbXrecord::cast(obj)) {
    list.text(100, u"AcDbXrecord");
    list.shortValue(280, xrec->mergeStyle());
    resbuf* data = nullptr;
    // A failing rbChain fails the list, so release frees everything; on success the data chain
    // belongs to the list.
    if (xrec->rbChain(&data) != Acad::eOk) list.fail();
    list.append(data);
  } else if (auto* dict = AcDbDictionary::cast(obj)) {
    list.text(100, u"AcDbDictionary");
    if (dict->isHardOwner()) list.shortValue(280, 1);
    list.shortValue(281, dict->mergeStyle());
    for (const auto& e : dict->entries()) {
      // Erased entries are left out; a hard-owning dictionary uses code 360 for its entries, any
      // other uses 350.
      if (e.second.isErased()) continue;
      list.text(3, e.first);
      list.name(dict->isHardOwner() ? 360 : 350, e.second);
    }
  }
  return list.release();
}

// The third argument is ignored; the entry's list comes from acdbEntGet, or null when the name,
// symbol or entry is missing.
resbuf* acdbDictSearch(const ads_name dict, const ACHAR* sym, int) {
  AcDbObjectId dictId;
  if (acdbGetObjectId(dictId, dict) != Acad::eOk || !sym) return nullptr;
  auto* d = AcDbDictionary::cast(AcDbDatabase::peek(dictId));
  AcDbObjectId entry;
  if (!d || d->getAt(sym, entry) != Acad::eOk) return nullptr;
  ads_name name;
  acdbGetAdsName(name, entry);
  return acdbEntGet(name);
}
