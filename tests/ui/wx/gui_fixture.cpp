// Helpers of the real-window tests.
#include "gui_fixture.h"

#include <wx/dcscreen.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

namespace guitest {
namespace {

// Counts the button and key releases the program received (modifier keys apart).
class InputCounter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP) {
      ++buttons;
    } else if (type == wxEVT_KEY_UP) {
      const int code = static_cast<wxKeyEvent&>(event).GetKeyCode();
      if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT && code != WXK_RAW_CONTROL)
        ++keys;
    }
    return Event_Skip;
  }
  long buttons = 0, keys = 0;
  long wantButtons = 0, wantKeys = 0;
};

// Kept for the life of the process: the toolkit holds it in its list of filters to the end.
InputCounter& Counter() {
  static InputCounter* counter = new InputCounter;
  return *counter;
}

}  // namespace

void ExpectInput(int buttonReleases, int keyReleases) {
  InputCounter& c = Counter();
  // What was sent before and never came (a release swallowed by a window that closed) is not
  // waited for again.
  c.wantButtons = c.buttons + buttonReleases;
  c.wantKeys = c.keys + keyReleases;
}

bool InputArrived() {
  const InputCounter& c = Counter();
  return c.buttons >= c.wantButtons && c.keys >= c.wantKeys;
}

bool WaitForInput(int milliseconds) { return WaitFor(InputArrived, milliseconds); }

bool Start() {
  static int state = 0;  // 0 not tried, 1 running, 2 no display
  if (state == 0) {
    setenv("CADHOST_WEB", "off", 1);  // cadhost --gui in these tests loads no web page either
    static char name[] = "test_ui_wx";
    static char* argv[] = {name, nullptr};
    std::string why;
    if (wxui::StartToolkit(1, argv, why)) {
      state = 1;
      wxEvtHandler::AddFilter(&Counter());
    } else {
      state = 2;
      std::cerr << "real-window tests skipped: " << why << std::endl;
    }
  }
  if (state == 1) wxui::Install(wxui::Options{.webView = true, .navigate = false});
  return state == 1;
}

// Waiting yields to the window system rather than running a loop of its own: a test that
// answers a modal dialog from inside it must not stand between the dialog and its loop.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

void Idle() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

void ClickAt(wxPoint screen, bool ctrl) {
  wxUIActionSimulator sim;
  ExpectInput(1, 0);
  sim.MouseMove(screen);
  if (ctrl) sim.KeyDown(WXK_CONTROL);
  sim.MouseClick();
  if (ctrl) sim.KeyUp(WXK_CONTROL);
  WaitForInput();
}

void Click(wxWindow* widget, bool ctrl) {
  const wxRect r = widget->GetScreenRect();
  ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2), ctrl);
}

void TypeText(const std::string& text) {
  wxUIActionSimulator sim;
  ExpectInput(0, int(text.size()));
  sim.Text(text.c_str());
  WaitForInput();
}

void PressKey(int keyCode) {
  wxUIActionSimulator sim;
  ExpectInput(0, 1);
  sim.Char(keyCode);
  WaitForInput();
}

wxWindow* Control(HWND dialog, int id) { return wxui::WidgetOf(GetDlgItem(dialog, id)); }

std::string ScreenshotDir() {
  const std::string dir = std::string(KORVANE_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

bool SaveScreenshot(wxWindow* window, const std::string& path) {
  window->Raise();
  window->Refresh();
  // Paints now; the screen is read on the same connection to the display, after the paint.
  window->Update();
  wxTheApp->Yield(true);
  const wxRect r = window->GetScreenRect();
  wxBitmap shot(r.width, r.height, 24);
  {
    wxScreenDC screen;
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  }
  return shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

}  // namespace guitest
