// Internals of the wx backend shared by its source files: the table of mirrored windows.
#pragma once

#include <wx/wx.h>

#include <set>
#include <string>

// wx and the platform both name a _T macro; the platform's (UTF-16 literals) wins here.
#undef _T
#include "commctrl.h"
#include "korvane_text.h"
#include "user_model.h"
#include "wx_backend.h"

namespace wxui::detail {

enum class Kind {
  TopLevel,
  Adopted,
  Button,
  CheckBox,
  Radio,
  GroupBox,
  Label,
  Picture,
  Edit,
  Choice,
  Combo,
  List,
  Web
};

struct Mirror {
  HWND hwnd = nullptr;
  Kind kind = Kind::Label;
  wxWindow* widget = nullptr;
  bool textPending = false;  // a multi-line edit's text changed and is shown at the next idle
  // A list: rows whose cells changed, shown at the next loop turn; changes since the last turn;
  // whether the whole list is shown then instead.
  std::set<int> rowsPending;
  int listChanges = 0;
  bool listTurnPending = false;
  bool listStale = false;
};

Mirror* MirrorOf(HWND hwnd);
Mirror* MirrorOf(const wxWindow* widget);
const Options& CurrentOptions();

// True while the backend changes widgets to follow the model: the widgets' own events are
// then not forwarded back.
bool Syncing();
class SyncScope {
 public:
  SyncScope();
  ~SyncScope();
};

// After a widget event reached the model: posted messages delivered, loops woken.
void AfterEvent();

// widgets.cpp: the widget for a new window (nullptr: none), with the dialog's font.
wxWindow* CreateWidget(HWND hwnd, Kind& kind);
wxFont DialogFont(HWND dialog);

// mirror.cpp: the widget follows the model.
void SyncAll(Mirror& m);
void SyncChange(Mirror& m, const user::ChangeInfo& change);
void SyncListRows(Mirror& m);

// events.cpp: the model follows the widget.
void BindEvents(Mirror& m);

// The window's text and a list cell's text, from the model.
std::u16string TextOf(HWND hwnd);
wxString ToWx(std::u16string_view text);
std::u16string FromWx(const wxString& text);

DWORD StyleOf(HWND hwnd);
RECT RectOf(HWND hwnd);  // in the parent's client coordinates (screen ones for top-level)

}  // namespace wxui::detail
