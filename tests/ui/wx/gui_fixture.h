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
// Runs what is pending now and the idle work (windows destroyed are deleted then).
void Idle();

// Simulated input reaches the program some time after it was sent. Each sender below says
// how many button releases or key releases it expects; InputArrived() holds once they came.
void ExpectInput(int buttonReleases, int keyReleases);
bool InputArrived();
// Waits (running the event loop) until the input sent has arrived; false when it never did.
bool WaitForInput(int milliseconds = 5000);

// Simulated input at the centre of a widget (screen coordinates from the toolkit); each
// returns once the program received it.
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
