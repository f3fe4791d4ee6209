// Undo steps: what each command or undo group appended, taken back by UNDO in one step.
// Also acedCommandS, whose one host command here is the undo group.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <korvane_text.h>

#include "aced.h"
#include "app_internal.h"
#include "arx_db.h"
#include "arx_host.h"

namespace arxhost::internal {
namespace {

using Step = std::map<AcDbDatabase*, std::vector<AcDbObjectId>>;

int g_commandDepth = 0;
Step g_commandStep;
bool g_groupOpen = false;
Step g_groupStep;
bool g_undoing = false;
// Closed steps per database, oldest first.
std::map<AcDbDatabase*, std::vector<std::vector<AcDbObjectId>>> g_history;

void closeStep(Step& step) {
  for (auto& [db, ids] : step)
    if (!ids.empty() && g_history.count(db)) g_history[db].push_back(std::move(ids));
  step.clear();
}

class AppendWatcher : public AcDbDatabaseReactor {
 public:
  void objectAppended(const AcDbDatabase* dwg, const AcDbObject* obj) override {
    if (g_undoing || !obj) return;
    Step* step = g_groupOpen ? &g_groupStep : g_commandDepth > 0 ? &g_commandStep : nullptr;
    if (step) (*step)[const_cast<AcDbDatabase*>(dwg)].push_back(obj->objectId());
  }
};
AppendWatcher g_watcher;

}  // namespace

void watchDatabase(AcDbDatabase* db) {
  if (!db) return;
  g_history[db];
  db->addReactor(&g_watcher);
}

void unwatchDatabase(AcDbDatabase* db) {
  if (!db) return;
  db->removeReactor(&g_watcher);
  g_history.erase(db);
  g_commandStep.erase(db);
  g_groupStep.erase(db);
}

// A group opened while one is open ends that one first, as the host's UNDO BEGIN does.
void beginUndoGroup() {
  if (g_groupOpen) closeStep(g_groupStep);
  g_groupOpen = true;
}

void endUndoGroup() {
  if (!g_groupOpen) return;
  closeStep(g_groupStep);
  g_groupOpen = false;
}

void resetUndo() {
  g_commandDepth = 0;
  g_commandStep.clear();
  g_groupOpen = false;
  g_groupStep.clear();
}

}  // namespace arxhost::internal

namespace arxhost {
using namespace internal;

void beginUndoStep() { ++g_commandDepth; }

// A group still open when its command ends is closed with it.
void endUndoStep() {
  if (g_commandDepth == 0) return;
  if (--g_commandDepth > 0) return;
  endUndoGroup();
  closeStep(g_commandStep);
}

bool undoLast(AcApDocument* doc) {
  if (!doc || !findOpen(doc)) return false;
  auto it = g_history.find(doc->database());
  if (it == g_history.end() || it->second.empty()) return false;
  std::vector<AcDbObjectId> ids = std::move(it->second.back());
  it->second.pop_back();
  std::set<AcDbObjectId> inStep(ids.begin(), ids.end());
  g_undoing = true;
  // Objects owned by another object of the step go with their owner; newest first.
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    const AcDbObject* peek = AcDbDatabase::peek(*id);
    if (!peek || id->isErased() || inStep.count(peek->ownerId())) continue;
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, *id, AcDb::kForWrite) != Acad::eOk) continue;
    obj->erase();
    obj->close();
  }
  g_undoing = false;
  return true;
}

size_t undoStepCount(AcApDocument* doc) {
  if (!doc) return 0;
  auto it = g_history.find(doc->database());
  return it == g_history.end() ? 0 : it->second.size();
}

}  // namespace arxhost

namespace {

std::u16string upperWord(std::u16string s) {
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c -= 32;
  return s;
}

// "_.UNDO", "._UNDO", "UNDO": the prefixes ask for the English, undefined-safe name.
std::u16string bareName(std::u16string s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == u'_' || s[i] == u'.')) ++i;
  return upperWord(s.substr(i));
}

int refuse(const std::string& why) {
  std::fprintf(stderr, "acedCommandS: %s\n", why.c_str());
  return RTERROR;
}

}  // namespace

int acedCommandS(int rtype, ...) {
  std::vector<std::u16string> words;
  va_list args;
  va_start(args, rtype);
  for (int type = rtype; type != 0 && type != RTNONE; type = va_arg(args, int)) {
    if (type != RTSTR) {
      va_end(args);
      return refuse("argument type " + std::to_string(type) + " is not supported by this host");
    }
    const ACHAR* text = va_arg(args, const ACHAR*);
    words.emplace_back(text ? text : u"");
  }
  va_end(args);
  if (words.empty()) return refuse("no command given");
  std::u16string name = bareName(words[0]);
  if (name != u"UNDO")
    return refuse("command \"" + korvane::text::Utf16ToUtf8(words[0]) +
                  "\" is not supported by this host");
  std::u16string option = words.size() > 1 ? bareName(words[1]) : u"";
  if (words.size() == 2 && (option == u"GROUP" || option == u"BEGIN" || option == u"BE")) {
    arxhost::internal::beginUndoGroup();
    return RTNORM;
  }
  if (words.size() == 2 && (option == u"END" || option == u"E")) {
    arxhost::internal::endUndoGroup();
    return RTNORM;
  }
  return refuse("UNDO option \"" + korvane::text::Utf16ToUtf8(option) +
                "\" is not supported by this host");
}
