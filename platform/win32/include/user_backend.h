// The window backend: what only a real window system does for the USER model.
//
// The model (windows, controls, messages) lives in platform/win32; a backend mirrors it on a
// screen (ui/wx) or nowhere (ui/headless), runs modal loops, shows message boxes and file
// dialogs. One backend is current; cadhost installs one at start-up, a test in its main.
// With none installed, NoWindowBackend answers: message boxes print and take their first
// button, modal dialogs and file dialogs end as cancelled with a note on standard error.
//
//   class MyBackend : public user::NoWindowBackend { ... };
//   user::SetBackend(&myBackend);
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "winuser.h"

namespace user {

// What changed in a window, for a backend that mirrors it. item/subItem name a list view cell
// or a combo box item where that applies, else -1.
enum class Change { Text, Style, Rect, Visible, Enabled, Focus, Check, Items, ItemState, Columns };
struct ChangeInfo {
  Change what;
  int item = -1;
  int subItem = -1;
};

struct FileDialogRequest {
  HWND owner = nullptr;
  bool open = true;  // open or save
  std::u16string title;
  std::u16string filter;  // the platform's "Text|*.txt|..." form
  std::u16string defaultExt;
  std::u16string fileName;  // proposed name
  DWORD flags = 0;          // the OFN_ flags the caller gave, as given
  bool vistaStyle = false;  // the caller asked for the newer form of the dialog
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void WindowCreated(HWND hwnd) {}
  virtual void WindowDestroyed(HWND hwnd) {}
  virtual void WindowChanged(HWND hwnd, const ChangeInfo& change) {}
  // Runs the modal loop of a dialog already created and shown. Returns once the dialog has
  // ended (EndDialog) or its window is gone; it must never leave the dialog running.
  virtual void RunModalLoop(HWND dialog) = 0;
  // Returns the button chosen (IDOK, IDYES ...).
  virtual int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                             UINT type) = 0;
  // The chosen path, or nothing when cancelled.
  virtual std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) = 0;
};

// No window system: message boxes print "[message] <text>" and take their first button; a
// modal dialog is cancelled as Esc would (IDCANCEL), and ended with IDCANCEL if its handler
// refused; file dialogs are cancelled. Notes go to err.
class NoWindowBackend : public Backend {
 public:
  NoWindowBackend();
  void RunModalLoop(HWND dialog) override;
  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                     UINT type) override;
  std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) override;

  // Where the message box lines and the notes go (standard output and error by default).
  void SetStreams(std::ostream& out, std::ostream& err);
  std::ostream& Out() const { return *out_; }
  std::ostream& Err() const { return *err_; }

 protected:
  // Ends a running modal dialog as cancelled and says why on err.
  void CancelModal(HWND dialog, std::string_view why);

 private:
  std::ostream* out_;
  std::ostream* err_;
};

// nullptr restores the built-in NoWindowBackend.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

}  // namespace user
