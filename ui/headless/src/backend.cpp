// The headless backend: modal loops and file dialogs answered from the host's dialog input.
#include <iostream>

#include "dialog_driver.h"
#include "headless.h"
#include "korvane_text.h"
#include "user_model.h"

namespace headless {
namespace {

using uidriver::DialogAnswer;

// Only the modal loop and the file dialog are replaced; everything else comes from
// NoWindowBackend.
class HeadlessBackend : public user::NoWindowBackend {
 public:
  void RunModalLoop(HWND dialog) override;
  std::optional<std::u16string> ChooseFile(const user::FileDialogRequest& request) override;

 private:
  // Nothing when no input is installed or none is queued.
  static std::optional<DialogAnswer> Next() {
    uidriver::DialogInput* input = uidriver::CurrentDialogInput();
    return input ? input->nextDialogAnswer() : std::nullopt;
  }
  void PressKey(HWND dialog, WPARAM key);
};

// Never destroyed: windows that die during the process's exit still tell the backend.
HeadlessBackend& Instance() {
  static HeadlessBackend* backend = new HeadlessBackend;
  return *backend;
}

// Pumping right after the key lets the loop's next test see a dialog that the key ended.
void HeadlessBackend::PressKey(HWND dialog, WPARAM key) {
  user::PressKey(dialog, key);
  user::PumpPostedMessages();
}

void HeadlessBackend::RunModalLoop(HWND dialog) {
  // Each round pumps, tests again whether the dialog is gone or ended, and then takes one answer.
  // It never waits, so an empty queue cancels.
  while (IsWindow(dialog) && !user::IsDialogEnded(dialog)) {
    user::PumpPostedMessages();
    if (!IsWindow(dialog) || user::IsDialogEnded(dialog)) break;
    std::optional<DialogAnswer> answer = Next();
    if (!answer) {
      CancelModal(dialog, "no answer queued");
      break;
    }
    const bool forTheDialog = uidriver::RunDialogAnswer(
        *answer, [&](unsigned key) { PressKey(dialog, key); }, Out(), Err());
    if (!forTheDialog) {
      // The line goes back to the front so the host reads it as its next script line once the
      // dialog is cancelled.
      uidriver::CurrentDialogInput()->giveBackDialogAnswer(std::move(*answer));
      CancelModal(dialog, "the next script line is not a dialog command");
      return;
    }
  }
}

std::optional<std::u16string> HeadlessBackend::ChooseFile(const user::FileDialogRequest& request) {
  std::optional<DialogAnswer> answer = Next();
  if (!answer) {
    Err() << "file dialog \"" << korvane::text::Utf16ToUtf8(request.title)
          << "\" cancelled: no answer queued" << std::endl;
    return std::nullopt;
  }
  // Enter and Esc cancel. Any other answer, a DLG command included, gives its line as read as the
  // path.
  if (answer->kind == DialogAnswer::Kind::kEnter || answer->kind == DialogAnswer::Kind::kCancel)
    return std::nullopt;
  return korvane::text::Utf8ToUtf16(answer->line);
}

}  // namespace

void SetStreams(std::ostream& out, std::ostream& err) { Instance().SetStreams(out, err); }

user::NoWindowBackend& Backend() { return Instance(); }

void Install() { user::SetBackend(&Instance()); }

}  // namespace headless
