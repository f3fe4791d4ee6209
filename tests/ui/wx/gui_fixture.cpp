// Helpers of the real-window tests.
#include "gui_fixture.h"

#include <wx/dcscreen.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

namespace guitest {

bool Start() {
  static int state = 0;  // 0 not tried, 1 running, 2 no display
  if (state == 0) {
    setenv("CADHOST_WEB", "off", 1);  // cadhost --gui in these tests loads no web page either
    static char name[] = "test_ui_wx";
    static char* argv[] = {name, nullptr};
    std::string why;
    if (wxui::StartToolkit(1, argv, why)) {
      state = 1;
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

void Settle(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  WaitFor([&] { return std::chrono::steady_clock::now() >= until; }, milliseconds + 10);
}

void ClickAt(wxPoint screen, bool ctrl) {
  wxUIActionSimulator sim;
  sim.MouseMove(screen);
  Settle(60);
  if (ctrl) sim.KeyDown(WXK_CONTROL);
  sim.MouseClick();
  if (ctrl) sim.KeyUp(WXK_CONTROL);
  Settle(100);
}

void Click(wxWindow* widget, bool ctrl) {
  const wxRect r = widget->GetScreenRect();
  ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2), ctrl);
}

void TypeText(const std::string& text) {
  wxUIActionSimulator sim;
  sim.Text(text.c_str());
  Settle(100);
}

void PressKey(int keyCode) {
  wxUIActionSimulator sim;
  sim.Char(keyCode);
  Settle(100);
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
  window->Update();
  Settle(300);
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
