// Documents: notifications in order, the working database, locks and AcAxDocLock.
#include "host_fixture.h"

namespace {

// Records every notification as one short line.
class Recorder : public AcApDocManagerReactor {
 public:
  // One line per notification in the order received; tests compare the whole list at once.
  std::vector<std::string> events;
  // Copies each UTF-16 unit of the title into a char, which keeps ASCII titles such as a.dxf
  // readable; a null document prints as "-".
  std::string name(AcApDocument* d) {
    return d ? std::string(d->docTitle(),
                           d->docTitle() + std::char_traits<char16_t>::length(d->docTitle()))
             : "-";
  }
  void documentCreateStarted(AcApDocument* d) override {
    events.push_back("createStarted " + name(d));
  }
  void documentCreated(AcApDocument* d) override { events.push_back("created " + name(d)); }
  void documentToBeDestroyed(AcApDocument* d) override {
    events.push_back("toBeDestroyed " + name(d));
  }
  // Receives the file name the document was opened with, so the first test sees "dir/a.dxf" here
  // while the title-based lines show only "a.dxf".
  void documentDestroyed(const ACHAR* f) override {
    events.push_back("destroyed " + std::string(f, f + std::char_traits<char16_t>::length(f)));
  }
  void documentBecameCurrent(AcApDocument* d) override { events.push_back("current " + name(d)); }
  void documentToBeActivated(AcApDocument* d) override {
    events.push_back("toBeActivated " + name(d));
  }
  void documentToBeDeactivated(AcApDocument* d) override {
    events.push_back("toBeDeactivated " + name(d));
  }
  void documentActivated(AcApDocument* d) override {
    // Tags " (working)" when the working database already equals the document's database at the
    // moment of activation; every expected activation carries it.
    events.push_back(
        "activated " + name(d) +
        (acdbHostApplicationServices()->workingDatabase() == d->database() ? " (working)" : ""));
  }
  // Counts lock-mode changes without recording the modes. In the lock test it reaches 6: three
  // successful locks plus three successful unlocks, while the refused kAutoWrite and the failing
  // fourth unlock send nothing.
  int lockChanges = 0;
  void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode,
                               AcAp::DocLockMode, const ACHAR*) override {
    ++lockChanges;
  }
};

}  // namespace

using Documents = HostTest;

// Trace of the expected list: each open makes the new document current, so opening b deactivates a
// first. The second activateDocument(a) adds nothing. Closing a sends its destroy pair and then
// activates b with no toBeDeactivated for a, because a is already gone.
TEST_F(Documents, OpenSwitchAndCloseNotifyInOrder) {
  Recorder rec;
  acDocManager->addReactor(&rec);
  // If the manager added the reactor twice, every expected line below would appear twice.
  acDocManager->addReactor(&rec);  // once only
  // The first open sends no toBeDeactivated because no document was current yet.
  AcApDocument* a = arxhost::openDocument(new AcDbDatabase(), u"dir/a.dxf");
  AcApDocument* b = arxhost::openDocument(new AcDbDatabase(), u"b.dxf");
  arxhost::activateDocument(a);
  arxhost::activateDocument(a);  // already active: nothing
  arxhost::closeDocument(a);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"createStarted a.dxf",
                                                  "created a.dxf",
                                                  "toBeActivated a.dxf",
                                                  "current a.dxf",
                                                  "activated a.dxf (working)",
                                                  "createStarted b.dxf",
                                                  "created b.dxf",
                                                  "toBeDeactivated a.dxf",
                                                  "toBeActivated b.dxf",
                                                  "current b.dxf",
                                                  "activated b.dxf (working)",
                                                  "toBeDeactivated b.dxf",
                                                  "toBeActivated a.dxf",
                                                  "current a.dxf",
                                                  "activated a.dxf (working)",
                                                  "toBeDestroyed a.dxf",
                                                  "destroyed dir/a.dxf",
                                                  "toBeActivated b.dxf",
                                                  "current b.dxf",
                                                  "activated b.dxf (working)"}));
  EXPECT_EQ(acDocManager->curDocument(), b);
  EXPECT_EQ(acDocManager->documentCount(), 1);
  rec.events.clear();
  // Closing the last document sends only the destroy pair and activates nothing, leaving neither a
  // current document nor a working database.
  arxhost::closeDocument(b);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"toBeDestroyed b.dxf", "destroyed b.dxf"}));
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  // Removed before rec leaves scope, so the manager holds no pointer to a destroyed reactor.
  acDocManager->removeReactor(&rec);
}

// document() looks a database up among open documents; a database never opened as a document and a
// null pointer both give nullptr.
TEST_F(Documents, DocumentOfADatabase) {
  AcApDocument* a = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  AcDbDatabase loose;
  EXPECT_EQ(acDocManager->document(a->database()), a);
  EXPECT_EQ(acDocManager->document(&loose), nullptr);
  EXPECT_EQ(acDocManager->document(nullptr), nullptr);
}

TEST_F(Documents, LocksStackAndAutoWriteMeetsAWriteLock) {
  Recorder rec;
  acDocManager->addReactor(&rec);
  AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kAutoWrite), Acad::eOk);  // nothing held: taken
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  // While a lock is held a second kAutoWrite is refused with eNotApplicable and does not stack, so
  // the count stays at 1.
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kAutoWrite), Acad::eNotApplicable);
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  // Explicit kWrite and kRead do stack on the held lock; with three held, the last a read,
  // lockMode still reports kWrite.
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(arxhost::lockCount(doc), 3);
  EXPECT_EQ(doc->lockMode(), AcAp::kWrite);
  // Each unlock releases one level, and a fourth call finds nothing held.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eLockViolation);
  EXPECT_EQ(rec.lockChanges, 6);
  // kNone is not a mode one can take, and a null document has nothing to lock; both are
  // eInvalidInput.
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kNone), Acad::eInvalidInput);
  EXPECT_EQ(acDocManager->lockDocument(nullptr, AcAp::kWrite), Acad::eInvalidInput);
  // Makes exactly the next lock fail with the given code; the lock after it succeeds normally.
  arxhost::failNextLocks(1, Acad::eLockViolation);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eLockViolation);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  // Releases the lock from the previous step so the document ends unlocked.
  acDocManager->unlockDocument(doc);
  acDocManager->removeReactor(&rec);
}

// AcAxDocLock finds the document from an object id or a database. On a document that is already
// locked it takes nothing, and eNotApplicable says so.
TEST_F(Documents, AxDocLockTakesOnlyAFreeDocument) {
  AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  AcDbObjectId ms = doc->database()->modelSpaceId();
  {
    AcAxDocLock lock(ms);
    EXPECT_EQ(lock.lockStatus(), Acad::eOk);
    EXPECT_EQ(lock.document(), doc);
    EXPECT_EQ(arxhost::lockCount(doc), 1);
    AcAxDocLock inner(doc->database());
    EXPECT_EQ(inner.lockStatus(), Acad::eNotApplicable);
    EXPECT_EQ(arxhost::lockCount(doc), 1);
  }
  // Both locks were destroyed at the end of the block; a count of 0 shows the outer one released
  // its lock and the inner one, holding none, released nothing.
  EXPECT_EQ(arxhost::lockCount(doc), 0);
  AcDbDatabase loose;
  // A database with no document, and a null id, both give eNoDocument.
  AcAxDocLock none(loose.modelSpaceId());
  EXPECT_EQ(none.lockStatus(), Acad::eNoDocument);
  AcAxDocLock nullId(AcDbObjectId::kNull);
  EXPECT_EQ(nullId.lockStatus(), Acad::eNoDocument);
}

// A host about to exit closes its drawings with every notification but leaves their memory to
// the system; any other close deletes the database.
TEST_F(Documents, ClosingForExitNotifiesAsUsualAndLeavesTheDatabase) {
  // Counts goodbye calls: one is expected when closing deletes the database, none when it is left
  // for exit.
  struct Goodbyes : AcDbDatabaseReactor {
    int count = 0;
    void goodbye(const AcDbDatabase*) override { ++count; }
  };
  const struct {
    arxhost::ClosedDatabase fate;
    int goodbyes;
  } cases[] = {{arxhost::ClosedDatabase::kDeleted, 1}, {arxhost::ClosedDatabase::kLeftToExit, 0}};
  for (const auto& c : cases) {
    Recorder rec;
    acDocManager->addReactor(&rec);
    auto* db = new AcDbDatabase();
    Goodbyes goodbyes;
    db->addReactor(&goodbyes);
    AcApDocument* doc = arxhost::openDocument(db, u"a.dxf");
    // Drops the open notifications so only the close sequence is compared.
    rec.events.clear();
    arxhost::closeDocument(doc, c.fate);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"toBeDestroyed a.dxf", "destroyed a.dxf"}));
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_EQ(goodbyes.count, c.goodbyes);
    // With kLeftToExit the database still exists, so the reactor is taken off it before goodbyes
    // leaves scope.
    if (c.fate == arxhost::ClosedDatabase::kLeftToExit) db->removeReactor(&goodbyes);
    acDocManager->removeReactor(&rec);
  }
}
