// The xrecord "PELVIK" in an object's extension dictionary: create, read, change, delete.
#include <gtest/gtest.h>

#include <arx_host.h>

#include "plugin/Xrecords.h"

namespace {

AcDbObjectId appendLine(AcDbDatabase* db) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  return id;
}

class Xrecords : public ::testing::Test {
 protected:
  void SetUp() override {
    arxhost::resetHost();
    arxhost::setCommandLineWriter([this](std::string_view s) { output.append(s); });
    doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
    line = appendLine(doc->database());
  }
  void TearDown() override { arxhost::resetHost(); }

  resbuf valueAt(int n) {
    resbuf rb{};
    EXPECT_EQ(GetXrecordValue(line, n, &rb), Acad::eOk);
    return rb;
  }

  std::string output;
  AcApDocument* doc = nullptr;
  AcDbObjectId line;
};

}  // namespace

TEST_F(Xrecords, CreatedRecordHoldsTwoRealsAndAnInteger) {
  EXPECT_EQ(HasXrecord(line), 0);
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  EXPECT_EQ(HasXrecord(line), 1);
  EXPECT_EQ(arxhost::lockCount(doc), 0);  // the lock taken for the change is released

  struct Case {
    int n;
    short type;
    double real;
    int integer;
  } cases[] = {{0, 40, 0.0, 0}, {1, 40, 0.0, 0}, {2, 90, 0, 0}, {7, 90, 0, 0}, {-3, 40, 0.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    output.clear();
    resbuf rb = valueAt(c.n);
    EXPECT_EQ(output, "\ngetData 1 Point !");
    EXPECT_EQ(rb.restype, c.type);
    EXPECT_EQ(rb.rbnext, nullptr);
    if (c.type == 40) {
      EXPECT_EQ(rb.resval.rreal, c.real);
    }
    if (c.type == 90) {
      EXPECT_EQ(rb.resval.rlong, c.integer);
    }
  }
}

TEST_F(Xrecords, SetReplacesOneValueByPosition) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  resbuf real{};
  real.restype = 40;
  real.resval.rreal = 12.5;
  resbuf whole{};
  whole.restype = 90;
  whole.resval.rlong = 77;
  EXPECT_EQ(SetXrecordValue(line, 1, &real), Acad::eOk);
  EXPECT_EQ(SetXrecordValue(line, 99, &whole), Acad::eOk);  // beyond the chain: the last
  EXPECT_EQ(valueAt(0).resval.rreal, 0.0);
  EXPECT_EQ(valueAt(1).resval.rreal, 12.5);
  EXPECT_EQ(valueAt(2).resval.rlong, 77);
  EXPECT_EQ(SetXrecordValue(line, 0, nullptr), Acad::eInvalidInput);
}

TEST_F(Xrecords, TextValuesAreCopiedBothWays) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  ACHAR text[] = u"철근";
  resbuf in{};
  in.restype = 1;
  in.resval.rstring = text;
  ASSERT_EQ(SetXrecordValue(line, 0, &in), Acad::eOk);
  text[0] = u'X';  // the record holds its own copy
  resbuf out = valueAt(0);
  ASSERT_EQ(out.restype, 1);
  EXPECT_EQ(std::u16string(out.resval.rstring), u"철근");
  acutDelString(out.resval.rstring);
  // Replacing the text by a number frees the text held in the record.
  resbuf real{};
  real.restype = 40;
  real.resval.rreal = 1.0;
  ASSERT_EQ(SetXrecordValue(line, 0, &real), Acad::eOk);
  EXPECT_EQ(valueAt(0).resval.rreal, 1.0);
}

TEST_F(Xrecords, MissingDictionaryAndMissingRecord) {
  AcDbObjectId id;
  EXPECT_EQ(GetXrecord(line, id), Acad::eNoExtensionDictionary);
  EXPECT_EQ(HasXrecord(line), 0);
  resbuf rb{};
  output.clear();
  EXPECT_EQ(GetXrecordValue(line, 0, &rb), Acad::eNoExtensionDictionary);
  EXPECT_EQ(output, "");
  EXPECT_EQ(DeleteXrecord(line), Acad::eOk);  // nothing to delete
  EXPECT_EQ(HasXrecord(line), 0);
}

TEST_F(Xrecords, DeleteRemovesTheRecord) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  EXPECT_EQ(DeleteXrecord(line), Acad::eOk);
  EXPECT_EQ(HasXrecord(line), 0);
  EXPECT_EQ(DeleteXrecord(line), Acad::eOk);
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);  // and it can be made again
  EXPECT_EQ(HasXrecord(line), 1);
}

TEST_F(Xrecords, CreateTwiceKeepsOneRecord) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  resbuf real{};
  real.restype = 40;
  real.resval.rreal = 3.0;
  ASSERT_EQ(SetXrecordValue(line, 0, &real), Acad::eOk);
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);  // the host's setAt replaces the entry
  EXPECT_EQ(valueAt(0).resval.rreal, 0.0);
}

TEST_F(Xrecords, ADatabaseWithoutDocumentGives330) {
  AcDbDatabase loose;
  AcDbObjectId orphan = appendLine(&loose);
  resbuf real{};
  real.restype = 40;
  EXPECT_EQ(LockObjectDocument(orphan), Acad::eNoDocument);
  EXPECT_EQ(CreateXrecord(orphan), Acad::eNoDocument);
  EXPECT_EQ(DeleteXrecord(orphan), Acad::eNoDocument);
  EXPECT_EQ(SetXrecordValue(orphan, 0, &real), Acad::eNoDocument);
  EXPECT_EQ(static_cast<int>(Acad::eNoDocument), 330);
}

TEST_F(Xrecords, ALockHeldAlreadyCountsAsSuccess) {
  ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  EXPECT_EQ(LockObjectDocument(line), Acad::eNotApplicable);
  EXPECT_EQ(CreateXrecord(line), Acad::eOk);
  EXPECT_EQ(arxhost::lockCount(doc), 1);  // only the caller's own lock
  acDocManager->unlockDocument(doc);
  // Alone, LockObjectDocument leaves its lock to the caller.
  EXPECT_EQ(LockObjectDocument(line), Acad::eOk);
  EXPECT_EQ(arxhost::lockCount(doc), 1);
  acDocManager->unlockDocument(doc);
}

TEST_F(Xrecords, AFailedLockIsPassedOn) {
  arxhost::failNextLocks(1, Acad::eLockViolation);
  EXPECT_EQ(CreateXrecord(line), Acad::eLockViolation);
  EXPECT_EQ(HasXrecord(line), 0);
}

TEST_F(Xrecords, ACommandsLockCountsAsTaken) {
  static AcDbObjectId s_line;
  static Acad::ErrorStatus s_es;
  s_line = line;
  acedRegCmds->addCommand(u"T", u"MAKEREC", u"MAKEREC", ACRX_CMD_MODAL,
                          [] { s_es = CreateXrecord(s_line); });
  arxhost::runCommand(arxhost::findCommand(u"MAKEREC"));
  EXPECT_EQ(s_es, Acad::eOk);
  EXPECT_EQ(HasXrecord(line), 1);
  EXPECT_EQ(arxhost::lockCount(doc), 0);
}

// When the new xrecord or its data chain cannot be made: 6, nothing left behind, the object
// closed (it opens for write again), the lock released, and a dictionary that this call made
// taken back with the object's opening.
TEST_F(Xrecords, NoMemoryForTheRecordGives6) {
  struct Case {
    const char* what;
    bool dictionaryBefore;
    int after;  // allocations that succeed before the one that fails
  } cases[] = {{"the xrecord", true, 0},
               {"the chain's first buffer", true, 1},
               {"the chain's last buffer", true, 3},
               {"the xrecord, new dictionary", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId id = appendLine(doc->database());
    if (c.dictionaryBefore) {
      AcDbObject* obj = nullptr;
      ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
      obj->close();
    }
    acHeapFailNext(1, c.after);
    EXPECT_EQ(CreateXrecord(id), 6);
    acHeapFailNext(0);
    EXPECT_EQ(HasXrecord(id), 0);
    EXPECT_EQ(arxhost::lockCount(doc), 0);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId dictId = obj->extensionDictionary();
    obj->close();
    EXPECT_EQ(!dictId.isNull() && !dictId.isErased(), c.dictionaryBefore);
  }
}

// Another application's entry keeps the extension dictionary: only "PELVIK" goes.
TEST_F(Xrecords, DeleteKeepsOtherEntriesAndTheirDictionary) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictId = obj->extensionDictionary();
  obj->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId otherId;
  auto* other = new AcDbXrecord();
  ASSERT_EQ(dict->setAt(u"OTHER", other, otherId), Acad::eOk);
  other->close();
  dict->close();

  EXPECT_EQ(DeleteXrecord(line), Acad::eOk);
  EXPECT_EQ(HasXrecord(line), 0);
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  AcDbObjectId found;
  EXPECT_EQ(dict->getAt(u"OTHER", found), Acad::eOk);
  EXPECT_EQ(found, otherId);
  dict->close();
  EXPECT_FALSE(dictId.isErased());
}

// The record was the dictionary's only entry: the emptied dictionary goes with it, so the
// object is left without an extension dictionary, as it was before the record was made.
TEST_F(Xrecords, DeleteReleasesTheDictionaryItEmptied) {
  ASSERT_EQ(CreateXrecord(line), Acad::eOk);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId dictId = obj->extensionDictionary();
  obj->close();
  ASSERT_FALSE(dictId.isNull());

  EXPECT_EQ(DeleteXrecord(line), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  obj->close();
  EXPECT_TRUE(dictId.isErased());
  AcDbObjectId id;
  EXPECT_EQ(GetXrecord(line, id), Acad::eNoExtensionDictionary);
}
