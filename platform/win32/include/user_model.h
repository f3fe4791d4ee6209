// What the USER model offers beyond the platform's calls: the hooks MFC needs where the real
// platform has internals (window-creation hook, pre-translation, destruction), the modal loop,
// simulated input for drivers and backends, and a look at the window tree.
#pragma once

#include <string>
#include <vector>

#include "winuser.h"

namespace user {

// Called once for each window created on this thread, right after the window exists and
// before WM_NCCREATE (MFC attaches its CWnd here, as its creation hook does).
using CreationHook = void (*)(HWND hwnd, void* context);
void SetCreationHook(CreationHook hook, void* context);

// Called after a window got WM_NCDESTROY, just before its handle dies.
using DestroyObserver = void (*)(HWND hwnd);
void AddDestroyObserver(DestroyObserver observer);

// The message loop's pre-translation (MFC's PreTranslateMessage walk). TRUE: handled.
using PreTranslateHook = BOOL (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);

// A message as the host's message loop would deliver it: the pre-translation hook first, then
// the dialog manager of the window's dialog, then the window itself.
void DeliverMessage(MSG& msg);
// Delivers every posted message, in order, those posted meanwhile included.
void PumpPostedMessages();

// What a person does, as the window system reports it to the program; for drivers and
// backends. The caller checks first that the control can take it (enabled, visible, the
// index in range): these only act.
//   ClickButton: BM_CLICK (a check box toggles, the parent hears BN_CLICKED).
//   TypeText: the edit's text replaced and marked modified; the parent hears EN_CHANGE.
//   ChooseComboItem: the item selected; the parent hears CBN_SELCHANGE.
//   SelectListRows: the rows become the selection, the last of them gets the focus.
//   ClickListColumn: the list tells its parent LVN_COLUMNCLICK (NMLISTVIEW, iItem -1); returns
//     the parent's answer, 0 for a column the list does not have.
//   PressKey: WM_KEYDOWN to the focus (or the dialog when the focus is elsewhere), delivered.
//   ClickCloseBox: WM_SYSCOMMAND SC_CLOSE.
void ClickButton(HWND button);
void TypeText(HWND edit, const std::u16string& text);
void ChooseComboItem(HWND combo, int index);
void SelectListRows(HWND list, const std::vector<int>& rows);
LRESULT ClickListColumn(HWND list, int column);
void PressKey(HWND dialog, WPARAM virtualKey);
void ClickCloseBox(HWND window);

// Sets an edit control's text as WM_SETTEXT does, unless it already shows that text (nothing
// happens then). `text` holds `length` units and a null after them. `stamp` (not 0) names the
// caller's text: passing the same stamp again promises that the text still begins with what
// was passed with it last time, so only what was added is looked at and appended, and a log
// that grows line by line costs each line, not its whole length. False, with nothing done,
// when hwnd is not an edit control of the model's own (a subclassed one has its own handler).
bool SyncEditText(HWND hwnd, LPCWSTR text, size_t length, unsigned long long stamp);

// Runs the current backend's modal loop for a created dialog; returns its EndDialog result,
// IDCANCEL when the window went away without one.
INT_PTR RunModalLoop(HWND dialog);
bool IsDialogEnded(HWND dialog);

// Dialog windows that exist, oldest first. The topmost is the newest that has not ended.
std::vector<HWND> Dialogs();
HWND TopmostDialog();
// Children in creation order.
std::vector<HWND> Children(HWND hwnd);
// The class name as registered ("Button", "SysListView32", "#32770" ...).
std::u16string ClassName(HWND hwnd);
bool IsDialog(HWND hwnd);

}  // namespace user
