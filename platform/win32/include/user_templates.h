// Dialog templates and string tables of a module, as our resource compiler (tools/rcc) emits
// them, and the registry that finds them by instance handle and id.
//
// A module's generated resource source registers its resources under the module's instance
// handle (its load address) when it is loaded and unregisters them when it is unloaded.
// Dialog units become pixels from the template's font with fixed base units: a font of
// p points is h = round(p * 96 / 72) pixels high (12 for "굴림" 9), the base units are
// x = (h + 1) / 2 and y = h (6 and 12), and as on the platform
// x pixels = MulDiv(x units, base x, 4), y pixels = MulDiv(y units, base y, 8).
#pragma once

#include <cstddef>
#include <vector>

#include "winuser.h"

struct DialogItemTemplate {
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  int id;                  // -1 for none
  const WCHAR* className;  // "Button", "Edit", "Static", "ComboBox", "SysListView32" ...
  const WCHAR* text;       // for an icon: its resource name or "#129"
};

// One line of a dialog's init data: a message (CB_ADDSTRING) with a text for a control.
struct DialogInitEntry {
  int controlId;
  UINT message;
  const WCHAR* text;
};

struct DialogTemplate {
  UINT id;
  WORD language;
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  const WCHAR* caption;
  const WCHAR* fontName;  // empty: no font (the fixed 8 point base units)
  WORD pointSize;
  WORD weight;
  BYTE italic;
  BYTE charset;
  const DialogItemTemplate* items;
  size_t itemCount;
  const DialogInitEntry* init;
  size_t initCount;
};

struct StringResource {
  UINT id;
  const WCHAR* text;
};

struct ModuleResources {
  const DialogTemplate* const* dialogs;
  size_t dialogCount;
  const StringResource* strings;
  size_t stringCount;
};

namespace user {

// The instance handle of the module (executable or shared object) that holds the address.
HINSTANCE ModuleOfAddress(const void* address);

void RegisterModuleResources(HINSTANCE instance, const ModuleResources* resources);
void UnregisterModuleResources(HINSTANCE instance, const ModuleResources* resources);
// The template of that module only; nullptr when it has none of that id.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id);
const WCHAR* FindStringResource(HINSTANCE instance, UINT id);
// Modules with registered resources, in registration order.
std::vector<HINSTANCE> ResourceModules();

// Base units of a template's font, and a rectangle in dialog units mapped to pixels.
SIZE DialogBaseUnits(const DialogTemplate& tmpl);
RECT DialogUnitsToPixels(const DialogTemplate& tmpl, short x, short y, short cx, short cy);

}  // namespace user
