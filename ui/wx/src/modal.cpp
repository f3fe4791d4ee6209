// Modal dialogs of the wx backend: the modal loop of a model dialog, message boxes and the
// file dialog. Lines queued for a dialog (a script's) are taken as the headless backend does.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
// The generic dialog needs the declarations of msgdlg.h first.
#include <wx/generic/msgdlgg.h>

#include <headless.h>

#include "internal.h"

namespace wxui {
namespace {

LineSource g_source;
std::optional<std::string> g_peeked;

bool LinePending() {
  if (!g_peeked && g_source.poll) g_peeked = g_source.poll();
  return g_peeked.has_value();
}

std::optional<std::string> TakeLine() {
  LinePending();
  std::optional<std::string> line = std::move(g_peeked);
  g_peeked.reset();
  if (line && !line->empty() && line->back() == '\r') line->pop_back();
  return line;
}

void GiveBack(std::string line, std::ostream& err) {
  if (g_source.giveBack)
    g_source.giveBack(std::move(line));
  else
    err << "script line lost: " << line << std::endl;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

void PressKey(HWND dialog, WPARAM key) {
  HWND target = dialog;
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (h == dialog) target = GetFocus();
  MSG msg{target, WM_KEYDOWN, key, 0, 0, POINT{0, 0}};
  user::DeliverMessage(msg);
}

// One queued line for the running dialog; false when it was not for a dialog.
bool RunLine(HWND dialog, const std::string& line, user::NoWindowBackend& backend) {
  if (IsBlank(line))
    PressKey(dialog, VK_RETURN);
  else if (line == "*CANCEL*")
    PressKey(dialog, VK_ESCAPE);
  else if (headless::IsDialogCommand(line))
    headless::ExecuteDialogCommand(line, backend.Out(), backend.Err());
  else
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

void SetLineSource(LineSource source) {
  g_source = std::move(source);
  g_peeked.reset();
}

std::string WildcardOfFilter(std::u16string_view filter) {
  std::string text = korvane::text::Utf16ToUtf8(filter);
  // The platform ends the list with "||"; wx wants the pairs alone.
  while (!text.empty() && text.back() == '|') text.pop_back();
  return text.empty() ? std::string("*") : text;
}

namespace detail {

void RunModal(HWND dialog, user::NoWindowBackend& backend) {
  wxWindow* widget = WidgetOf(dialog);
  if (!widget) return backend.NoWindowBackend::RunModalLoop(dialog);
  auto over = [dialog] { return !IsWindow(dialog) || user::IsDialogEnded(dialog); };
  wxWindowDisabler others(widget);
  while (!over()) {
    user::PumpPostedMessages();
    if (over()) break;
    if (std::optional<std::string> line = TakeLine()) {
      if (!RunLine(dialog, *line, backend)) {
        GiveBack(*line, backend.Err());
        std::u16string caption = TextOf(dialog);
        backend.Err() << "dialog \"" << korvane::text::Utf16ToUtf8(caption)
                      << "\" cancelled: the next script line is not a dialog command" << std::endl;
        PressKey(dialog, VK_ESCAPE);
        user::PumpPostedMessages();
        if (!over()) EndDialog(dialog, IDCANCEL);
      }
      continue;
    }
    RunLoopUntil([&] { return over() || LinePending(); });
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
  wxWindow* parent = WidgetOf(owner);
  wxGenericMessageDialog box(parent && parent->IsShown() ? parent : nullptr, ToWx(text),
                             ToWx(caption), style);
  return ButtonOf(box.ShowModal());
}

std::optional<std::u16string> ChooseFileModal(const user::FileDialogRequest& request,
                                              user::NoWindowBackend& backend) {
  if (std::optional<std::string> line = TakeLine()) {
    if (IsBlank(*line) || *line == "*CANCEL*") return std::nullopt;
    return korvane::text::Utf8ToUtf16(*line);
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
