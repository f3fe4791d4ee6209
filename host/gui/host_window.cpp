// cadhost's main window: view, command history, input line with recall.
#include "host_window.h"

#include <algorithm>
#include <filesystem>

#include <arxHeaders.h>
#include <dbsymtb.h>
#include <korvane_text.h>
#include <wx_backend.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
// The generic dialog needs the declarations of msgdlg.h first.
#include <wx/generic/msgdlgg.h>

namespace cadhost::gui {
namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Pixels the command line's entry has beside its text height: a margin above and below.
constexpr int kEntryPadding = 10;

// The character a key press stands for, with Shift applied; 0 for keys that type none. GTK's
// key value is the character itself for Latin-1 and 0x01000000 + the code point for the rest.
char32_t CharacterOfKey(const wxKeyEvent& event) {
  const uint32_t value = event.GetRawKeyCode();
  if ((value >= 0x20 && value <= 0x7e) || (value >= 0xa0 && value <= 0xff)) return value;
  if ((value & 0xff000000u) == 0x01000000u) return value & 0x00ffffffu;
  return 0;
}

}  // namespace

HostWindow::HostWindow()
    : wxFrame(nullptr, wxID_ANY, "cadhost", wxDefaultPosition, wxSize(1280, 800)) {
  const wxFont font(wxFontInfo(10).FaceName("NanumGothicCoding"));
  m_view = new DrawingView(
      this, [this](const std::string& line) { Submit(line); },
      [this](wxKeyEvent& e) { TypedInView(e); });
  m_history = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 130),
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  m_input = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
  if (font.IsOk()) {
    m_history->SetFont(font);
    m_input->SetFont(font);
  }
  // As tall as its font needs with room above and below: the toolkit's own measure (made for
  // the default font, and without padding in some themes) lets the text touch the borders.
  const int textHeight = m_input->GetCharHeight();
  m_input->SetMinSize(wxSize(-1, std::max(m_input->GetBestSize().y, textHeight + kEntryPadding)));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_view, 1, wxEXPAND);
  sizer->Add(m_history, 0, wxEXPAND);
  sizer->Add(m_input, 0, wxEXPAND);
  SetSizer(sizer);
  CreateStatusBar();
  m_input->Bind(wxEVT_TEXT_ENTER, &HostWindow::OnEnter, this);
  m_input->Bind(wxEVT_KEY_DOWN, &HostWindow::OnInputKey, this);
  // The history is there to be read and copied from; what is typed there is a command.
  m_history->Bind(wxEVT_KEY_DOWN, &HostWindow::TypedInHistory, this);
  Bind(wxEVT_CLOSE_WINDOW, &HostWindow::OnClose, this);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    ReloadScene();
    e.Skip();
  });
}

void HostWindow::AppendOutput(std::string_view utf8) {
  if (utf8.empty()) return;
  m_history->AppendText(wxString::FromUTF8(utf8.data(), utf8.size()));
  const size_t nl = utf8.rfind('\n');
  if (nl == std::string_view::npos)
    m_current += utf8;
  else
    m_current = std::string(utf8.substr(nl + 1));
  if (m_waiting) SetWaiting(true);
}

// The host's own prompts name what they want: the selection prompt and the command prompt;
// any other prompt the session waits at takes a point (or typed text).
void HostWindow::SetWaiting(bool waiting) {
  m_waiting = waiting;
  DrawingView::Pick pick = DrawingView::Pick::kNone;
  if (waiting && EndsWith(m_current, "Select objects: "))
    pick = DrawingView::Pick::kSelection;
  else if (waiting && !m_current.empty() && !EndsWith(m_current, "Command: "))
    pick = DrawingView::Pick::kPoint;
  if (pick != m_view->pick()) m_view->SetPick(pick);
  m_view->SetBusy(!waiting);
}

void HostWindow::Submit(const std::string& line) {
  // Every line entered is recalled, also one the window runs itself (ZOOM).
  if (!line.empty()) {
    m_recall.push_back(line);
    m_recallAt = m_recall.size();
  }
  if ((m_current.empty() || EndsWith(m_current, "Command: ")) && LocalCommand(line)) return;
  AppendOutput(line + "\n");
  m_lines.push_back(line);
  wxui::Wake();
}

// Commands of the window itself, at the command prompt only: ZOOM (to the extents).
bool HostWindow::LocalCommand(const std::string& line) {
  const std::string word = Upper(line.substr(0, line.find(' ')));
  if (word != "ZOOM") return false;
  const std::string prompt = m_current;
  AppendOutput(line + "\n");
  AppendOutput(prompt);
  m_view->ZoomExtents();
  return true;
}

void HostWindow::OnEnter(wxCommandEvent&) {
  const std::string line = m_input->GetValue().utf8_string();
  m_input->Clear();
  Submit(line);
}

void HostWindow::OnInputKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
      if (m_recallAt > 0) m_input->ChangeValue(wxString::FromUTF8(m_recall[--m_recallAt]));
      m_input->SetInsertionPointEnd();
      return;
    case WXK_DOWN:
      if (m_recallAt + 1 < m_recall.size())
        m_input->ChangeValue(wxString::FromUTF8(m_recall[++m_recallAt]));
      else {
        m_recallAt = m_recall.size();
        m_input->Clear();
      }
      m_input->SetInsertionPointEnd();
      return;
    case WXK_ESCAPE:
      m_input->Clear();
      Submit("*CANCEL*");
      return;
  }
  event.Skip();
}

// Typing over the view or the history goes to the input line, as at a CAD host's command line.
// Shortcuts (copying from the history) stay where they are.
void HostWindow::TypedInView(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (event.ControlDown() || event.AltDown()) {
    event.Skip();
  } else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
    wxCommandEvent enter;
    OnEnter(enter);
  } else if (code == WXK_ESCAPE) {
    Submit("*CANCEL*");
  } else if (event.GetUnicodeKey() != WXK_NONE && event.GetUnicodeKey() >= 32) {
    FocusInput();
    m_input->WriteText(wxString(event.GetUnicodeKey()));
  } else {
    event.Skip();
  }
}

// A read-only history gets key presses but no characters; the character comes from the key.
void HostWindow::TypedInHistory(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const char32_t typed = CharacterOfKey(event);
  if (event.ControlDown() || event.AltDown()) {
    event.Skip();
  } else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE) {
    TypedInView(event);
  } else if (typed >= 32 && typed != 127) {
    FocusInput();
    m_input->WriteText(wxString(wxUniChar(typed)));
  } else {
    event.Skip();
  }
}

// The entry selects all of its text when it takes the focus from the keyboard's side; the next
// key would replace what was typed so far. The caret goes to the end instead.
void HostWindow::FocusInput() {
  if (wxWindow::FindFocus() != m_input) m_input->SetFocus();
  m_input->SetInsertionPointEnd();
}

// The close box ends the input: a waiting prompt is cancelled and the host shuts down; with
// changed drawings it asks first, as QUIT does.
void HostWindow::OnClose(wxCloseEvent& event) {
  if (event.CanVeto()) event.Veto();
  if (event.CanVeto() && m_closeHandler && m_closeHandler()) return;
  m_closed = true;
  wxui::Wake();
}

HostWindow::SaveAnswer HostWindow::AskToSave(AcApDocument* doc) {
  const std::string name = korvane::text::Utf16ToUtf8(doc->fileName());
  // A dialog of wx's own making, not the toolkit's: centred over this window with or without a
  // window manager, and a test can answer it like any other window.
  wxGenericMessageDialog ask(this, wxString::FromUTF8("Save changes to " + name + "?"), "cadhost",
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);

  switch (ask.ShowModal()) {
    case wxID_YES:
      return SaveAnswer::kYes;
    case wxID_NO:
      return SaveAnswer::kNo;
    default:
      return SaveAnswer::kCancel;
  }
}

std::optional<std::string> HostWindow::SavePathOf(AcApDocument* doc) {
  const std::string name = korvane::text::Utf16ToUtf8(doc->fileName());
  std::error_code error;
  if (std::filesystem::is_regular_file(name, error)) return name;
  wxFileDialog choose(this, "Save drawing as", wxString(), wxString::FromUTF8(name),
                      "DXF drawings (*.dxf)|*.dxf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (choose.ShowModal() != wxID_OK) return std::nullopt;
  return choose.GetPath().utf8_string();
}

void HostWindow::ReloadScene(bool always) {
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (db != m_shownDb || always)
    SetTitle(doc ? wxString::FromUTF8("cadhost - " + korvane::text::Utf16ToUtf8(doc->docTitle()))
                 : wxString("cadhost"));
  m_shownDb = db;
  m_view->ShowDrawing(db, always);
}

}  // namespace cadhost::gui
