// The document manager: open drawings, the current document and its notifications.
#include <algorithm>

#include "app_internal.h"
#include "arx_db.h"
#include "arx_host.h"

ACRX_DEFINE_MEMBERS(AcApDocument, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcApDocManager, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject, "")

AcApDocManagerReactor::~AcApDocManagerReactor() = default;
// The default reactor callbacks do nothing, so a reactor overrides only the notifications it
// needs.
void AcApDocManagerReactor::documentCreateStarted(AcApDocument*) {}
void AcApDocManagerReactor::documentCreated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}
void AcApDocManagerReactor::documentDestroyed(const ACHAR*) {}
void AcApDocManagerReactor::documentCreateCanceled(AcApDocument*) {}
void AcApDocManagerReactor::documentLockModeWillChange(AcApDocument*, AcAp::DocLockMode,
                                                       AcAp::DocLockMode, AcAp::DocLockMode,
                                                       const ACHAR*) {}
void AcApDocManagerReactor::documentLockModeChangeVetoed(AcApDocument*, const ACHAR*) {}
void AcApDocManagerReactor::documentLockModeChanged(AcApDocument*, AcAp::DocLockMode,
                                                    AcAp::DocLockMode, AcAp::DocLockMode,
                                                    const ACHAR*) {}
void AcApDocManagerReactor::documentBecameCurrent(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeActivated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDeactivated(AcApDocument*) {}
void AcApDocManagerReactor::documentActivationModified(bool) {}
void AcApDocManagerReactor::documentActivated(AcApDocument*) {}

namespace arxhost::internal {
namespace {

// Open documents in opening order; closeDocument deletes each one it removes.
std::vector<Document*> g_documents;
Document* g_current = nullptr;
std::vector<AcApDocManagerReactor*> g_reactors;
// How many of the next lockDocument calls to refuse with g_failStatus, as set by failNextLocks.
int g_failLocks = 0;
Acad::ErrorStatus g_failStatus = Acad::eLockViolation;

// The file name after the last slash or backslash; for example, "C:\dwg\plan.dwg" gives
// "plan.dwg". A name with neither character is its own title.
std::u16string titleOf(const std::u16string& path) {
  size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool isWriteMode(AcAp::DocLockMode m) {
  return m == AcAp::kAutoWrite || m == AcAp::kWrite || m == AcAp::kProtectedAutoWrite ||
         m == AcAp::kXWrite;
}

// Ranks lock modes from read (1) up to exclusive write (5). kNotLocked and any other value rank 0,
// which lockDocument rejects and lockMode uses as its floor.
int strength(AcAp::DocLockMode m) {
  switch (m) {
    case AcAp::kRead:
      return 1;
    case AcAp::kAutoWrite:
      return 2;
    case AcAp::kWrite:
      return 3;
    case AcAp::kProtectedAutoWrite:
      return 4;
    case AcAp::kXWrite:
      return 5;
    default:
      return 0;
  }
}

// Notification order: the old document is deactivated, the new one is activated, the working
// database switches, and then the new one is reported current and activated. Choosing the current
// document again fires nothing, and a null doc only clears the working database.
void makeCurrent(Document* doc) {
  Document* old = g_current;
  if (old == doc) return;
  if (old)
    for (auto* r : docReactors()) r->documentToBeDeactivated(old);
  if (doc)
    for (auto* r : docReactors()) r->documentToBeActivated(doc);
  g_current = doc;
  acdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
  if (doc) {
    for (auto* r : docReactors()) r->documentBecameCurrent(doc);
    for (auto* r : docReactors()) r->documentActivated(doc);
  }
}

class DocManager : public AcApDocManager {
 public:
  AcApDocument* curDocument() const override { return g_current; }
  AcApDocument* mdiActiveDocument() const override { return g_current; }
  AcApDocument* document(const AcDbDatabase* pDb) const override {
    if (!pDb) return nullptr;
    for (Document* d : g_documents)
      if (d->database() == pDb) return d;
    return nullptr;
  }
  int documentCount() const override { return static_cast<int>(g_documents.size()); }

  Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode,
                                 const ACHAR* pGlobalCmdName, const ACHAR*, bool) override {
    Document* doc = findOpen(pDoc);
    if (!doc) return Acad::eInvalidInput;
    if (strength(mode) == 0) return Acad::eInvalidInput;
    // A pending forced failure is used up here; it is reported to reactors as a veto and leaves
    // the lock stack unchanged.
    if (g_failLocks > 0) {
      --g_failLocks;
      for (auto* r : docReactors()) r->documentLockModeChangeVetoed(doc, pGlobalCmdName);
      return g_failStatus;
    }
    AcAp::DocLockMode before = doc->lockMode();
    // An auto-write request is met by any write lock already held: nothing to take.
    if (mode == AcAp::kAutoWrite && isWriteMode(before)) return Acad::eNotApplicable;
    // An auto-write request is recorded as an ordinary write lock.
    AcAp::DocLockMode taken = mode == AcAp::kAutoWrite ? AcAp::kWrite : mode;
    // The reported mode is the stronger of the new lock and what was held. Holding kRead and
    // taking kWrite reports kRead to kWrite, while holding kXWrite and taking kRead reports
    // kXWrite unchanged.
    AcAp::DocLockMode after = strength(taken) > strength(before) ? taken : before;
    for (auto* r : docReactors())
      r->documentLockModeWillChange(doc, before, after, before, pGlobalCmdName);
    // Locks stack up: each successful call pushes one entry and each unlockDocument pops the
    // newest, so calls must pair. An eNotApplicable result pushed nothing and needs no unlock.
    doc->locks.push_back(taken);
    for (auto* r : docReactors())
      r->documentLockModeChanged(doc, before, after, after, pGlobalCmdName);
    return Acad::eOk;
  }

  Acad::ErrorStatus unlockDocument(AcApDocument* pDoc) override {
    Document* doc = findOpen(pDoc);
    if (!doc) return Acad::eInvalidInput;
    // Unlocking with no lock held fails and notifies no reactor.
    if (doc->locks.empty()) return Acad::eLockViolation;
    AcAp::DocLockMode before = doc->lockMode();
    doc->locks.pop_back();
    AcAp::DocLockMode after = doc->lockMode();
    // Unlocks are attributed to the command the host runs now, which is empty between commands.
    const ACHAR* name = runningCommandName().c_str();
    for (auto* r : docReactors()) r->documentLockModeWillChange(doc, before, after, before, name);
    for (auto* r : docReactors()) r->documentLockModeChanged(doc, before, after, after, name);
    return Acad::eOk;
  }

  Acad::ErrorStatus activateDocument(AcApDocument* pDoc, bool) override {
    Document* doc = findOpen(pDoc);
    if (!doc) return Acad::eInvalidInput;
    makeCurrent(doc);
    return Acad::eOk;
  }
  Acad::ErrorStatus setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode, bool) override {
    return activateDocument(pDoc, false);
  }

  void addReactor(AcApDocManagerReactor* pReactor) override {
    // Adding the same reactor twice keeps one entry, so each notification reaches it once.
    if (pReactor && std::find(g_reactors.begin(), g_reactors.end(), pReactor) == g_reactors.end())
      g_reactors.push_back(pReactor);
  }
  void removeReactor(AcApDocManagerReactor* pReactor) override {
    // Removing a reactor that was never added does nothing.
    g_reactors.erase(std::remove(g_reactors.begin(), g_reactors.end(), pReactor), g_reactors.end());
  }
};

}  // namespace

Document::Document(AcDbDatabase* db, std::u16string fileName) : m_db(db) {
  setFileName(std::move(fileName));
}
// The document deletes its database unless releaseDatabase has taken it.
Document::~Document() { delete m_db; }

void Document::setFileName(std::u16string name) {
  m_fileName = std::move(name);
  m_title = titleOf(m_fileName);
}

// The effective mode is the strongest lock held; for example, [kRead, kWrite] gives kWrite, and an
// empty stack gives kNotLocked. The argument is ignored.
AcAp::DocLockMode Document::lockMode(bool) const {
  AcAp::DocLockMode best = AcAp::kNotLocked;
  for (AcAp::DocLockMode m : locks)
    if (strength(m) > strength(best)) best = m;
  return best;
}

const std::vector<Document*>& openDocuments() { return g_documents; }

Document* findOpen(const AcApDocument* doc) {
  for (Document* d : g_documents)
    if (d == doc) return d;
  return nullptr;
}

std::vector<AcApDocManagerReactor*> docReactors() { return g_reactors; }

void resetDocuments() {
  while (!g_documents.empty()) arxhost::closeDocument(g_documents.back());
  g_reactors.clear();
  g_failLocks = 0;
}

}  // namespace arxhost::internal

AcApDocManager* acDocManagerPtr() {
  // Constructed on the first call; every caller gets the same manager.
  static arxhost::internal::DocManager manager;
  return &manager;
}

namespace arxhost {
using namespace internal;

AcApDocument* openDocument(AcDbDatabase* db, std::u16string fileName) {
  auto* doc = new Document(db, std::move(fileName));
  // Reactors hear documentCreateStarted before the document is listed, so findOpen cannot find it
  // during that call.
  for (auto* r : docReactors()) r->documentCreateStarted(doc);
  g_documents.push_back(doc);
  // Undo tracking attaches to the database before reactors hear documentCreated; after that the
  // new document becomes current.
  watchDatabase(db);
  for (auto* r : docReactors()) r->documentCreated(doc);
  makeCurrent(doc);
  return doc;
}

void activateDocument(AcApDocument* doc) { acDocManager->activateDocument(doc); }

void closeDocument(AcApDocument* pDoc, ClosedDatabase database) {
  Document* doc = findOpen(pDoc);
  if (!doc) return;
  for (auto* r : docReactors()) r->documentToBeDestroyed(doc);
  // The name is copied because the document owns the string, and the document is deleted before
  // documentDestroyed is sent.
  std::u16string name = doc->fileName();
  bool wasCurrent = doc == g_current;
  g_documents.erase(std::find(g_documents.begin(), g_documents.end(), doc));
  // Closing the current document clears it without deactivation notifications; another document is
  // chosen at the end.
  if (wasCurrent) {
    g_current = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  unwatchDatabase(doc->database());
  if (database == ClosedDatabase::kLeftToExit) {
    // Held from a global so that leak checkers see it reachable, not lost.
    static auto* leftToExit = new std::vector<AcDbDatabase*>;
    // The database is released first so that delete doc does not delete it.
    leftToExit->push_back(doc->releaseDatabase());
  }
  delete doc;
  for (auto* r : docReactors()) r->documentDestroyed(name.c_str());
  // The newest remaining document becomes current; when none remains, nothing is current.
  if (wasCurrent && !g_documents.empty()) makeCurrent(g_documents.back());
}

std::vector<AcApDocument*> documents() { return {g_documents.begin(), g_documents.end()}; }

void setDocumentFileName(AcApDocument* doc, std::u16string fileName) {
  if (Document* d = findOpen(doc)) d->setFileName(std::move(fileName));
}

void failNextLocks(int count, Acad::ErrorStatus status) {
  g_failLocks = count;
  g_failStatus = status;
}

int lockCount(AcApDocument* doc) {
  Document* d = findOpen(doc);
  return d ? static_cast<int>(d->locks.size()) : 0;
}

}  // namespace arxhost

// ---- AcAxDocLock -------------------------------------------------------------------------------

AcAxDocLock::AcAxDocLock() { lock(acDocManager->curDocument()); }

AcAxDocLock::AcAxDocLock(const AcDbObjectId& objectId, DocLockType) {
  // A null object id has no database, so no document is found and the lock reports eNoDocument.
  lock(acDocManager->document(objectId.isNull() ? nullptr : objectId.database()));
}

AcAxDocLock::AcAxDocLock(AcDbDatabase* pDatabase, DocLockType) {
  lock(acDocManager->document(pDatabase));
}

void AcAxDocLock::lock(AcApDocument* pDoc) {
  if (!pDoc) {
    m_lockStatus = Acad::eNoDocument;
    return;
  }
  m_pDocument = pDoc;
  // A document locked already (by the running command or by the caller) is left as it is.
  if (pDoc->lockMode() != AcAp::kNotLocked) {
    m_lockStatus = Acad::eNotApplicable;
    return;
  }
  // Only this path can leave eOk, which tells the destructor that this object took a lock.
  m_lockStatus = acDocManager->lockDocument(pDoc, AcAp::kWrite);
}

AcAxDocLock::~AcAxDocLock() {
  // Releases only a lock this object took, and skips a document that was closed in the meantime.
  if (m_lockStatus == Acad::eOk && arxhost::internal::findOpen(m_pDocument))
    acDocManager->unlockDocument(m_pDocument);
}
