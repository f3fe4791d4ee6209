// The headless driver: dialog commands acting on the topmost dialog as a person would.
#include <charconv>
#include <vector>

#include "commctrl.h"
#include "headless.h"
#include "korvane_text.h"
#include "user_model.h"

namespace headless {
namespace {

// Only ASCII letters are raised; other bytes, such as UTF-8, pass through unchanged.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// Splits off the next word; rest keeps what follows its single separating space.
std::string_view NextWord(std::string_view& rest) {
  // Leading spaces are skipped, and just one space after the word is taken. From "SET 12  x" the
  // words are "SET" and "12", leaving " x". A rest of only spaces gives an empty word and an empty
  // rest.
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = rest.find(' ', start);
  std::string_view word =
      rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

std::optional<int> ParseInt(std::string_view word) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be read: "12a", "+5", an empty word and a value outside int all give
  // nothing, while "-3" gives -3.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string WindowText(HWND hwnd) {
  std::u16string text(GetWindowTextLengthW(hwnd), u'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), int(text.size()) + 1));
  return korvane::text::Utf16ToUtf8(text);
}

// Holds one command being run: the verb already upper-cased, the line as a view of the caller's
// text (so it must not outlive ExecuteDialogCommand), and the dialog topmost at its start.
struct Command {
  std::string verb;
  std::string_view line;
  std::ostream& out;
  std::ostream& err;
  HWND dialog = nullptr;

  // Returns true because a refused command was still well formed; false is kept for a malformed
  // line and an unknown key.
  bool Refuse(const std::string& why) const {
    err << line << ": " << why << std::endl;
    return true;
  }
  // The control of that id in the dialog, if a person could use it (reading: see it).
  HWND Control(int id, bool reading) const {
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

bool Click(const Command& c, HWND control) {
  if (user::ClassName(control) != u"Button") return c.Refuse("not a button");
  user::ClickButton(control);
  return true;
}

bool SetText(const Command& c, HWND control, std::string_view text) {
  const DWORD style = GetWindowLongW(control, GWL_STYLE);
  if (user::ClassName(control) != u"Edit") return c.Refuse("not an edit");
  if (style & ES_READONLY) return c.Refuse("the edit is read-only");
  user::TypeText(control, korvane::text::Utf8ToUtf16(text));
  return true;
}

bool Check(const Command& c, HWND control, int state) {
  // A check box is told apart from a push button by its dialog code: DLGC_BUTTON set, neither
  // push-button flag set.
  if (user::ClassName(control) != u"Button" ||
      !(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) ||
      (SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return c.Refuse("not a check box");
  if (state != 0 && state != 1) return c.Refuse("the state must be 0 or 1");
  // The box is clicked only when its state differs, so CHECK 1 on a checked box does nothing.
  if (SendMessageW(control, BM_GETCHECK, 0, 0) != state) user::ClickButton(control);
  return true;
}

bool Combo(const Command& c, HWND control, int index) {
  if (user::ClassName(control) != u"ComboBox") return c.Refuse("not a combo box");
  if (index < 0 || index >= SendMessageW(control, CB_GETCOUNT, 0, 0))
    return c.Refuse("no item " + std::to_string(index));
  user::ChooseComboItem(control, index);
  return true;
}

// The rows become the selection; the focus goes to the last of them, as a ctrl-click would.
bool Select(const Command& c, HWND control, const std::vector<int>& rows) {
  if (user::ClassName(control) != u"SysListView32") return c.Refuse("not a list");
  const int count = int(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
  // All rows are tested first, so one bad row leaves the selection unchanged.
  for (int row : rows)
    if (row < 0 || row >= count) return c.Refuse("no row " + std::to_string(row));
  user::SelectListRows(control, rows);
  return true;
}

bool Rows(const Command& c, HWND control) {
  if (user::ClassName(control) != u"SysListView32") return c.Refuse("not a list");
  HWND header = reinterpret_cast<HWND>(SendMessageW(control, LVM_GETHEADER, 0, 0));
  // At least one column is read, so a header reporting none still prints each row's first text.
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
      // The result is the count copied into the shared buffer and serves as the cell's length.
      // Cells after the first are preceded by a TAB.
      int n = int(
          SendMessageW(control, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item)));
      if (col) line += '\t';
      line += korvane::text::Utf16ToUtf8(std::u16string_view(buffer.data(), n));
    }
    c.out << line << '\n';
  }
  c.out.flush();
  return true;
}

bool Text(const Command& c, HWND control) {
  std::string text = WindowText(control);
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
  if (shown.empty() || shown.back() != '\n') shown += '\n';
  c.out << shown << std::flush;
  return true;
}

bool Key(const Command& c, std::string_view name) {
  // The name matches in any case, so "esc" and "Esc" both press Escape. Any other name, or an
  // empty one, gives a note and false.
  const std::string key = Upper(name);
  WPARAM vk = key == "ESC" ? VK_ESCAPE : key == "ENTER" ? VK_RETURN : key == "TAB" ? VK_TAB : 0;
  if (!vk) {
    c.err << c.line << ": unknown key" << std::endl;
    return false;
  }
  user::PressKey(c.dialog, vk);
  return true;
}

bool Malformed(std::string_view line, std::ostream& err) {
  err << line << ": not a dialog command (DLG CLICK|SET|CHECK|COMBO|SELECT|KEY|CLOSE|ROWS|TEXT ...)"
      << std::endl;
  return false;
}

bool Run(Command& c, std::string_view rest) {
  if (c.verb == "CLOSE") {
    if (!IsWindowEnabled(c.dialog)) return c.Refuse("the dialog is disabled");
    user::ClickCloseBox(c.dialog);
    return true;
  }
  if (c.verb == "KEY") {
    // The word is taken before the dialog is tested. A disabled dialog is refused first; otherwise
    // "DLG KEY" alone gives an empty name, reported as an unknown key.
    std::string_view key = NextWord(rest);
    if (!IsWindowEnabled(c.dialog)) return c.Refuse("the dialog is disabled");
    return Key(c, key);
  }
  // The id is parsed before the verb is checked, so an unknown verb is malformed whether or not a
  // number follows it.
  std::optional<int> id = ParseInt(NextWord(rest));
  if (!id) return Malformed(c.line, c.err);
  const bool reading = c.verb == "ROWS" || c.verb == "TEXT";
  if (!reading && c.verb != "CLICK" && c.verb != "SET" && c.verb != "CHECK" && c.verb != "COMBO" &&
      c.verb != "SELECT")
    return Malformed(c.line, c.err);
  std::vector<int> numbers;
  if (c.verb == "CHECK" || c.verb == "COMBO" || c.verb == "SELECT") {
    // Every remaining word must be a number; CHECK and COMBO need exactly one, while SELECT takes
    // any count, zero included. Other verbs leave the rest unparsed: CLICK ignores it and SET
    // takes it as its text.
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
      std::optional<int> n = ParseInt(word);
      if (!n) return Malformed(c.line, c.err);
      numbers.push_back(*n);
    }
    if (c.verb != "SELECT" && numbers.size() != 1) return Malformed(c.line, c.err);
  }
  HWND control = c.Control(*id, reading);
  // A missing, hidden or disabled control has already been refused with a note. The line was well
  // formed, so the result is true.
  if (!control) return true;
  if (c.verb == "CLICK") return Click(c, control);
  // The text is everything after the single space following the id, with its own leading spaces
  // kept. "DLG SET 12" sets an empty text.
  if (c.verb == "SET") return SetText(c, control, rest);
  if (c.verb == "CHECK") return Check(c, control, numbers[0]);
  if (c.verb == "COMBO") return Combo(c, control, numbers[0]);
  if (c.verb == "SELECT") return Select(c, control, numbers);
  if (c.verb == "ROWS") return Rows(c, control);
  return Text(c, control);
}

}  // namespace

bool IsDialogCommand(std::string_view line) {
  std::string_view rest = line;
  return Upper(NextWord(rest)) == "DLG";
}

bool ExecuteDialogCommand(std::string_view line, std::ostream& out, std::ostream& err) {
  // One trailing "\r" of a CRLF line is cut before parsing.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  if (Upper(NextWord(rest)) != "DLG") return Malformed(line, err);
  Command c{Upper(NextWord(rest)), line, out, err};
  if (c.verb.empty()) return Malformed(line, err);
  c.dialog = user::TopmostDialog();
  // No open dialog still counts as well formed: a note, then true.
  if (!c.dialog) {
    err << line << ": no dialog is open" << std::endl;
    return true;
  }
  bool ok = Run(c, rest);
  // Messages are pumped even after a malformed or refused command, so posted messages are handled
  // before this returns.
  user::PumpPostedMessages();
  return ok;
}

}  // namespace headless
