// Database reactors: which notifications come, and when.
#include "db_fixture.h"

namespace {
// Logs each notification as a string, in the order it arrives. A modification is logged as open or
// closed according to whether the object could still be written when notified.
class Recorder : public AcDbDatabaseReactor {
 public:
  void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override {
    log.push_back("appended");
  }
  void objectModified(const AcDbDatabase*, const AcDbObject* obj) override {
    log.push_back(obj->isWriteEnabled() ? "modified(open)" : "modified(closed)");
  }
  void objectErased(const AcDbDatabase*, const AcDbObject*, bool erased) override {
    log.push_back(erased ? "erased" : "unerased");
  }
  void goodbye(const AcDbDatabase*) override { log.push_back("goodbye"); }
  std::vector<std::string> log;
};

class SelfRemover : public AcDbDatabaseReactor {
 public:
  void objectModified(const AcDbDatabase* db, const AcDbObject*) override {
    ++calls;
    // The reactor removes itself during its first notification, so calls shows whether any later
    // notification still reached it.
    db->removeReactor(this);
  }
  int calls = 0;
};
}  // namespace

using ReactorTest = DbTest;

// Only write opens notify, and only at their close, with the object still open for write. The read
// open and close add nothing, the erase is logged before its close's modification, and nothing is
// logged after removeReactor.
TEST_F(ReactorTest, ModifiedComesAtTheCloseOfAWriteOpen) {
  Recorder rec;
  db.addReactor(&rec);
  AcDbObjectId id = add(new AcDbLine);
  AcDbObject* p = nullptr;
  acdbOpenObject(p, id, AcDb::kForRead);
  p->close();
  acdbOpenObject(p, id, AcDb::kForWrite);
  p->erase();
  p->close();
  db.removeReactor(&rec);
  acdbOpenObject(p, id, AcDb::kForWrite, true);
  p->close();
  // The model-space record closes after the append, too.
  EXPECT_EQ((std::vector<std::string>{"appended", "modified(open)", "modified(open)", "erased",
                                      "modified(open)"}),
            rec.log);
}

TEST_F(ReactorTest, AReactorMayRemoveItselfWhileNotified) {
  SelfRemover r;
  db.addReactor(&r);
  db.addReactor(&r);  // added once only
  add(new AcDbLine);
  add(new AcDbLine);
  // One call over two adds: the reactor was registered once and removed itself during its first
  // objectModified.
  EXPECT_EQ(1, r.calls);
}

TEST(ReactorGoodbyeTest, DatabaseSaysGoodbyeAndLeavesTheWorkingSlot) {
  Recorder rec;
  {
    AcDbDatabase db;
    db.addReactor(&rec);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  // Destroying the working database cleared the working slot and sent goodbye to its reactor.
  EXPECT_EQ(nullptr, acdbHostApplicationServices()->workingDatabase());
  EXPECT_EQ((std::vector<std::string>{"goodbye"}), rec.log);
}
