// cadhost's main window in --gui: the view of model space, the command line's history and its
// input line. What the person types or clicks becomes lines for the session, one at a time.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/wx.h>
#undef _T

#include "view.h"

class AcApDocument;

namespace cadhost::gui {

class HostWindow : public wxFrame {
 public:
  HostWindow();

  DrawingView* view() const { return m_view; }
  wxTextCtrl* input() const { return m_input; }
  wxTextCtrl* history() const { return m_history; }

  // Text of the command line (UTF-8; "\n" starts a new line).
  void AppendOutput(std::string_view utf8);
  // The line being written (the prompt that waits), without its line end.
  const std::string& currentLine() const { return m_current; }

  // A line as if typed and entered: echoed after the prompt, queued for the session.
  void Submit(const std::string& line);
  std::deque<std::string>& lines() { return m_lines; }
  bool closed() const { return m_closed; }

  // Whether to save a drawing with changes before it is left (closed, or replaced in the view).
  enum class SaveAnswer { kYes, kNo, kCancel };
  SaveAnswer AskToSave(AcApDocument* doc);
  // Where a drawing is saved: its own file, or for a new drawing one the person picks (none
  // when the person cancels).
  std::optional<std::string> SavePathOf(AcApDocument* doc);
  // The close box asks this first: true when it took the close over (the window stays).
  void SetCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

  // The session waits for a line (or not): the view picks what the prompt asks for.
  void SetWaiting(bool waiting);
  // Draws the current drawing again when it changed (the view hears of changes; an idle
  // window does nothing).
  void ReloadScene(bool always = false);

 private:
  void OnEnter(wxCommandEvent&);
  void OnInputKey(wxKeyEvent&);
  void OnClose(wxCloseEvent&);
  void TypedInView(wxKeyEvent& event);
  void TypedInHistory(wxKeyEvent& event);
  void FocusInput();
  bool LocalCommand(const std::string& line);

  DrawingView* m_view;
  wxTextCtrl* m_history;
  wxTextCtrl* m_input;
  std::string m_current;
  std::deque<std::string> m_lines;
  std::vector<std::string> m_recall;  // lines entered, for the up and down keys
  size_t m_recallAt = 0;
  std::function<bool()> m_closeHandler;
  bool m_closed = false;
  bool m_waiting = false;
  const void* m_shownDb = nullptr;  // for the title
};

}  // namespace cadhost::gui
