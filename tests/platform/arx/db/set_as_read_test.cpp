// A file reader sets fields of the objects it adds as the file has them: no undo copy, no
// notification, not modified. Undo copies of edits belong to the object's record alone.
#include <dbdatabase.h>

#include "db_fixture.h"

namespace {

struct Watcher : AcDbDatabaseReactor {
  int opened = 0, modified = 0;
  void objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) override { ++opened; }
  void objectModified(const AcDbDatabase*, const AcDbObject*) override { ++modified; }
};

}  // namespace

using SetAsReadTest = DbTest;

TEST_F(SetAsReadTest, FieldsAreSetWithoutUndoNotificationOrChange) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectId id;
  ASSERT_EQ(Acad::eOk, db.addObjectWithHandle(line, AcDbHandle(0x4000), id));
  Watcher watcher;
  db.addReactor(&watcher);
  db.setAsRead(line, [&] { EXPECT_EQ(Acad::eOk, line->setEndPoint(AcGePoint3d(5, 5, 0))); });
  EXPECT_EQ(AcGePoint3d(5, 5, 0), line->endPoint());
  EXPECT_FALSE(line->isModified());
  EXPECT_FALSE(line->isWriteEnabled());
  EXPECT_EQ(nullptr, id.stub()->edit);
  EXPECT_EQ(0, watcher.opened);
  EXPECT_EQ(0, watcher.modified);
  db.removeReactor(&watcher);
}

TEST_F(SetAsReadTest, AnOpenObjectIsLeftAlone) {
  AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbLine* line = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
  bool ran = false;
  db.setAsRead(line, [&] { ran = true; });
  EXPECT_FALSE(ran);
  line->close();
  AcDbDatabase other;
  db.setAsRead(line, [&] { ran = true; });  // ours, so it runs
  EXPECT_TRUE(ran);
  ran = false;
  other.setAsRead(line, [&] { ran = true; });  // not the other database's
  EXPECT_FALSE(ran);
}

TEST_F(SetAsReadTest, TheUndoCopyLivesWithTheEditAndGoesWithIt) {
  AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  struct Case {
    const char* what;
    bool cancel;
    AcGePoint3d end;
  } cases[] = {{"cancelled: back to the copy", true, AcGePoint3d(1, 1, 0)},
               {"closed: the change stays", false, AcGePoint3d(7, 7, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbLine* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForWrite));
    line->setEndPoint(AcGePoint3d(7, 7, 0));
    ASSERT_NE(nullptr, id.stub()->edit);
    EXPECT_NE(nullptr, id.stub()->edit->undo);
    EXPECT_EQ(Acad::eOk, c.cancel ? line->cancel() : line->close());
    EXPECT_EQ(nullptr, id.stub()->edit);
    EXPECT_EQ(c.end, static_cast<const AcDbLine*>(AcDbDatabase::peek(id))->endPoint());
  }
  // An object still open for write when its database ends: the copy goes with the database (the
  // leak checker of the sanitizer build watches this).
  {
    AcDbDatabase scratch;
    acdbHostApplicationServices()->setWorkingDatabase(&scratch);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, scratch.modelSpaceId(), AcDb::kForWrite));
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(l));
    l->close();
    ms->close();
    AcDbLine* open = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(open, l->objectId(), AcDb::kForWrite));
    open->setEndPoint(AcGePoint3d(3, 3, 0));
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}
