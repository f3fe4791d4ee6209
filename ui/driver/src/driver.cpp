// The dialog driver: typed dialog commands acting on the topmost dialog as a person would.
#include <algorithm>
#include <vector>

#include "commctrl.h"
#include "dialog_driver.h"
#include "korvane_text.h"
#include "user_model.h"

namespace uidriver {
namespace {

// The input that SetDialogInput installs and CurrentDialogInput hands out. It is null until one is
// installed, and only the pointer is stored, so the caller keeps the object alive while it is
// installed.
DialogInput* g_input = nullptr;

std::string WindowText(HWND hwnd) {
  // The buffer is sized from the text length, GetWindowTextW is given one more unit for the
  // terminator, and the string is cut to the count actually copied.
  std::u16string text(GetWindowTextLengthW(hwnd), u'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), int(text.size()) + 1));
  return korvane::text::Utf16ToUtf8(text);
}

// Holds everything one command needs: the command, both streams and the dialog that was topmost
// when it started. Its members are references, so it lives only for one RunDialogCommand call.
struct Context {
  const DialogCommand& command;
  std::ostream& out;
  std::ostream& err;
  HWND dialog = nullptr;

  void Refuse(const std::string& why) const { err << command.line << ": " << why << std::endl; }
  // The control of that id in the dialog, if a person could use it (reading: see it).
  HWND Control(int id, bool reading) const {
    // The checks run in this order: missing, then hidden, then disabled. The disabled test is
    // skipped for reading, so ROWS and TEXT still read a disabled control.
    HWND control = GetDlgItem(dialog, id);
    if (!control)
      Refuse("no control " + std::to_string(id) + " in dialog \"" + WindowText(dialog) + "\"");
    else if (!IsWindowVisible(control))
      Refuse("control " + std::to_string(id) + " is hidden");
    else if (!reading && !IsWindowEnabled(control))
      Refuse("control " + std::to_string(id) + " is disabled");
    else
      return control;
    return nullptr;
  }
};

void Click(const Context& c, HWND control) {
  // Only the class name is tested, so any Button-class control takes the click.
  if (user::ClassName(control) != u"Button") return c.Refuse("not a button");
  user::ClickButton(control);
}

void SetText(const Context& c, HWND control, const std::string& text) {
  const DWORD style = GetWindowLongW(control, GWL_STYLE);
  if (user::ClassName(control) != u"Edit") return c.Refuse("not an edit");
  if (style & ES_READONLY) return c.Refuse("the edit is read-only");
  user::TypeText(control, korvane::text::Utf8ToUtf16(text));
}

void Check(const Context& c, HWND control, int state) {
  // A check box is told apart from a push button by its dialog code: DLGC_BUTTON must be set and
  // neither push-button flag may be.
  if (user::ClassName(control) != u"Button" ||
      !(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) ||
      (SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return c.Refuse("not a check box");
  if (state != 0 && state != 1) return c.Refuse("the state must be 0 or 1");
  // The box is clicked only when its state differs. CHECK 1 on a checked box does nothing, and
  // CHECK 0 on it clicks once.
  if (SendMessageW(control, BM_GETCHECK, 0, 0) != state) user::ClickButton(control);
}

void Combo(const Context& c, HWND control, int index) {
  if (user::ClassName(control) != u"ComboBox") return c.Refuse("not a combo box");
  // With 3 items, indexes 0 to 2 are chosen and 3 is refused.
  if (index < 0 || index >= SendMessageW(control, CB_GETCOUNT, 0, 0))
    return c.Refuse("no item " + std::to_string(index));
  user::ChooseComboItem(control, index);
}

// The rows become the selection; the focus goes to the last of them, as a ctrl-click would.
void Select(const Context& c, HWND control, const std::vector<int>& rows) {
  if (user::ClassName(control) != u"SysListView32") return c.Refuse("not a list");
  const int count = int(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
  // Every row is tested before any is selected, so one bad row refuses the whole command and
  // leaves the selection as it was.
  for (int row : rows)
    if (row < 0 || row >= count) return c.Refuse("no row " + std::to_string(row));
  user::SelectListRows(control, rows);
}

void Rows(const Context& c, HWND control) {
  if (user::ClassName(control) != u"SysListView32") return c.Refuse("not a list");
  HWND header = reinterpret_cast<HWND>(SendMessageW(control, LVM_GETHEADER, 0, 0));
  // At least one column is read, so a list whose header reports none still prints each row's first
  // text.
  const int columns = std::max<int>(1, int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)));
  const int count = int(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
  std::vector<WCHAR> buffer(4096);
  for (int row = 0; row < count; ++row) {
    std::string line;
    for (int col = 0; col < columns; ++col) {
      LVITEMW item{};
      item.iSubItem = col;
      item.pszText = buffer.data();
      item.cchTextMax = int(buffer.size());
      // The message's result is taken as the length of the text copied into the buffer, which
      // every cell reuses.
      int n = int(
          SendMessageW(control, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item)));
      // A TAB goes before every column but the first, so cells "a" and "b" print as "a", TAB, "b".
      if (col) line += '\t';
      line += korvane::text::Utf16ToUtf8(std::u16string_view(buffer.data(), n));
    }
    c.out << line << '\n';
  }
  c.out.flush();
}

void Text(const Context& c, HWND control) {
  std::string text = WindowText(control);
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
  // A break is added only when missing: "a\r\nb" prints as "a\nb\n", and empty text prints one
  // line break.
  if (shown.empty() || shown.back() != '\n') shown += '\n';
  c.out << shown << std::flush;
}

WPARAM VirtualKey(const std::string& name) {
  // Names must match exactly in upper case. A result of 0 stands for an unknown name, which Run
  // refuses.
  return name == "ESC" ? VK_ESCAPE : name == "ENTER" ? VK_RETURN : name == "TAB" ? VK_TAB : 0;
}

void Run(const Context& c) {
  using Verb = DialogCommand::Verb;
  const DialogCommand& command = c.command;
  // CLOSE and KEY act on the dialog itself, so they need no control id, only an enabled dialog.
  if (command.verb == Verb::kClose || command.verb == Verb::kKey) {
    if (!IsWindowEnabled(c.dialog)) return c.Refuse("the dialog is disabled");
    if (command.verb == Verb::kClose) return user::ClickCloseBox(c.dialog);
    const WPARAM key = VirtualKey(command.text);
    if (!key) return c.Refuse("unknown key");
    return user::PressKey(c.dialog, key);
  }
  const bool reading = command.verb == Verb::kRows || command.verb == Verb::kText;
  HWND control = c.Control(command.id, reading);
  if (!control) return;
  // This is the first number, or 0 when there is none, so CHECK with no numbers asks for state 0.
  const int number = command.numbers.empty() ? 0 : command.numbers.front();
  switch (command.verb) {
    case Verb::kClick:
      return Click(c, control);
    case Verb::kSet:
      return SetText(c, control, command.text);
    case Verb::kCheck:
      return Check(c, control, number);
    case Verb::kCombo:
      return Combo(c, control, number);
    case Verb::kSelect:
      return Select(c, control, command.numbers);
    case Verb::kRows:
      return Rows(c, control);
    default:
      return Text(c, control);
  }
}

}  // namespace

void RunDialogCommand(const DialogCommand& command, std::ostream& out, std::ostream& err) {
  Context c{command, out, err, user::TopmostDialog()};
  if (!c.dialog) {
    err << command.line << ": no dialog is open" << std::endl;
    return;
  }
  Run(c);
  // Messages are pumped after every command, refused or not, so whatever a click or key posted is
  // handled before the caller looks at the dialog again.
  user::PumpPostedMessages();
}

bool RunDialogAnswer(const DialogAnswer& answer, const std::function<void(unsigned key)>& pressKey,
                     std::ostream& out, std::ostream& err) {
  // True for every kind but kOther, even when the command was refused. A malformed answer prints
  // its error string without the line prefix.
  switch (answer.kind) {
    case DialogAnswer::Kind::kEnter:
      pressKey(VK_RETURN);
      break;
    case DialogAnswer::Kind::kCancel:
      pressKey(VK_ESCAPE);
      break;
    case DialogAnswer::Kind::kCommand:
      RunDialogCommand(answer.command, out, err);
      break;
    case DialogAnswer::Kind::kMalformed:
      err << answer.error << std::endl;
      break;
    case DialogAnswer::Kind::kOther:
      return false;
  }
  return true;
}

void SetDialogInput(DialogInput* input) { g_input = input; }

DialogInput* CurrentDialogInput() { return g_input; }

}  // namespace uidriver
