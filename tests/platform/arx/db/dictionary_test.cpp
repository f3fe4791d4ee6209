// Dictionaries, extension dictionaries, xrecords, result-buffer chains and entity-data lists.
#include "db_fixture.h"

#include <cstring>

namespace {
// Adds an xrecord with the chain under the key of the named-object dictionary.
AcDbObjectId addNodXrecord(AcDbDatabase& db, const ACHAR* key, resbuf* chain) {
  // Opens the named-object dictionary for write, builds the xrecord from the chain, stores it
  // under the key and closes both. It frees the chain, so callers pass a freshly built list.
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(Acad::eOk, db.getNamedObjectsDictionary(nod, AcDb::kForWrite));
  auto* xrec = new AcDbXrecord;
  EXPECT_EQ(Acad::eOk, xrec->setFromRbChain(*chain));
  AcDbObjectId id;
  EXPECT_EQ(Acad::eOk, nod->setAt(key, xrec, id));
  xrec->close();
  nod->close();
  acutRelRb(chain);
  return id;
}

// Counts the items by following rbnext to the end.
int length(const resbuf* rb) {
  int n = 0;
  for (; rb; rb = rb->rbnext) ++n;
  return n;
}
}  // namespace

using DictionaryTest = DbTest;

TEST_F(DictionaryTest, DictSearchListsAnXrecordWithItsHeader) {
  ads_point pt = {1, 2, 3};
  AcDbObjectId id = addNodXrecord(
      db, u"XRECLIST", acutBuildList(1, u"스케일", 40, 0.5, 70, 3, 40, 250.0, 10, pt, 90, 7, 0));
  ads_name nod;
  ASSERT_EQ(RTNORM, acdbNamedObjDict(nod));
  // The result is the xrecord's entity-data list: the header items checked below, then the
  // xrecord's own data.
  resbuf* list = acdbDictSearch(nod, u"xreclist", 0);  // keys match without regard to case
  ASSERT_NE(nullptr, list);
  struct Item {
    int code;
    const char16_t* text;
  } header[] = {{-1, nullptr},  {0, u"XRECORD"}, {5, nullptr},   {102, u"{ACAD_REACTORS"},
                {330, nullptr}, {102, u"}"},     {330, nullptr}, {100, u"AcDbXrecord"},
                {280, nullptr}};
  const resbuf* rb = list;
  for (const auto& h : header) {
    ASSERT_NE(nullptr, rb);
    EXPECT_EQ(h.code, rb->restype);
    if (h.text) {
      EXPECT_EQ(std::u16string(h.text), rb->resval.rstring);
    }
    rb = rb->rbnext;
  }
  // Nine header items plus the six data items built above make 15.
  EXPECT_EQ(15, length(list));
  // The thirteenth item (index 12) is the fourth data item.
  rb = list;
  for (int i = 0; i < 12; ++i) rb = rb->rbnext;
  EXPECT_EQ(40, rb->restype);
  EXPECT_EQ(250.0, rb->resval.rreal);
  AcDbObjectId owner;
  // The fifth item (index 4) is the 330 inside the ACAD_REACTORS group and names the owner, the
  // named-object dictionary.
  acdbGetObjectId(owner, list->rbnext->rbnext->rbnext->rbnext->resval.rlname);
  EXPECT_EQ(db.namedObjectsDictionaryId(), owner);
  AcDbObjectId self;
  // The first item, code -1, is the xrecord's own entity name.
  acdbGetObjectId(self, list->resval.rlname);
  EXPECT_EQ(id, self);
  acutRelRb(list);
  // An unknown key gives a null list.
  EXPECT_EQ(nullptr, acdbDictSearch(nod, u"NOPE", 0));
}

TEST_F(DictionaryTest, NoWorkingDatabaseNoNamedObjectDictionary) {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ads_name nod;
  // With no working database there is no named-object dictionary to return.
  EXPECT_EQ(RTERROR, acdbNamedObjDict(nod));
}

TEST_F(DictionaryTest, XrecordChainsComeBackEqual) {
  auto* xrec = new AcDbXrecord;
  resbuf* in = acutBuildList(40, 0.0, 40, 1.5, 90, 70000, 1, u"가나", 70, 12, 0);
  ASSERT_EQ(Acad::eOk, xrec->setFromRbChain(*in));
  acutRelRb(in);
  resbuf* out = nullptr;
  ASSERT_EQ(Acad::eOk, xrec->rbChain(&out));
  // All five items come back, and each keeps its value type: real, long, string and short.
  ASSERT_EQ(5, length(out));
  EXPECT_EQ(1.5, out->rbnext->resval.rreal);
  EXPECT_EQ(70000, out->rbnext->rbnext->resval.rlong);
  EXPECT_EQ(std::u16string(u"가나"), out->rbnext->rbnext->rbnext->resval.rstring);
  EXPECT_EQ(12, out->rbnext->rbnext->rbnext->rbnext->resval.rint);
  acutRelRb(out);
  resbuf bad{nullptr, RTREAL, {}};  // no DXF group code: refused
  // RTREAL is a result type, not a DXF group code, so setFromRbChain refuses it.
  EXPECT_EQ(Acad::eInvalidInput, xrec->setFromRbChain(bad));
  // Makes the chain copy fail: rbChain reports eOutOfMemory and sets out to null instead of
  // returning a partial chain. TearDown resets the setting.
  acHeapFailNext(1);
  EXPECT_EQ(Acad::eOutOfMemory, xrec->rbChain(&out));
  EXPECT_EQ(nullptr, out);
  // Never added to a database, so the test deletes it itself instead of closing it.
  delete xrec;
}

TEST_F(DictionaryTest, ExtensionDictionaryLifecycle) {
  AcDbObjectId lineId = add(new AcDbLine);
  AcDbObject* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, lineId, AcDb::kForRead));
  EXPECT_TRUE(p->extensionDictionary().isNull());
  // Open for read, the line cannot create an extension dictionary.
  EXPECT_EQ(Acad::eNotOpenForWrite, p->createExtensionDictionary());
  p->close();

  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, lineId, AcDb::kForWrite));
  ASSERT_EQ(Acad::eOk, p->createExtensionDictionary());
  // Creating a second one while the first exists gives eAlreadyInDb.
  EXPECT_EQ(Acad::eAlreadyInDb, p->createExtensionDictionary());
  AcDbObjectId dictId = p->extensionDictionary();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, dictId, AcDb::kForWrite));
  // The dictionary's owner is the line, and the xrecord's owner is the dictionary.
  EXPECT_EQ(lineId, dict->ownerId());
  auto* xrec = new AcDbXrecord;
  AcDbObjectId xId;
  ASSERT_EQ(Acad::eOk, dict->setAt(u"PELVIK", xrec, xId));
  EXPECT_EQ(dictId, xrec->ownerId());
  xrec->close();
  dict->close();
  // Release is refused while the dictionary still holds an entry.
  EXPECT_EQ(Acad::eContainerNotEmpty, p->releaseExtensionDictionary());
  p->close();

  // Erasing the record empties the dictionary, which can then go.
  AcDbObject* px = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(px, xId, AcDb::kForWrite));
  px->erase();
  px->close();
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, lineId, AcDb::kForWrite));
  EXPECT_EQ(Acad::eOk, p->releaseExtensionDictionary());
  EXPECT_TRUE(p->extensionDictionary().isNull());
  p->close();
  // Releasing an empty dictionary erases it and clears the line's reference.
  EXPECT_TRUE(dictId.isErased());
}

TEST_F(DictionaryTest, CancelTakesBackADictionaryMadeInTheSameOpen) {
  AcDbObjectId lineId = add(new AcDbLine);
  AcDbObject* p = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, lineId, AcDb::kForWrite));
  ASSERT_EQ(Acad::eOk, p->createExtensionDictionary());
  AcDbObjectId dictId = p->extensionDictionary();
  // Cancelling the open that created the dictionary erases it, and the line keeps no reference to
  // it.
  p->cancel();
  EXPECT_TRUE(dictId.isErased());
  ASSERT_EQ(Acad::eOk, acdbOpenObject(p, lineId, AcDb::kForRead));
  EXPECT_TRUE(p->extensionDictionary().isNull());
  p->close();
}

TEST_F(DictionaryTest, SetAtReplacesAndErasesTheOldEntry) {
  AcDbObjectId first = addNodXrecord(db, u"K", acutBuildList(40, 1.0, 0));
  // Keys ignore case, so "k" replaces "K", and the replaced xrecord is erased.
  AcDbObjectId second = addNodXrecord(db, u"k", acutBuildList(40, 2.0, 0));
  EXPECT_TRUE(first.isErased());
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(Acad::eOk, db.getNamedObjectsDictionary(nod, AcDb::kForWrite));
  AcDbObjectId got;
  EXPECT_EQ(Acad::eOk, nod->getAt(u"K", got));
  EXPECT_EQ(second, got);
  EXPECT_EQ(Acad::eOk, nod->remove(u"K"));
  EXPECT_EQ(Acad::eKeyNotFound, nod->getAt(u"K", got));
  // Removing a key that is already gone reports eKeyNotFound.
  EXPECT_EQ(Acad::eKeyNotFound, nod->remove(u"K"));
  nod->close();
}

TEST_F(DictionaryTest, BuildListTakesEveryKindOfValue) {
  ads_point p = {1, 2, 3};
  ads_name n = {42, 0};
  // RTLB and RTLE take no value, so eight type codes give eight items.
  resbuf* rb = acutBuildList(RTSTR, u"s", RTREAL, 1.25, RTSHORT, 7, RTLONG, 100000, RT3DPOINT, p,
                             RTENAME, n, RTLB, RTLE, 0);
  ASSERT_NE(nullptr, rb);
  EXPECT_EQ(8, length(rb));
  EXPECT_EQ(std::u16string(u"s"), rb->resval.rstring);
  EXPECT_EQ(1.25, rb->rbnext->resval.rreal);
  EXPECT_EQ(7, rb->rbnext->rbnext->resval.rint);
  EXPECT_EQ(100000, rb->rbnext->rbnext->rbnext->resval.rlong);
  EXPECT_EQ(3.0, rb->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2]);
  EXPECT_EQ(42, rb->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rlname[0]);
  acutRelRb(rb);
  // An unknown type code makes the whole build fail with nullptr.
  EXPECT_EQ(nullptr, acutBuildList(4242, 1, 0));  // an unknown type
}
