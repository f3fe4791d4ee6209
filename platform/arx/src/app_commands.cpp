// The command stack and the host's way of running a registered command.
#include <memory>
#include <string>
#include <vector>

#include "accmd.h"
#include "app_internal.h"
#include "arx_host.h"

// Gives both command classes run-time class descriptions whose parent is AcRxObject and which have
// no DXF name.
ACRX_DEFINE_MEMBERS(AcEdCommand, AcRxObject, "")
ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject, "")

namespace arxhost::internal {
namespace {

// Command names compare without letter case, as the host's command line does (ASCII only:
// the names are the applications' own identifiers).
bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    // Only a to z are folded to upper case, so "line" equals "LINE" while all other characters
    // compare exactly.
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Owns its name strings, so the pointers it returns stay valid for as long as the object lives.
class Command : public AcEdCommand {
 public:
  Command(std::u16string group, std::u16string global, std::u16string local, Adesk::Int32 flags,
          AcRxFunctionPtr fn, int fcode)
      : m_group(std::move(group)),
        m_global(std::move(global)),
        m_local(std::move(local)),
        m_flags(flags),
        m_fn(fn),
        m_fcode(fcode) {}
  const ACHAR* globalName() const override { return m_global.c_str(); }
  const ACHAR* localName() const override { return m_local.c_str(); }
  const ACHAR* groupName() const override { return m_group.c_str(); }
  Adesk::Int32 commandFlags() const override { return m_flags; }
  AcRxFunctionPtr functionAddr() const override { return m_fn; }
  int functionCode() const override { return m_fcode; }

 private:
  std::u16string m_group, m_global, m_local;
  Adesk::Int32 m_flags;
  AcRxFunctionPtr m_fn;
  int m_fcode;
};

class CommandStack : public AcEdCommandStack {
 public:
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* global, const ACHAR* local,
                               Adesk::Int32 flags, AcRxFunctionPtr fn, AcEdUIContext*, int fcode,
                               const AcRxResourceInstance&, AcEdCommand** cmdPtrRet) override {
    // The out pointer is cleared first so that every failure leaves it null.
    if (cmdPtrRet) *cmdPtrRet = nullptr;
    if (!group || !*group || !global || !*global || !fn) return Acad::eInvalidInput;
    // An absent or empty local name takes the global name.
    std::u16string localName = local && *local ? local : global;
    // Within one group, a new command clashes if its global name or its local name is already
    // taken. The same names in another group are accepted and shadow the earlier command in
    // lookups.
    for (auto& c : m_commands)
      if (sameName(c->groupName(), group) &&
          (sameName(c->globalName(), global) || sameName(c->localName(), localName)))
        return Acad::eDuplicateKey;
    m_commands.push_back(std::make_unique<Command>(group, global, localName, flags, fn, fcode));
    if (cmdPtrRet) *cmdPtrRet = m_commands.back().get();
    return Acad::eOk;
  }

  // The most recently added command of a name wins, as a later group overrides an earlier one.
  AcEdCommand* lookupGlobalCmd(const ACHAR* name) override {
    if (!name) return nullptr;
    // Searches newest first: if groups A and then B both add "MOVE", B's command is returned.
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
      if (sameName((*it)->globalName(), name)) return it->get();
    return nullptr;
  }
  AcEdCommand* lookupLocalCmd(const ACHAR* name) override {
    if (!name) return nullptr;
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
      if (sameName((*it)->localName(), name)) return it->get();
    return nullptr;
  }

  Acad::ErrorStatus removeCmd(const ACHAR* group, const ACHAR* global) override {
    if (!group || !global) return Acad::eInvalidInput;
    // Removes the first match only; addCommand keeps global names unique within a group.
    for (auto it = m_commands.begin(); it != m_commands.end(); ++it)
      if (sameName((*it)->groupName(), group) && sameName((*it)->globalName(), global)) {
        // The command is moved to the retired list before it is erased, so a running command that
        // removes itself is not deleted under it.
        retire(std::move(*it));
        m_commands.erase(it);
        return Acad::eOk;
      }
    return Acad::eKeyNotFound;
  }

  Acad::ErrorStatus removeGroup(const ACHAR* group) override {
    if (!group) return Acad::eInvalidInput;
    bool found = false;
    for (auto it = m_commands.begin(); it != m_commands.end();) {
      if (sameName((*it)->groupName(), group)) {
        retire(std::move(*it));
        it = m_commands.erase(it);
        found = true;
      } else {
        ++it;
      }
    }
    return found ? Acad::eOk : Acad::eKeyNotFound;
  }

  void clear() {
    m_commands.clear();
    m_retired.clear();
  }
  void dropRetired() {
    // Retired commands are freed only when no command is running, which includes nested runs
    // started from inside another command.
    if (!g_running) m_retired.clear();
  }

  // Depth of the runCommand calls now in progress.
  static inline int g_running = 0;

 private:
  // A command may remove its own group while it runs; its object lives until the run ends.
  void retire(std::unique_ptr<Command> c) { m_retired.push_back(std::move(c)); }

  std::vector<std::unique_ptr<Command>> m_commands;
  std::vector<std::unique_ptr<Command>> m_retired;
};

CommandStack g_stack;
std::u16string g_runningName;

}  // namespace

AcEdCommandStack* commandStack() { return &g_stack; }
const std::u16string& runningCommandName() { return g_runningName; }

void resetCommands() {
  g_stack.clear();
  g_runningName.clear();
}

}  // namespace arxhost::internal

namespace arxhost {
using namespace internal;

// Global names are tried before local names.
AcEdCommand* findCommand(std::u16string_view name) {
  std::u16string n(name);
  AcEdCommand* c = g_stack.lookupGlobalCmd(n.c_str());
  return c ? c : g_stack.lookupLocalCmd(n.c_str());
}

void runCommand(AcEdCommand* command) {
  if (!command || !command->functionAddr()) return;
  AcRxFunctionPtr fn = command->functionAddr();
  // The previous name is saved and restored, so a command run from inside another leaves the outer
  // name in place afterwards.
  std::u16string saved = g_runningName;
  g_runningName = command->globalName();
  // A document command runs with its document write-locked, as the host's command processor
  // does; a session command locks what it needs itself.
  AcApDocument* doc = nullptr;
  if (!(command->commandFlags() & ACRX_CMD_SESSION)) {
    doc = acDocManager->curDocument();
    // If the lock fails the command still runs, but doc is cleared so that no unlock is attempted
    // for a lock never taken.
    if (doc && acDocManager->lockDocument(doc, AcAp::kWrite, g_runningName.c_str()) != Acad::eOk)
      doc = nullptr;
  }
  // The counter is raised around the undo step and the call, so commands removed during the run
  // stay in the retired list until it returns.
  ++CommandStack::g_running;
  beginUndoStep();
  fn();
  endUndoStep();
  --CommandStack::g_running;
  // The command may have closed its document, so it is unlocked only if it is still open.
  if (doc && findOpen(doc)) acDocManager->unlockDocument(doc);
  g_runningName = saved;
  // Frees retired commands once the outermost run has finished.
  g_stack.dropRetired();
}

bool commandRunning() { return CommandStack::g_running > 0; }

}  // namespace arxhost
