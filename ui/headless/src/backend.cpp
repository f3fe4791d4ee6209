// The headless backend: modal loops and file dialogs answered from the queued script lines.
#include <iostream>

#include "headless.h"
#include "korvane_text.h"
#include "user_model.h"

namespace headless {
namespace {

class HeadlessBackend : public user::NoWindowBackend {
 public:
  void RunModalLoop(HWND dialog) override;
  std::optional<std::u16string> ChooseFile(const user::FileDialogRequest& request) override;
  ScriptSource source;

 private:
  std::optional<std::string> NextLine() {
    std::optional<std::string> line = source.next ? source.next() : std::nullopt;
    if (line && !line->empty() && line->back() == '\r') line->pop_back();
    return line;
  }
  void GiveBack(std::string line) {
    if (source.giveBack)
      source.giveBack(std::move(line));
    else
      Err() << "script line lost: " << line << std::endl;
  }
  void PressKey(HWND dialog, WPARAM key);
};

// Never destroyed: windows that die during the process's exit still tell the backend.
HeadlessBackend& Instance() {
  static HeadlessBackend* backend = new HeadlessBackend;
  return *backend;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Esc, as every prompt of the host takes it: "*CANCEL*" in any letter case, blanks around it.
bool IsCancel(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line = line.substr(start, line.find_last_not_of(" \t") - start + 1);
  const std::string_view cancel = "*CANCEL*";
  if (line.size() != cancel.size()) return false;
  for (size_t i = 0; i < line.size(); ++i)
    if ((line[i] >= 'a' && line[i] <= 'z' ? char(line[i] - 'a' + 'A') : line[i]) != cancel[i])
      return false;
  return true;
}

void HeadlessBackend::PressKey(HWND dialog, WPARAM key) {
  user::PressKey(dialog, key);
  user::PumpPostedMessages();
}

void HeadlessBackend::RunModalLoop(HWND dialog) {
  while (IsWindow(dialog) && !user::IsDialogEnded(dialog)) {
    user::PumpPostedMessages();
    if (!IsWindow(dialog) || user::IsDialogEnded(dialog)) break;
    std::optional<std::string> line = NextLine();
    if (!line) {
      CancelModal(dialog, "no answer queued");
      break;
    }
    if (IsBlank(*line)) {
      PressKey(dialog, VK_RETURN);
    } else if (IsCancel(*line)) {
      PressKey(dialog, VK_ESCAPE);
    } else if (IsDialogCommand(*line)) {
      ExecuteDialogCommand(*line, Out(), Err());
    } else {
      GiveBack(*line);
      CancelModal(dialog, "the next script line is not a dialog command");
      break;
    }
  }
}

std::optional<std::u16string> HeadlessBackend::ChooseFile(const user::FileDialogRequest& request) {
  std::optional<std::string> line = NextLine();
  if (!line) {
    Err() << "file dialog \"" << korvane::text::Utf16ToUtf8(request.title)
          << "\" cancelled: no answer queued" << std::endl;
    return std::nullopt;
  }
  if (IsBlank(*line) || IsCancel(*line)) return std::nullopt;
  return korvane::text::Utf8ToUtf16(*line);
}

const bool g_installed = (Install(), true);

}  // namespace

void SetScriptSource(ScriptSource source) { Instance().source = std::move(source); }

void SetScriptSource(std::function<std::optional<std::string>()> next) {
  SetScriptSource(ScriptSource{std::move(next), nullptr});
}

ScriptSource QueueSource(std::deque<std::string>& lines) {
  return ScriptSource{[&lines]() -> std::optional<std::string> {
                        if (lines.empty()) return std::nullopt;
                        std::string line = std::move(lines.front());
                        lines.pop_front();
                        return line;
                      },
                      [&lines](std::string line) { lines.push_front(std::move(line)); }};
}

void SetStreams(std::ostream& out, std::ostream& err) { Instance().SetStreams(out, err); }

user::NoWindowBackend& Backend() { return Instance(); }

void Install() { user::SetBackend(&Instance()); }

}  // namespace headless
