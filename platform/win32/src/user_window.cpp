// The window table of the USER model: classes, creation, destruction, the tree and hooks.
#include <algorithm>
#include <cstdio>
#include <map>

#include "user_internal.h"

namespace user::detail {
namespace {

// The name keeps its original case for GetClassNameW. The procedure is the one new windows of the
// class start with.
struct WindowClass {
  std::u16string name;
  WNDPROC proc;
};

// Lowers only A–Z, so class names compare without case only for those letters.
std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return out;
}

std::map<std::u16string, WindowClass>& Classes() {
  // Built once on first use with the built-in controls and the dialog class, keyed by lowered
  // name.
  static std::map<std::u16string, WindowClass> classes = [] {
    std::map<std::u16string, WindowClass> m;
    for (const WindowClass& c :
         {WindowClass{u"Button", ButtonProc}, WindowClass{u"Static", StaticProc},
          WindowClass{u"Edit", EditProc}, WindowClass{u"ComboBox", ComboBoxProc},
          WindowClass{u"SysListView32", ListViewProc}, WindowClass{u"SysHeader32", HeaderProc},
          WindowClass{u"#32770", DialogClassProc}})
      m.emplace(Lower(c.name), c);
    return m;
  }();
  return classes;
}

// Set by SetCreationHook and called with g_creationContext for each new window. The call comes
// after the window is in the table and before WM_NCCREATE.
CreationHook g_creationHook = nullptr;
void* g_creationContext = nullptr;
// Called in registration order for each destroyed window, after WM_NCDESTROY and before its slot
// is freed.
std::vector<DestroyObserver> g_destroyObservers;
// Dialogs in creation order. Dialogs() drops those being destroyed, and TopmostDialog takes the
// last one not ended.
std::vector<HWND> g_dialogs;
HWND g_focus = nullptr;

void DestroyTree(HWND hwnd);

}  // namespace

// item and subItem reach the backend unchanged.
void Notify(HWND hwnd, Change what, int item, int subItem) {
  CurrentBackend().WindowChanged(hwnd, ChangeInfo{what, item, subItem});
}

void AddDialog(HWND dialog) { g_dialogs.push_back(dialog); }
void RemoveDialog(HWND dialog) { std::erase(g_dialogs, dialog); }

HWND CreateWindowInternal(const CreateParams& p) {
  auto cls = Classes().find(Lower(p.className));
  if (cls == Classes().end()) {
    std::fprintf(stderr, "CreateWindowExW: unknown window class \"%s\"\n",
                 korvane::text::Utf16ToUtf8(p.className).c_str());
    return nullptr;
  }
  // A child needs a live parent. For a top-level window, the parent argument becomes its owner
  // only if it names a live window.
  if ((p.style & WS_CHILD) && !Find(p.parent)) return nullptr;
  auto w = std::make_unique<Window>();
  auto& table = WindowTable();
  // A handle is kHandleBase plus the window's table index. Destroyed slots are reset rather than
  // removed, so the table only grows and no handle comes back.
  w->handle = reinterpret_cast<HWND>(kHandleBase + table.size());
  w->className = cls->second.name;
  w->proc = cls->second.proc;
  w->instance = p.instance;
  w->text = std::u16string(p.text);
  w->style = p.style;
  w->exStyle = p.exStyle;
  // Only children keep an ID; a top-level window's menuOrId reaches only CREATESTRUCTW.
  w->id = (p.style & WS_CHILD) ? p.id : 0;
  w->rect = p.rect;
  // isDialog follows the procedure found under the class name, so a class registered with
  // DialogClassProc also makes dialogs.
  w->isDialog = cls->second.proc == DialogClassProc;
  w->dlgProc = p.dlgProc;
  if (p.style & WS_CHILD)
    w->parent = p.parent;
  else
    w->owner = Find(p.parent) ? p.parent : nullptr;
  HWND hwnd = w->handle;
  table.push_back(std::move(w));
  if (Window* parent = Find(p.parent); parent && (p.style & WS_CHILD))
    parent->children.push_back(hwnd);
  if (Find(hwnd)->isDialog) AddDialog(hwnd);
  CurrentBackend().WindowCreated(hwnd);

  if (g_creationHook) g_creationHook(hwnd, g_creationContext);
  // Owned copies give CREATESTRUCTW terminated strings that live through both creation messages.
  std::u16string className(p.className), text(p.text);
  // Fields follow CREATESTRUCTW's order: height, width, top, left. Example: x 10, y 20, width 100,
  // height 50 gives cy 50, cx 100, y 20, x 10.
  CREATESTRUCTW cs{p.param,
                   p.instance,
                   reinterpret_cast<HMENU>(p.id),
                   p.parent,
                   int(p.rect.bottom - p.rect.top),
                   int(p.rect.right - p.rect.left),
                   int(p.rect.top),
                   int(p.rect.left),
                   LONG(p.style),
                   text.c_str(),
                   className.c_str(),
                   p.exStyle};
  // A zero from WM_NCCREATE or -1 from WM_CREATE aborts creation; WM_CREATE is not sent after a
  // failed WM_NCCREATE.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (Find(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  // The procedure may have destroyed the window while handling creation.
  return Find(hwnd) ? hwnd : nullptr;
}

namespace {

void DestroyTree(HWND hwnd) {
  Window* w = Find(hwnd);
  // The flag stops reentry, as when a WM_DESTROY handler destroys its own window again.
  if (!w || w->destroying) return;
  w->destroying = true;
  // Owned pop-ups go first, as their owner's death takes them along.
  for (auto& slot : WindowTable())
    if (slot && slot->owner == hwnd && !slot->destroying) DestroyTree(slot->handle);
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  // Looked up again because handlers may have destroyed it. The children are copied so that the
  // recursion, which edits the list, cannot invalidate the loop.
  w = Find(hwnd);
  std::vector<HWND> children = w ? w->children : std::vector<HWND>{};
  for (HWND child : children) DestroyTree(child);
  // The focus is cleared silently, with no WM_KILLFOCUS.
  if (g_focus == hwnd) g_focus = nullptr;
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  for (DestroyObserver observer : g_destroyObservers) observer(hwnd);
  w = Find(hwnd);
  if (!w) return;
  if (Window* parent = Find(w->parent)) std::erase(parent->children, hwnd);
  if (w->isDialog) RemoveDialog(hwnd);
  CurrentBackend().WindowDestroyed(hwnd);
  // Freed last, so Find fails for this handle from here on.
  WindowTable()[reinterpret_cast<uintptr_t>(hwnd) - kHandleBase].reset();
}

}  // namespace

HWND& FocusSlot() { return g_focus; }

}  // namespace user::detail

using namespace user::detail;

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto name = TextOf(wc->lpszClassName);
  auto [it, added] =
      Classes().emplace(Lower(name), WindowClass{std::u16string(name), wc->lpfnWndProc});
  // Atoms count up from 0xC000 by the map's size. A name already present in any case returns 0 and
  // keeps the first class.
  return added ? ATOM(0xC000 + Classes().size()) : 0;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param) {
  if (!className) return nullptr;
  CreateParams p;
  p.exStyle = exStyle;
  p.className = TextOf(className);
  p.text = TextOf(windowName);
  p.style = style;
  // Example: 10, 20, 100, 50 gives RECT{10, 20, 110, 70}.
  p.rect = RECT{x, y, x + width, y + height};
  p.parent = parent;
  p.id = reinterpret_cast<LONG_PTR>(menuOrId);
  p.instance = instance;
  p.param = param;
  return CreateWindowInternal(p);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;
  // Hidden first, so WM_SHOWWINDOW and the Visible notification come before WM_DESTROY.
  if (w->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
  DestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  // A child reports its parent and a top-level window its owner.
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  Window* parent = Find(w->parent);
  // Siblings come from the parent's children list, in creation order.
  if (!parent || (cmd != GW_HWNDNEXT && cmd != GW_HWNDPREV)) return nullptr;
  auto& kids = parent->children;
  auto it = std::find(kids.begin(), kids.end(), hwnd);
  // With children {A, B, C}, the next of C and the previous of A are both null.
  if (cmd == GW_HWNDNEXT) return (it + 1 < kids.end()) ? *(it + 1) : nullptr;
  return it == kids.begin() ? nullptr : *(it - 1);
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  Window* w = Find(hwnd);
  return w ? CopyText(w->className, buffer, size) : 0;
}

namespace user {

void SetCreationHook(CreationHook hook, void* context) {
  g_creationHook = hook;
  g_creationContext = context;
}
void AddDestroyObserver(DestroyObserver observer) { g_destroyObservers.push_back(observer); }

std::vector<HWND> Dialogs() {
  std::vector<HWND> live;
  for (HWND d : g_dialogs)
    if (Window* w = Find(d); w && !w->destroying) live.push_back(d);
  return live;
}
// An ended dialog is on its way out (hidden, waiting for its destruction): no person sees it.
HWND TopmostDialog() {
  auto all = Dialogs();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (!Find(*it)->ended) return *it;
  return nullptr;
}
std::vector<HWND> Children(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->children : std::vector<HWND>{};
}
std::u16string ClassName(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->className : std::u16string();
}
bool IsDialog(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->isDialog;
}

}  // namespace user
