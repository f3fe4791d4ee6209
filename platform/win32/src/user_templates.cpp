// The registry of modules' resources (dialog templates, strings), module handles and the
// mapping of dialog units to pixels.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>

#include "user_internal.h"

namespace {

struct ModuleEntry {
  HINSTANCE instance;
  const ModuleResources* resources;
};

// Never destroyed: modules unregister from their own static destructors, in any order.
std::vector<ModuleEntry>& Modules() {
  static auto* modules = new std::vector<ModuleEntry>;
  return *modules;
}

int MulDiv(int value, int numerator, int denominator) {
  const long long product = (long long)value * numerator;
  const long long half = denominator / 2;
  return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The main program is the first object dl_iterate_phdr reports; its handle, like dladdr's
// dli_fbase, is the address of its first loaded segment.
int FirstObject(struct dl_phdr_info* info, size_t, void* data) {
  ElfW(Addr) lowest = ~ElfW(Addr)(0);
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD) lowest = std::min(lowest, info->dlpi_phdr[i].p_vaddr);
  *static_cast<uintptr_t*>(data) = info->dlpi_addr + (lowest & ~ElfW(Addr)(0xFFF));
  return 1;
}

}  // namespace

namespace user {

HINSTANCE ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

void RegisterModuleResources(HINSTANCE instance, const ModuleResources* resources) {
  if (resources) Modules().push_back(ModuleEntry{instance, resources});
}

void UnregisterModuleResources(HINSTANCE instance, const ModuleResources* resources) {
  std::erase_if(Modules(), [&](const ModuleEntry& m) {
    return m.instance == instance && m.resources == resources;
  });
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id) {
  for (const ModuleEntry& m : Modules())
    if (m.instance == instance)
      for (size_t i = 0; i < m.resources->dialogCount; ++i)
        if (m.resources->dialogs[i]->id == id) return m.resources->dialogs[i];
  return nullptr;
}

const WCHAR* FindStringResource(HINSTANCE instance, UINT id) {
  for (const ModuleEntry& m : Modules())
    if (m.instance == instance)
      for (size_t i = 0; i < m.resources->stringCount; ++i)
        if (m.resources->strings[i].id == id) return m.resources->strings[i].text;
  return nullptr;
}

std::vector<HINSTANCE> ResourceModules() {
  std::vector<HINSTANCE> out;
  for (const ModuleEntry& m : Modules())
    if (std::find(out.begin(), out.end(), m.instance) == out.end()) out.push_back(m.instance);
  return out;
}

// Fixed base units from the point size alone (see the header); a template without a font
// counts as 8 points.
SIZE DialogBaseUnits(const DialogTemplate& tmpl) {
  const int points = (tmpl.fontName && tmpl.fontName[0] && tmpl.pointSize) ? tmpl.pointSize : 8;
  const int height = int(std::lround(points * 96.0 / 72.0));
  return SIZE{(height + 1) / 2, height};
}

RECT DialogUnitsToPixels(const DialogTemplate& tmpl, short x, short y, short cx, short cy) {
  const SIZE base = DialogBaseUnits(tmpl);
  const int left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
  return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

}  // namespace user

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  // Named modules are not looked up: whoever loads a module knows its handle
  // (user::ModuleOfAddress on one of its symbols).
  if (moduleName) return nullptr;
  uintptr_t base = 0;
  dl_iterate_phdr(FirstObject, &base);
  return reinterpret_cast<HMODULE>(base);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
  const WCHAR* text = user::FindStringResource(instance, id);
  if (!text) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return user::detail::CopyText(text, buffer, size);
}
