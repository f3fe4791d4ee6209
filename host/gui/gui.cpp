// cadhost --gui: the line reader that waits on the main window, and the wiring of the
// command line and the message stream.
#include "gui.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <set>
#include <streambuf>

#include <arx_host.h>
#include <wx_backend.h>

#include "changes.h"
#include "host_window.h"

namespace cadhost::gui {
namespace {

HostWindow* g_window = nullptr;

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A stream whose text goes to the command line.
class CommandLineBuffer : public std::streambuf {
 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) {
      const char ch = char(c);
      arxhost::writeCommandLine(std::string_view(&ch, 1));
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    arxhost::writeCommandLine(std::string_view(s, size_t(n)));
    return n;
  }
};

std::ostream& CommandLine() {
  static CommandLineBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

// Standard error as well as the window's history: a person at the window reads there what
// went wrong ("Unknown command"), a script's caller still finds it on standard error.
class HistoryTee : public std::streambuf {
 public:
  HistoryTee(std::streambuf* original, HostWindow* window)
      : m_original(original), m_window(window) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return c;
    const char ch = char(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    m_window->AppendOutput(std::string_view(s, size_t(n)));
    return m_original->sputn(s, n);
  }
  int sync() override { return m_original->pubsync(); }

 private:
  std::streambuf* m_original;
  HostWindow* m_window;
};

// The script's lines come first, then what the person enters.
class WindowLineReader final : public LineReader {
 public:
  WindowLineReader(HostWindow* window, std::unique_ptr<LineReader> script, bool ownsToolkit)
      : m_window(window),
        m_script(std::move(script)),
        m_ownsToolkit(ownsToolkit),
        m_errorTee(std::cerr.rdbuf(), window) {
    m_originalError = std::cerr.rdbuf(&m_errorTee);
    ReadAhead();
  }

  ~WindowLineReader() override {
    std::cerr.rdbuf(m_originalError);
    wxui::SetTopLevelAdopter(nullptr);
    arxhost::setCommandLineWriter(nullptr);
    wxui::Uninstall();
    g_window = nullptr;
    m_window->Destroy();
    if (m_ownsToolkit) wxui::StopToolkit();
  }

  std::optional<std::string> next() override {
    StartTracking();
    if (std::optional<std::string> line = poll()) return line;
    m_window->ReloadScene();
    m_window->SetWaiting(true);
    // A prompt answered meanwhile by a dialog's handler (outside any command) ends its line; the
    // prompt this wait belongs to is then shown again, as a CAD host does.
    const std::string prompt = m_window->currentLine();
    wxui::RunLoopUntil([this, &prompt] {
      if (!m_inserted.empty() || !m_window->lines().empty() || m_window->closed()) return true;
      if (!prompt.empty() && m_window->currentLine().empty()) {
        m_window->AppendOutput(prompt);
        m_window->SetWaiting(true);
      }
      return false;
    });
    m_window->SetWaiting(false);
    return poll();
  }

  // Without waiting; a closed window has nothing more to say.
  std::optional<std::string> poll() override {
    StartTracking();
    if (!m_inserted.empty()) {
      std::string line = std::move(m_inserted.front());
      m_inserted.pop_front();
      return count(std::move(line));
    }
    if (m_ahead) {
      std::string line = std::move(*m_ahead);
      ReadAhead();
      return count(std::move(line));
    }
    if (m_window->lines().empty()) return std::nullopt;
    std::string line = std::move(m_window->lines().front());
    m_window->lines().pop_front();
    return count(std::move(line));
  }

  std::string name() const override { return m_ahead ? m_script->name() : "<command line>"; }
  // A script runs as it would without windows; then a person types.
  bool interactive() const override { return !m_ahead; }

  // QUIT asks about every changed drawing, CLOSE and OPEN about the current one. A drawing to
  // be saved is saved by SAVEAS lines run before the command line again; one the person lets
  // go is not asked about again for that line.
  bool beforeLeavingDrawing(const std::string& command, const std::string& line) override {
    std::vector<AcApDocument*> docs = arxhost::documents();
    if (command != "QUIT") docs = {acDocManager->curDocument()};
    std::deque<std::string> saves;
    for (AcApDocument* doc : docs) {
      if (!doc || !m_changes->changed(doc) || m_letGo.count(doc)) continue;
      switch (m_window->AskToSave(doc)) {
        case HostWindow::SaveAnswer::kCancel:
          m_letGo.clear();
          return false;
        case HostWindow::SaveAnswer::kNo:
          m_letGo.insert(doc);
          break;
        case HostWindow::SaveAnswer::kYes: {
          const std::optional<std::string> path = m_window->SavePathOf(doc);
          if (!path) {
            m_letGo.clear();
            return false;
          }
          if (doc != acDocManager->curDocument()) saves.push_back("DOC " + DocNumber(doc));
          saves.push_back("SAVEAS " + *path);
          break;
        }
      }
    }
    if (saves.empty()) {
      m_letGo.clear();
      return true;
    }
    saves.push_back(line);
    m_inserted.insert(m_inserted.begin(), saves.begin(), saves.end());
    return false;
  }

  void commandDone(const std::string& command, bool failed) override {
    // What a drawing holds right after it was opened is what its file holds.
    if (!failed && (command == "SAVEAS" || command == "OPEN" || command == "NEW"))
      m_changes->markSaved(acDocManager->curDocument());
    // A failed save leaves its drawing changed: the command that wanted it saved first is not
    // run, and asks again when the person enters it again.
    if (failed && command == "SAVEAS") {
      m_inserted.clear();
      m_letGo.clear();
    }
  }

  // The close box: with changed drawings it is QUIT, which asks; a prompt waiting is cancelled.
  bool CloseAsks() {
    for (AcApDocument* doc : arxhost::documents())
      if (m_changes->changed(doc)) {
        if (!m_window->currentLine().empty() && !EndsWith(m_window->currentLine(), "Command: "))
          m_inserted.push_back("*CANCEL*");
        m_inserted.push_back("QUIT");
        wxui::Wake();
        return true;
      }
    return false;
  }

 private:
  // From the first line on, every drawing open then counts as unchanged.
  void StartTracking() {
    if (m_changes) return;
    m_changes = std::make_unique<ChangeTracker>();
  }

  static std::string DocNumber(AcApDocument* doc) {
    const std::vector<AcApDocument*> docs = arxhost::documents();
    return std::to_string(std::find(docs.begin(), docs.end(), doc) - docs.begin() + 1);
  }

  // The script's next line is read ahead, so that its end is known before the session asks.
  void ReadAhead() {
    m_ahead = m_script ? m_script->next() : std::nullopt;
    if (!m_ahead) m_script.reset();
  }

  std::optional<std::string> count(std::string line) {
    ++line_;
    return line;
  }

  HostWindow* m_window;
  std::unique_ptr<LineReader> m_script;
  std::optional<std::string> m_ahead;
  std::deque<std::string> m_inserted;  // lines the window runs before the script's and typed ones
  std::unique_ptr<ChangeTracker> m_changes;
  std::set<AcApDocument*> m_letGo;  // drawings not to be saved, for the line being asked about
  bool m_ownsToolkit;
  HistoryTee m_errorTee;
  std::streambuf* m_originalError = nullptr;
};

}  // namespace

Result<std::unique_ptr<LineReader>> start(int argc, char** argv,
                                          std::unique_ptr<LineReader> script) {
  // A program that runs the toolkit already (a test) keeps it; cadhost's is stopped with the
  // reader.
  const bool ownsToolkit = !wxui::ToolkitRunning();
  std::string why;
  if (!wxui::StartToolkit(argc, argv, why)) return Status::Error(why);
  wxui::Options options;
  // Tests and demonstrations on a machine without network set this: the web panel stays blank.
  if (const char* web = std::getenv("CADHOST_WEB"); web && std::string(web) == "off")
    options.navigate = false;
  wxui::Install(options);
  auto* window = new HostWindow;
  g_window = window;
  // The host's main frame window (the first top-level window that is not a dialog) is this one.
  wxui::SetTopLevelAdopter([window, adopted = false](HWND) mutable -> wxWindow* {
    if (adopted) return nullptr;
    adopted = true;
    return window;
  });
  arxhost::setCommandLineWriter([window](std::string_view text) {
    window->AppendOutput(text);
    std::cout << text << std::flush;
  });
  wxui::SetStreams(CommandLine(), std::cerr);
  auto reader = std::make_unique<WindowLineReader>(window, std::move(script), ownsToolkit);
  window->SetCloseHandler([raw = reader.get()] { return raw->CloseAsks(); });
  return std::unique_ptr<LineReader>(std::move(reader));
}

HostWindow* mainWindow() { return g_window; }

}  // namespace cadhost::gui
