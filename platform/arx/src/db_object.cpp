// The open/close protocol of database objects: opening, closing, cancelling, erasing, ownership
// and extension dictionaries.
#include <cstdlib>
#include <new>

#include "db_spatial.h"
#include "db_util.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbstub.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbStubEdit::AcDbStubEdit() = default;
AcDbStubEdit::~AcDbStubEdit() = default;

namespace {
// The object whose fields a file reader sets as read (AcDbDatabase::setAsRead): its setters take
// no undo copy and tell no reactor.
const AcDbStub* g_settingAsRead = nullptr;
}  // namespace

bool AcDbObjectId::isErased() const { return m_stub && m_stub->erased; }
AcDbDatabase* AcDbObjectId::database() const { return m_stub ? m_stub->database : nullptr; }
AcDbHandle AcDbObjectId::handle() const {
  return m_stub ? AcDbHandle(m_stub->handle) : AcDbHandle();
}
// Orders by handle, a null id counting as handle 0; ids with equal handles, such as stubs of two
// databases, are ordered by stub address, so distinct stubs never compare equal in a std::set.
bool AcDbObjectId::operator<(const AcDbObjectId& o) const {
  Adesk::UInt64 a = m_stub ? m_stub->handle : 0, b = o.m_stub ? o.m_stub->handle : 0;
  if (a != b) return a < b;
  return m_stub < o.m_stub;
}

// Any non-hex character, or a 17th digit, leaves the value 0, as does a null or empty string; "1A"
// gives 26.
AcDbHandle::AcDbHandle(const ACHAR* hex) : m_value(0) {
  Adesk::UInt64 v = 0;
  int digits = 0;
  for (const ACHAR* p = hex; p && *p; ++p, ++digits) {
    int d;
    if (*p >= u'0' && *p <= u'9')
      d = *p - u'0';
    else if (*p >= u'a' && *p <= u'f')
      d = *p - u'a' + 10;
    else if (*p >= u'A' && *p <= u'F')
      d = *p - u'A' + 10;
    else
      return;
    if (digits >= 16) return;
    v = v * 16 + d;
  }
  m_value = v;
}

// Digits are made least significant first and written out reversed; 0 gives "0" and 255 gives
// "FF", which needs a buffer of 3 for the terminator.
bool AcDbHandle::getIntoAsciiBuffer(ACHAR* pBuf, size_t nBufLen) const {
  char tmp[20];
  int n = 0;
  Adesk::UInt64 v = m_value;
  do {
    tmp[n++] = "0123456789ABCDEF"[v % 16];
    v /= 16;
  } while (v);
  if (!pBuf || nBufLen < static_cast<size_t>(n) + 1) return false;
  for (int i = 0; i < n; ++i) pBuf[i] = tmp[n - 1 - i];
  pBuf[n] = 0;
  return true;
}

// Starts inverted so the first addPoint sets both corners.
AcDbExtents::AcDbExtents() : m_min(1e300, 1e300, 1e300), m_max(-1e300, -1e300, -1e300) {}
void AcDbExtents::addPoint(const AcGePoint3d& p) {
  if (p.x < m_min.x) m_min.x = p.x;
  if (p.y < m_min.y) m_min.y = p.y;
  if (p.z < m_min.z) m_min.z = p.z;
  if (p.x > m_max.x) m_max.x = p.x;
  if (p.y > m_max.y) m_max.y = p.y;
  if (p.z > m_max.z) m_max.z = p.z;
}
void AcDbExtents::addExt(const AcDbExtents& e) {
  // Skipping an empty one keeps its sentinel corners from widening these.
  if (e.isEmpty()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

AcDbObject::AcDbObject() : m_stub(nullptr) {}

// Deleting an object that its database still holds would leave the database pointing at freed
// memory: that is a caller's fault the host does not survive either, so fail loudly here.
AcDbObject::~AcDbObject() {
  if (m_stub && m_stub->object == this) std::abort();
}

// Goes through acHeapAlloc, so under acHeapFailNext it returns null instead of throwing and
// callers must check; the AcDbNoFail form bypasses that switch and throws std::bad_alloc on a real
// failure.
void* AcDbObject::operator new(size_t size) noexcept { return acHeapAlloc(nullptr, size); }
void* AcDbObject::operator new(size_t size, const AcDbNoFail&) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void AcDbObject::operator delete(void* p) { acHeapFree(nullptr, p); }
void AcDbObject::operator delete(void* p, const AcDbNoFail&) { std::free(p); }

// The undo copy uses the no-fail allocation, so the heap's test switch never stops it being taken.
AcDbObject* AcDbObject::cloneForUndo() const { return new (AcDbNoFail{}) AcDbObject(*this); }
void AcDbObject::restoreFromUndo(const AcDbObject& o) { *this = o; }

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }
AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->database : nullptr; }
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = this->handle(); }
AcDbHandle AcDbObject::handle() const { return m_stub ? AcDbHandle(m_stub->handle) : AcDbHandle(); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
  ARXDB_WRITE_GUARD();
  m_ownerId = ownerId;
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return m_stub && m_stub->erased; }
bool AcDbObject::isReadEnabled() const {
  // An object in no database counts as open for both read and write.
  return !m_stub || m_stub->readers > 0 || m_stub->writer || m_stub->notifier;
}
bool AcDbObject::isWriteEnabled() const { return !m_stub || m_stub->writer; }
bool AcDbObject::isNotifyEnabled() const { return m_stub && m_stub->notifier; }
bool AcDbObject::isNewObject() const { return !m_stub || m_stub->fileItem < 0; }
bool AcDbObject::isModified() const { return m_stub && m_stub->modified; }

// Only the first write of an open takes an undo copy and tells reactors objectOpenedForModify;
// later writes only set modified. The object being set through setAsRead skips all of that, the
// modified flag included.
Acad::ErrorStatus AcDbObject::assertWriteEnabled() {
  if (!m_stub) return Acad::eOk;
  if (!m_stub->writer) return Acad::eNotOpenForWrite;
  if (m_stub == g_settingAsRead) return Acad::eOk;
  if (!m_stub->edit) m_stub->edit = std::make_unique<AcDbStubEdit>();
  if (!m_stub->edit->undo) {
    m_stub->edit->undo.reset(cloneForUndo());
    m_stub->database->notifyOpenedForModify(this);
  }
  m_stub->modified = true;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased) {
  pObj = nullptr;
  AcDbStub* s = id.stub();
  if (!s) return Acad::eNullObjectId;
  if (!s->object) return Acad::eUnknownHandle;
  if (s->erased && !openErased) return Acad::eWasErased;
  // Up to 256 readers may share an object, but never with a writer; a write open also refuses
  // readers and a notifier, while a notify open can sit beside either. erasedAtOpen keeps the
  // erased state for cancel.
  switch (mode) {
    case AcDb::kForRead:
      if (s->writer) return Acad::eWasOpenForWrite;
      if (s->readers >= 256) return Acad::eAtMaxReaders;
      ++s->readers;
      break;
    case AcDb::kForWrite:
      if (s->writer) return Acad::eWasOpenForWrite;
      if (s->readers) return Acad::eWasOpenForRead;
      if (s->notifier) return Acad::eWasOpenForNotify;
      s->writer = true;
      s->erasedAtOpen = s->erased;
      break;
    case AcDb::kForNotify:
      if (s->notifier) return Acad::eWasOpenForNotify;
      s->notifier = true;
      break;
    default:
      return Acad::eInvalidOpenState;
  }
  pObj = s->object;
  return Acad::eOk;
}

// close() of an object that is in no database is refused (eNotInDatabase): such an object
// belongs to its maker, who deletes it.
Acad::ErrorStatus AcDbObject::close() {
  AcDbStub* s = m_stub;
  if (!s) return Acad::eNotInDatabase;
  // Write is closed before read and notify when several are held; reactors hear objectModified
  // while the object is still write-open, and dropping the edit discards the undo copy, so the
  // changes stand.
  if (s->writer) {
    s->database->notifyModified(this);
    s->writer = false;
    s->edit.reset();
    return Acad::eOk;
  }
  if (s->readers) {
    --s->readers;
    return Acad::eOk;
  }
  if (s->notifier) {
    s->notifier = false;
    return Acad::eOk;
  }
  return Acad::eNotOpenForRead;
}

namespace {
// Erases (or restores) an object and everything it owns: its extension dictionary, the
// entries of a dictionary that owns them, vertices and attributes.
void eraseTree(AcDbStub* s, bool erasing, int depth = 0) {
  // The depth limit ends the walk on an ownership cycle; dictionary entries are followed only when
  // this dictionary is their owner, so entries owned elsewhere are left alone.
  if (!s || !s->object || depth > 64) return;
  s->erased = erasing;
  s->modified = true;
  s->indexStale = true;
  AcDbObject* obj = s->object;
  eraseTree(obj->extensionDictionary().stub(), erasing, depth + 1);
  std::vector<AcDbObjectId> owned;
  obj->ownedSubobjects(owned);
  if (auto* dict = AcDbDictionary::cast(obj))
    for (const auto& e : dict->entries())
      if (e.second.stub() && e.second.stub()->object &&
          e.second.stub()->object->ownerId() == obj->objectId())
        owned.push_back(e.second);
  for (const auto& id : owned) eraseTree(id.stub(), erasing, depth + 1);
}
}  // namespace

// Without a write open this is a plain close. Otherwise the extension dictionary made during this
// open is erased, the fields are put back from the undo copy, and then the erased state returns to
// what it was at open; with no undo copy no write happened, so the fields are already as they
// were.
Acad::ErrorStatus AcDbObject::cancel() {
  AcDbStub* s = m_stub;
  if (!s) return Acad::eNotInDatabase;
  if (!s->writer) return close();
  if (s->edit && s->edit->createdExtDict) eraseTree(s->edit->createdExtDict, true);
  if (s->edit && s->edit->undo) restoreFromUndo(*s->edit->undo);
  s->edit.reset();
  if (s->erased != s->erasedAtOpen) eraseTree(s, s->erasedAtOpen);
  s->writer = false;
  s->indexStale = true;
  s->database->spatialIndex().markChanged(s);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!m_stub) return Acad::eNotInDatabase;
  ARXDB_WRITE_GUARD();
  // Erasing an erased object, or restoring one that is not erased, fails without telling any
  // reactor.
  if (m_stub->erased == erasing) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
  eraseTree(m_stub, erasing);
  m_stub->database->notifyErased(this, erasing);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!m_stub) return Acad::eNotInDatabase;
  if (m_stub->writer) return Acad::eWasOpenForWrite;
  // Exactly one reader is required; with two this gives eWasOpenForRead.
  if (m_stub->readers != 1) return m_stub->readers ? Acad::eWasOpenForRead : Acad::eNotOpenForRead;
  m_stub->readers = 0;
  m_stub->writer = true;
  m_stub->erasedAtOpen = m_stub->erased;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!m_stub) return Acad::eNotInDatabase;
  if (!m_stub->writer) return Acad::eNotOpenForWrite;
  // close() tells reactors and drops the undo copy, so the changes so far stay, and the object is
  // then left with a single reader.
  close();
  m_stub->readers = 1;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!m_stub) return Acad::eNotInDatabase;
  if (!m_extDictId.isNull() && !m_extDictId.isErased()) return Acad::eAlreadyInDb;
  ARXDB_WRITE_GUARD();
  // Plain new can return null under the heap's test switch; if the append fails the dictionary is
  // still the caller's to delete. createdExtDict lets cancel erase it again.
  AcDbDictionary* dict = new AcDbDictionary;
  if (!dict) return Acad::eOutOfMemory;
  dict->setHardOwner(true);
  dict->setOwnerId(objectId());
  AcDbObjectId id;
  Acad::ErrorStatus es = m_stub->database->addAcDbObject(id, dict);
  if (es != Acad::eOk) {
    delete dict;
    return es;
  }
  dict->close();
  m_extDictId = id;
  if (!m_stub->edit) m_stub->edit = std::make_unique<AcDbStubEdit>();
  m_stub->edit->createdExtDict = id.stub();
  return Acad::eOk;
}

// An extension dictionary open for read elsewhere is still released: readers only look, and the
// host lets the owner drop it the same way.
Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!m_stub) return Acad::eNotInDatabase;
  ARXDB_WRITE_GUARD();
  AcDbStub* d = m_extDictId.stub();
  if (!d || !d->object || d->erased) {
    m_extDictId = AcDbObjectId();
    return Acad::eOk;
  }
  // Non-empty means entries whose object is not erased; a write open elsewhere also refuses the
  // release.
  if (auto* dict = AcDbDictionary::cast(d->object))
    if (dict->numEntries() > 0) return Acad::eContainerNotEmpty;
  if (d->writer) return Acad::eWasOpenForWrite;
  eraseTree(d, true);
  m_stub->database->notifyErased(d->object, true);
  m_extDictId = AcDbObjectId();
  return Acad::eOk;
}

void AcDbObjectIterator::start(bool atEnd) {
  // On an empty list atEnd starts at -1; skip then moves past erased ids in the direction of
  // travel.
  m_pos = atEnd ? static_cast<long>(m_ids.size()) - 1 : 0;
  skip(atEnd);
}

void AcDbObjectIterator::skip(bool backwards) {
  while (!done() && m_ids[m_pos].isErased()) m_pos += backwards ? -1 : 1;
}

void AcDbObjectIterator::step(bool backwards, bool skipDeleted) {
  if (done()) return;
  m_pos += backwards ? -1 : 1;
  if (skipDeleted) skip(backwards);
}

// Finds the first equal id, erased or not, and leaves the position unchanged when there is none.
bool AcDbObjectIterator::seek(AcDbObjectId id) {
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) {
      m_pos = static_cast<long>(i);
      return true;
    }
  return false;
}

void AcDbDatabase::setAsRead(AcDbObject* obj, const std::function<void()>& set) {
  AcDbStub* s = obj ? obj->m_stub : nullptr;
  // Only a closed object of this database is set; it is write-open only while set runs, and
  // g_settingAsRead lets assertWriteEnabled pass without undo copy, reactor call or modified flag.
  if (!s || s->database != this || s->writer || s->readers || s->notifier) return;
  s->writer = true;
  g_settingAsRead = s;
  set();
  g_settingAsRead = nullptr;
  s->writer = false;
}
