// Objects by handle: however the handles of a drawing arrive (ascending as files mostly give
// them, descending, shuffled, or ascending with stragglers), every one is found, a handle in use
// is refused, one never given is unknown, all come back in handle order, and a new object gets a
// handle above them all.
#include <algorithm>
#include <random>
#include <vector>

#include "db_fixture.h"

namespace {

class HandleIndex : public DbTest {};

TEST_F(HandleIndex, EveryHandleFoundInAnyOrder) {
  constexpr Adesk::UInt64 kBase = 0x10000, kCount = 20000;  // enough to fold many times
  struct Case {
    const char* name;
    std::vector<Adesk::UInt64> handles;
  };
  std::vector<Adesk::UInt64> ascending;
  for (Adesk::UInt64 i = 0; i < kCount; ++i) ascending.push_back(kBase + 2 * i);
  std::vector<Adesk::UInt64> descending(ascending.rbegin(), ascending.rend());
  std::vector<Adesk::UInt64> shuffled = ascending;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<Adesk::UInt64> stragglers;
  for (Adesk::UInt64 i = 0; i < kCount; ++i)
    stragglers.push_back(i % 10 == 9 ? kBase + 2 * (i - 9) + 1 : kBase + 2 * i);
  const Case cases[] = {{"ascending", ascending},
                        {"descending", descending},
                        {"shuffled", shuffled},
                        {"ascending with stragglers", stragglers}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    for (Adesk::UInt64 h : c.handles) {
      AcDbObjectId id;
      auto* pLine = new AcDbLine();
      ASSERT_EQ(db.addObjectWithHandle(pLine, AcDbHandle(h), id), Acad::eOk) << h;
      ids.push_back(id);
    }
    for (size_t i = 0; i < c.handles.size(); ++i) {
      AcDbObjectId found;
      ASSERT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(c.handles[i])), Acad::eOk)
          << c.handles[i];
      ASSERT_EQ(found, ids[i]);
    }
    // All of them, in ascending handle order, also those not folded into the sorted part yet.
    std::vector<AcDbObjectId> byHandle = ids;
    std::sort(byHandle.begin(), byHandle.end());
    const std::vector<AcDbObjectId> all = db.allIds();
    EXPECT_EQ(all.size(), db.objectCount());
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end(),
                                   [](auto& a, auto& b) { return !(a < b); }) == all.end());
    EXPECT_TRUE(std::includes(all.begin(), all.end(), byHandle.begin(), byHandle.end()));
    const Adesk::UInt64 highest = *std::max_element(c.handles.begin(), c.handles.end());
    for (Adesk::UInt64 unknown : {kBase - 1, highest + 1, highest + 1000}) {
      if (std::find(c.handles.begin(), c.handles.end(), unknown) != c.handles.end()) continue;
      AcDbObjectId none;
      EXPECT_EQ(db.getAcDbObjectId(none, false, AcDbHandle(unknown)), Acad::eUnknownHandle)
          << unknown;
    }
    auto* pTwice = new AcDbLine();
    AcDbObjectId twice;
    EXPECT_EQ(db.addObjectWithHandle(pTwice, AcDbHandle(c.handles[c.handles.size() / 2]), twice),
              Acad::eHandleInUse);
    delete pTwice;
    auto* pNew = new AcDbLine();
    AcDbObjectId fresh;
    ASSERT_EQ(db.addAcDbObject(fresh, pNew), Acad::eOk);
    EXPECT_GT(fresh.handle().value(), highest);
  }
}

}  // namespace
