// The current window backend, the built-in one for no window system, and MessageBoxW.
#include <iostream>

#include "user_internal.h"

namespace user {
namespace {
Backend* g_backend = nullptr;

// Never destroyed: windows that die during the process's exit still tell the backend.
NoWindowBackend& BuiltIn() {
  static NoWindowBackend* backend = new NoWindowBackend;
  return *backend;
}

int FirstButton(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}
}  // namespace

NoWindowBackend::NoWindowBackend() : out_(&std::cout), err_(&std::cerr) {}

void NoWindowBackend::SetStreams(std::ostream& out, std::ostream& err) {
  out_ = &out;
  err_ = &err;
}

void NoWindowBackend::RunModalLoop(HWND dialog) { CancelModal(dialog, "no window system"); }

// "Answered with OK": the first button of the box, which is OK, Yes, Abort or Retry. Line
// breaks ("\r\n") print as plain ones.
int NoWindowBackend::ShowMessageBox(HWND, std::u16string_view text, std::u16string_view,
                                    UINT type) {
  std::string shown = korvane::text::Utf16ToUtf8(text);
  for (size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 1);
  *out_ << "[message] " << shown << std::endl;
  return FirstButton(type);
}

std::optional<std::u16string> NoWindowBackend::ChooseFile(const FileDialogRequest& request) {
  *err_ << "file dialog \"" << korvane::text::Utf16ToUtf8(request.title)
        << "\" cancelled: no window system" << std::endl;
  return std::nullopt;
}

// As Esc would: IDCANCEL to the dialog, then the queue; if its handler did not end it, it is
// ended with IDCANCEL all the same, so no loop is left running.
void NoWindowBackend::CancelModal(HWND dialog, std::string_view why) {
  std::u16string caption(GetWindowTextLengthW(dialog), u'\0');
  GetWindowTextW(dialog, caption.data(), int(caption.size()) + 1);
  *err_ << "dialog \"" << korvane::text::Utf16ToUtf8(caption) << "\" cancelled: " << why
        << std::endl;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  PumpPostedMessages();
  if (IsWindow(dialog) && !IsDialogEnded(dialog)) EndDialog(dialog, IDCANCEL);
}

void SetBackend(Backend* backend) { g_backend = backend; }

Backend& CurrentBackend() { return g_backend ? *g_backend : BuiltIn(); }

}  // namespace user

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return user::CurrentBackend().ShowMessageBox(owner, user::detail::TextOf(text),
                                               user::detail::TextOf(caption), type);
}

BOOL MessageBeep(UINT) { return TRUE; }
