// Modal dialogs of the wx backend: the modal loop of a model dialog, message boxes and the
// file dialog. Answers the host queued for a dialog (a script's) are taken as the headless
// backend takes them.
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
// The generic dialog needs the declarations of msgdlg.h first.
#include <wx/generic/msgdlgg.h>

#include <dialog_driver.h>

#include "internal.h"

namespace wxui {
namespace {

using uidriver::DialogAnswer;

std::optional<DialogAnswer> g_peeked;

bool AnswerPending() {
  if (!g_peeked)
    if (uidriver::DialogInput* input = uidriver::CurrentDialogInput())
      g_peeked = input->nextDialogAnswer();
  return g_peeked.has_value();
}

std::optional<DialogAnswer> TakeAnswer() {
  AnswerPending();
  std::optional<DialogAnswer> answer = std::move(g_peeked);
  g_peeked.reset();
  return answer;
}

void PressKey(HWND dialog, WPARAM key) {
  HWND target = dialog;
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (h == dialog) target = GetFocus();
  MSG msg{target, WM_KEYDOWN, key, 0, 0, POINT{0, 0}};
  user::DeliverMessage(msg);
}

// One queued answer for the running dialog; false when it was not for a dialog.
bool RunAnswer(HWND dialog, const DialogAnswer& answer, user::NoWindowBackend& backend) {
  if (!uidriver::RunDialogAnswer(
          answer, [dialog](unsigned key) { PressKey(dialog, key); }, backend.Out(), backend.Err()))
    return false;
  user::PumpPostedMessages();
  return true;
}

int ButtonOf(int wxId) {
  switch (wxId) {
    case wxID_OK:
      return IDOK;
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

}  // namespace

std::string WildcardOfFilter(std::u16string_view filter) {
  std::string text = korvane::text::Utf16ToUtf8(filter);
  // The platform ends the list with "||"; wx wants the pairs alone.
  while (!text.empty() && text.back() == '|') text.pop_back();
  return text.empty() ? std::string("*") : text;
}

namespace detail {

// An answer looked at but not taken goes back to the input it came from.
void ReturnPeekedAnswer() {
  if (!g_peeked) return;
  if (uidriver::DialogInput* input = uidriver::CurrentDialogInput())
    input->giveBackDialogAnswer(std::move(*g_peeked));
  g_peeked.reset();
}

namespace {

// The window a modal window belongs over: its owner. The plug-in makes its small dialogs and
// boxes without one; on the platform they then belong to the host window's last active window,
// here the window shown most recently (other than the modal window itself).
wxWindow* OwnerOf(HWND owner, const wxWindow* self) {
  if (wxWindow* widget = WidgetOf(owner); widget && widget->IsShownOnScreen()) return widget;
  wxWindow* latest = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (w != self && w->IsShownOnScreen() && !w->IsBeingDeleted()) latest = w;
  return latest;
}

// Over the middle of its owner (or of the screen), kept on the screen; through the model, so
// that the model and the widget agree. The position is asked for, not left to a window manager
// (there may be none).
void CentreOverOwner(HWND dialog, wxWindow* widget) {
  const wxRect screen = wxGetClientDisplayRect();
  const wxWindow* owner = OwnerOf(GetParent(dialog), widget);
  const wxRect area = owner ? owner->GetScreenRect() : screen;
  const wxSize size = widget->GetSize();
  wxPoint at(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
  at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - size.x));
  at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - size.y));
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RunModal(HWND dialog, user::NoWindowBackend& backend) {
  wxWindow* widget = WidgetOf(dialog);
  if (!widget) return backend.NoWindowBackend::RunModalLoop(dialog);
  CentreOverOwner(dialog, widget);
  auto over = [dialog] { return !IsWindow(dialog) || user::IsDialogEnded(dialog); };
  wxWindowDisabler others(widget);
  while (!over()) {
    user::PumpPostedMessages();
    if (over()) break;
    if (std::optional<DialogAnswer> answer = TakeAnswer()) {
      if (!RunAnswer(dialog, *answer, backend)) {
        uidriver::CurrentDialogInput()->giveBackDialogAnswer(std::move(*answer));
        std::u16string caption = TextOf(dialog);
        backend.Err() << "dialog \"" << korvane::text::Utf16ToUtf8(caption)
                      << "\" cancelled: the next script line is not a dialog command" << std::endl;
        PressKey(dialog, VK_ESCAPE);
        user::PumpPostedMessages();
        if (!over()) EndDialog(dialog, IDCANCEL);
      }
      continue;
    }
    RunLoopUntil([&] { return over() || AnswerPending(); });
  }
}

// The box is a wx dialog of its own making (not the toolkit's native one), so that a test
// can find and answer it like any other window. Its text also goes to the message stream.
int MessageBoxModal(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type,
                    user::NoWindowBackend& backend) {
  backend.Out() << "[message] " << korvane::text::Utf16ToUtf8(text) << std::endl;
  long style = 0;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      style = wxOK | wxCANCEL;
      break;
    case MB_YESNO:
      style = wxYES_NO;
      break;
    case MB_YESNOCANCEL:
      style = wxYES_NO | wxCANCEL;
      break;
    default:
      style = wxOK;
      break;
  }
  switch (type & 0xF0) {
    case MB_ICONHAND:
      style |= wxICON_ERROR;
      break;
    case MB_ICONQUESTION:
      style |= wxICON_QUESTION;
      break;
    case MB_ICONEXCLAMATION:
      style |= wxICON_WARNING;
      break;
    case MB_ICONASTERISK:
      style |= wxICON_INFORMATION;
      break;
  }
  if (type & MB_DEFBUTTON2) style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
  // The generic box centres itself over its parent.
  wxGenericMessageDialog box(OwnerOf(owner, nullptr), ToWx(text), ToWx(caption), style);
  return ButtonOf(box.ShowModal());
}

std::optional<std::u16string> ChooseFileModal(const user::FileDialogRequest& request,
                                              user::NoWindowBackend& backend) {
  if (std::optional<DialogAnswer> answer = TakeAnswer()) {
    if (answer->kind == DialogAnswer::Kind::kEnter || answer->kind == DialogAnswer::Kind::kCancel)
      return std::nullopt;
    return korvane::text::Utf8ToUtf16(answer->line);
  }
  long style =
      request.open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  wxString title = ToWx(request.title);
  if (title.empty())
    title = request.open ? wxString::FromUTF8("열기") : wxString::FromUTF8("다른 이름으로 저장");
  wxFileDialog dialog(WidgetOf(request.owner), title, wxString(), ToWx(request.fileName),
                      wxString::FromUTF8(WildcardOfFilter(request.filter)), style);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  wxString path = dialog.GetPath();
  // A name typed without its extension takes the default one, as the platform's dialog does.
  if (!request.defaultExt.empty() && !path.empty() && wxFileName(path).GetExt().empty())
    path += "." + ToWx(request.defaultExt);
  return FromWx(path);
}

}  // namespace detail
}  // namespace wxui
