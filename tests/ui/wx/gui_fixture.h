// Helpers of the real-window tests: the toolkit started once (or the test skipped without a
// display), waiting for the window system, simulated mouse and keys, screenshots.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/wx.h>
#undef _T

#include "user_model.h"
#include "wx_backend.h"

namespace guitest {

// Starts the toolkit and installs the wx backend (no web page loads); false without a display.
bool Start();

// Runs the event loop until done() holds or the time is up; returns done().
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);
// Lets the window system settle: pending events, paints, a short pause.
void Settle(int milliseconds = 150);

// Simulated input at the centre of a widget (screen coordinates from the toolkit).
void Click(wxWindow* widget, bool ctrl = false);
void ClickAt(wxPoint screen, bool ctrl = false);
void TypeText(const std::string& text);
void PressKey(int keyCode);

// The widget that mirrors a dialog's control.
wxWindow* Control(HWND dialog, int id);

// Saves what the screen shows of the window (frame included) as PNG; false when it cannot.
bool SaveScreenshot(wxWindow* window, const std::string& path);
// Where screenshots go: <build>/screenshots, made when missing.
std::string ScreenshotDir();

}  // namespace guitest

// Skips the test when there is no display (the message says so once).
#define GUI_TEST_START()                                                           \
  do {                                                                             \
    if (!guitest::Start()) GTEST_SKIP() << "no display: real-window test skipped"; \
  } while (0)
