// The wx backend: the table of mirrored windows and the model's notifications.
#include <iostream>
#include <map>

#include "internal.h"

namespace wxui {
namespace detail {
namespace {

// Maps each model window to its mirror; every entry has a widget, since WindowCreated adds none
// when no widget is made.
std::map<HWND, Mirror>& Table() {
  static std::map<HWND, Mirror> table;
  return table;
}
// Maps each widget back to its window; WindowCreated and WindowDestroyed update it together with
// Table.
std::map<const wxWindow*, HWND>& Reverse() {
  static std::map<const wxWindow*, HWND> reverse;
  return reverse;
}
Options g_options;
// A counter rather than a flag, so nested SyncScopes keep Syncing true until the outermost one
// ends.
int g_syncing = 0;
std::function<wxWindow*(HWND)> g_adopter;

}  // namespace

Mirror* MirrorOf(HWND hwnd) {
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : &it->second;
}
Mirror* MirrorOf(const wxWindow* widget) {
  auto it = Reverse().find(widget);
  return it == Reverse().end() ? nullptr : MirrorOf(it->second);
}
const Options& CurrentOptions() { return g_options; }

bool Syncing() { return g_syncing > 0; }
SyncScope::SyncScope() { ++g_syncing; }
SyncScope::~SyncScope() { --g_syncing; }

// Posted messages go first, so a waiting loop's condition already sees what they did when it is
// woken.
void AfterEvent() {
  user::PumpPostedMessages();
  Wake();
}

// Asks the length, then fetches with one extra slot for the terminator and trims to the count
// returned; a negative result leaves the string empty.
std::u16string TextOf(HWND hwnd) {
  std::u16string text(std::max(GetWindowTextLengthW(hwnd), 0), u'\0');
  text.resize(std::max(GetWindowTextW(hwnd, text.data(), int(text.size()) + 1), 0));
  return text;
}
wxString ToWx(std::u16string_view text) {
  return wxString::FromUTF8(korvane::text::Utf16ToUtf8(text));
}
std::u16string FromWx(const wxString& text) {
  return korvane::text::Utf8ToUtf16(text.utf8_string());
}
DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }

// A child's screen rect is shifted by its parent's client origin: with that origin at (100, 50)
// and the child's left at screen 110, the result's left is 10.
RECT RectOf(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  if (StyleOf(hwnd) & WS_CHILD) {
    POINT origin{0, 0};
    ClientToScreen(GetParent(hwnd), &origin);
    rc = RECT{rc.left - origin.x, rc.top - origin.y, rc.right - origin.x, rc.bottom - origin.y};
  }
  return rc;
}

// Declared in modal.cpp.
void RunModal(HWND dialog, user::NoWindowBackend& backend);
// The answer a modal loop looked at last and did not take, back to the host's input.
void ReturnPeekedAnswer();
int MessageBoxModal(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type,
                    user::NoWindowBackend& backend);
std::optional<std::u16string> ChooseFileModal(const user::FileDialogRequest& request,
                                              user::NoWindowBackend& backend);

class WxBackend final : public user::NoWindowBackend {
 public:
  // A top-level non-dialog goes to the adopter when one is set; every other window gets a widget
  // from CreateWidget, which also picks its kind.
  void WindowCreated(HWND hwnd) override {
    Kind kind = Kind::Label;
    wxWindow* widget = nullptr;
    if (!(StyleOf(hwnd) & WS_CHILD) && !user::IsDialog(hwnd) && g_adopter) {
      widget = g_adopter(hwnd);
      kind = Kind::Adopted;
    } else {
      widget = CreateWidget(hwnd, kind);
    }
    if (!widget) return;
    // Assigning a fresh Mirror drops anything left from an earlier entry for the same handle.
    Mirror& m = Table()[hwnd] = Mirror{};
    m.hwnd = hwnd;
    m.kind = kind;
    m.widget = widget;
    Reverse()[widget] = hwnd;
    // SyncAll does not place the widget, so an adopted one is moved and sized to the model's rect
    // here.
    if (kind == Kind::Adopted) {
      SyncScope scope;
      SyncChange(m, {user::Change::Rect});
    }
    SyncAll(m);
    BindEvents(m);
  }

  // A dialog goes at once (hidden, deleted when the toolkit is idle); a control alone is only
  // hidden and goes with its dialog, since it may be the one whose event is running.
  void WindowDestroyed(HWND hwnd) override {
    auto it = Table().find(hwnd);
    if (it == Table().end()) return;
    // Copied before the erase, which would otherwise leave the reference dangling.
    Mirror m = it->second;
    Table().erase(it);
    Reverse().erase(m.widget);
    // Adopted widgets belong to the program and are only dropped from the tables.
    if (m.kind == Kind::Adopted) return;
    SyncScope scope;
    if (m.kind == Kind::TopLevel) {
      m.widget->Hide();
      m.widget->Destroy();
    } else {
      m.widget->Hide();
    }
    // A loop waiting for this window to go looks again.
    Wake();
  }

  void WindowChanged(HWND hwnd, const user::ChangeInfo& change) override {
    if (Mirror* m = MirrorOf(hwnd)) SyncChange(*m, change);
    // Loops wake on any show change, even for a window that has no widget.
    if (change.what == user::Change::Visible) Wake();
  }

  void RunModalLoop(HWND dialog) override { RunModal(dialog, *this); }
  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                     UINT type) override {
    return MessageBoxModal(owner, text, caption, type, *this);
  }
  std::optional<std::u16string> ChooseFile(const user::FileDialogRequest& request) override {
    return ChooseFileModal(request, *this);
  }
};

// One backend for the process; Install and Uninstall only point the model at it or away from it.
WxBackend& Instance() {
  static WxBackend backend;
  return backend;
}

}  // namespace detail

void Install(const Options& options) {
  // Options are stored before the switch, so every window created under this backend reads them.
  detail::g_options = options;
  user::SetBackend(&detail::Instance());
}

void Uninstall() {
  // The answer a modal loop peeked at goes back to the host's input first; the backend is cleared
  // only if no other one was installed since.
  detail::ReturnPeekedAnswer();
  if (&user::CurrentBackend() == &detail::Instance()) user::SetBackend(nullptr);
}

user::Backend& Backend() { return detail::Instance(); }

void SetStreams(std::ostream& out, std::ostream& err) { detail::Instance().SetStreams(out, err); }

wxWindow* WidgetOf(HWND hwnd) {
  detail::Mirror* m = detail::MirrorOf(hwnd);
  return m ? m->widget : nullptr;
}

HWND WindowOf(const wxWindow* widget) {
  auto it = detail::Reverse().find(widget);
  return it == detail::Reverse().end() ? nullptr : it->second;
}

void SetTopLevelAdopter(std::function<wxWindow*(HWND)> adopter) {
  detail::g_adopter = std::move(adopter);
}

}  // namespace wxui
