// Internals shared by the USER model's source files: the window object and the control procs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commctrl.h"
#include "korvane_text.h"
#include "user_backend.h"
#include "user_model.h"
#include "user_templates.h"

namespace user::detail {

// Per-class state of a built-in control (button check, edit limits, combo items, list rows).
struct ControlState {
  virtual ~ControlState() = default;
};

struct Window {
  HWND handle = nullptr;
  std::u16string className;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  std::u16string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  RECT rect{};            // in the parent's client coordinates (screen ones for top-level windows)
  HWND parent = nullptr;  // WS_CHILD windows
  HWND owner = nullptr;   // top-level windows
  std::vector<HWND> children;
  // Children found by id, each kept while it is still the child with that id; a child's id
  // changed clears it.
  std::unordered_map<LONG_PTR, HWND> childById;
  LONG_PTR userData = 0;
  std::unique_ptr<ControlState> state;
  bool destroying = false;
  // Dialogs only.
  bool isDialog = false;
  DLGPROC dlgProc = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR dlgUser = 0;
  bool ended = false;
  INT_PTR result = IDCANCEL;
  int defId = 0;
  SIZE baseUnits{};  // of the template's font
};

// Handles are slot numbers in disguise; a slot is never reused, so a stale handle stays dead.
inline constexpr uintptr_t kHandleBase = 0x10000;
// Every window by slot. Never destroyed, so that objects torn down at exit may still ask after
// their windows.
inline std::vector<std::unique_ptr<Window>>& WindowTable() {
  static auto* table = new std::vector<std::unique_ptr<Window>>;
  return *table;
}

// The live window of a handle; nullptr for none or a destroyed one. Never keep the pointer
// across a call that can run a window procedure: the window may be gone afterwards. Inline: a
// dialog's exchange looks up every control among its siblings at every line of a long pass.
inline Window* Find(HWND hwnd) {
  const auto v = reinterpret_cast<uintptr_t>(hwnd);
  if (v < kHandleBase) return nullptr;
  const size_t slot = v - kHandleBase;
  auto& table = WindowTable();
  return slot < table.size() ? table[slot].get() : nullptr;
}

template <class T>
T& StateOf(Window& w) {
  if (!w.state) w.state = std::make_unique<T>();
  return static_cast<T&>(*w.state);
}

void Notify(HWND hwnd, Change what, int item = -1, int subItem = -1);

// Copies text into a buffer of size code units, terminator included; returns the units copied.
int CopyText(std::u16string_view text, LPWSTR buffer, int size);
std::u16string_view TextOf(LPCWSTR text);
// WM_COMMAND with the control's id and the code, sent to its parent.
void SendCommand(HWND control, WORD code);

struct CreateParams {
  DWORD exStyle = 0;
  std::u16string_view className;
  std::u16string_view text;
  DWORD style = 0;
  RECT rect{};
  HWND parent = nullptr;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  LPVOID param = nullptr;
  DLGPROC dlgProc = nullptr;  // for dialogs
};
HWND CreateWindowInternal(const CreateParams& params);

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogClassProc(HWND, UINT, WPARAM, LPARAM);

// Dialog bookkeeping of user_window.cpp.
void AddDialog(HWND dialog);
void RemoveDialog(HWND dialog);

}  // namespace user::detail
