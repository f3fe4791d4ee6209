// Selection sets: interactive selection lines, crossing and window selection, members by index.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include <korvane_text.h>

#include "aced.h"
#include "app_internal.h"
#include "arx_db.h"
#include "arx_host.h"
#include "dbquery.h"

namespace arxhost::internal {
namespace {

// Selection sets by number; the number is ads_name[0], ads_name[1] holds a mark so that an
// entity name passed by mistake is not taken for a set.
constexpr int64_t kSetMark = 0x5353;
std::map<int64_t, std::vector<AcDbObjectId>> g_sets;
int64_t g_nextSet = 1;

std::vector<AcDbObjectId>* findSet(const ads_name ss) {
  if (!ss || ss[1] != kSetMark) return nullptr;
  auto it = g_sets.find(ss[0]);
  return it == g_sets.end() ? nullptr : &it->second;
}

AcGePoint3d toPoint(const Point3& p) { return AcGePoint3d(p[0], p[1], p[2]); }

// Adds ids to the set, keeping drawing order and each entity once.
// Both are sorted without repeats, as every way of selecting gives its ids: merging them costs
// their length, where sorting all of ALL's ids again cost a large drawing a tenth of its pass.
void merge(std::vector<AcDbObjectId>& into, const std::vector<AcDbObjectId>& ids) {
  const auto middle = static_cast<std::ptrdiff_t>(into.size());
  into.insert(into.end(), ids.begin(), ids.end());
  std::inplace_merge(into.begin(), into.begin() + middle, into.end());
  into.erase(std::unique(into.begin(), into.end()), into.end());
}

// An entity of model space by its handle; erased and non-entity objects are not selectable.
bool entityByHandle(AcDbDatabase& db, uint64_t handle, AcDbObjectId& id) {
  if (db.getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk) return false;
  const AcDbObject* obj = AcDbDatabase::peek(id);
  if (!obj || id.isErased() || !obj->isKindOf(AcDbEntity::desc())) return false;
  return obj->ownerId() == db.modelSpaceId();
}

// Reads selection lines until a blank line. RTNORM, RTCAN (Esc or end of input).
int readInteractive(AcDbDatabase& db, std::vector<AcDbObjectId>& picked) {
  const ACHAR* prompt = u"\nSelect objects: ";
  while (true) {
    Answer answer = askLine(prompt, Expect::kSelection);
    if (answer.kind == Answer::Kind::kEnd || answer.kind == Answer::Kind::kCancel) return RTCAN;
    if (answer.kind == Answer::Kind::kEnter) return RTNORM;
    if (answer.kind != Answer::Kind::kSelection) {
      print("*Invalid selection*: " + answer.text + "\n");
      continue;
    }
    const SelectionLine& s = answer.selection;
    size_t before = picked.size();
    switch (s.kind) {
      case SelectionLine::kAll:
        merge(picked, arxdb::selectAll(db));
        break;
      case SelectionLine::kWindow:
      case SelectionLine::kCrossing: {
        arxdb::ExpansionBudget budget;
        std::vector<AcDbObjectId> found = arxdb::selectInRectangle(
            db, toPoint(s.first), toPoint(s.second), s.kind == SelectionLine::kCrossing, &budget);
        if (budget.exhausted()) print("*Selection stopped*: " + budget.message() + ".\n");
        merge(picked, found);
        break;
      }
      case SelectionLine::kHandles:
        for (uint64_t h : s.handles) {
          AcDbObjectId id;
          if (entityByHandle(db, h, id)) {
            merge(picked, {id});
          } else {
            char buf[64];
            std::snprintf(buf, sizeof buf, "No entity with handle %llX.\n",
                          static_cast<unsigned long long>(h));
            print(buf);
          }
        }
        break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu found, %zu total\n", picked.size() - before, picked.size());
    print(buf);
  }
}

}  // namespace

void resetSelection() {
  g_sets.clear();
  g_nextSet = 1;
}

}  // namespace arxhost::internal

namespace arxhost {
size_t liveSelectionSets() { return internal::g_sets.size(); }
}  // namespace arxhost

using namespace arxhost::internal;

// An empty result is RTERROR and makes no set, as the host does: a caller only frees a set that
// it got with RTNORM.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const struct resbuf* filter,
              ads_name ss) {
  if (!ss) return RTERROR;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  if (filter) {
    std::fprintf(stderr, "acedSSGet: selection filters are not supported by this host\n");
    return RTERROR;
  }
  std::vector<AcDbObjectId> picked;
  std::u16string mode = str ? str : u"";
  if (!mode.empty() && mode[0] == u'_') mode.erase(0, 1);
  for (auto& c : mode)
    if (c >= u'a' && c <= u'z') c -= 32;
  if (!str) {
    int rc = readInteractive(*db, picked);
    if (rc != RTNORM) return rc;
  } else if (mode == u"C" || mode == u"W") {
    if (!pt1 || !pt2) return RTERROR;
    const double* a = static_cast<const double*>(pt1);
    const double* b = static_cast<const double*>(pt2);
    arxdb::ExpansionBudget budget;
    picked = arxdb::selectInRectangle(*db, AcGePoint3d(a[0], a[1], a[2]),
                                      AcGePoint3d(b[0], b[1], b[2]), mode == u"C", &budget);
    // The host gives up on the selection and says why; the caller sees no set.
    if (budget.exhausted()) {
      print("*Selection stopped*: " + budget.message() + ".\n");
      return RTERROR;
    }
  } else if (mode == u"X") {
    picked = arxdb::selectAll(*db);
  } else {
    std::fprintf(stderr, "acedSSGet: selection mode \"%s\" is not supported by this host\n",
                 korvane::text::Utf16ToUtf8(mode).c_str());
    return RTERROR;
  }
  if (picked.empty()) return RTERROR;
  int64_t number = g_nextSet++;
  g_sets[number] = std::move(picked);
  ss[0] = number;
  ss[1] = kSetMark;
  return RTNORM;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len) {
  auto* set = findSet(sname);
  if (!set || !len) return RTERROR;
  *len = static_cast<Adesk::Int32>(set->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  auto* set = findSet(ss);
  if (!set || !entres || i < 0 || static_cast<size_t>(i) >= set->size()) return RTERROR;
  return acdbGetAdsName(*reinterpret_cast<ads_name*>(entres), (*set)[i]) == Acad::eOk ? RTNORM
                                                                                      : RTERROR;
}

int acedSSFree(const ads_name sname) {
  if (!findSet(sname)) return RTERROR;
  g_sets.erase(sname[0]);
  return RTNORM;
}
