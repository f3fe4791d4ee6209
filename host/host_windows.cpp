// The session's windows: the main frame, the message pump, the keep-focus question and the
// dialog commands, over the USER model. The headless backend's lines go to the command line.
#include <iostream>
#include <streambuf>

#include <afxwin.h>
#include <arx_host.h>
#include <headless.h>
#include <user_model.h>

#include "host_services.h"

namespace cadhost {
namespace {

// askKeepFocus sends this message number. An answer of 0 makes the host take the focus back.
constexpr UINT kKeepFocusMessage = 0x7101;  // WM_ACAD_KEEPFOCUS
constexpr const char16_t* kFrameClass = u"CadhostFrame";

// This is the only frame. It is set by createMainFrame and cleared by destroyMainFrame. While it
// is null, both of those return at once and askKeepFocus does nothing.
CWnd* g_frame = nullptr;

// A stream whose text goes to the command line as it is written.
class CommandLineBuffer : public std::streambuf {
 protected:
  // The buffer never gets a put area, so every write comes here or to xsputn and reaches the
  // command line at once instead of waiting for a flush.
  int overflow(int c) override {
    if (c != traits_type::eof()) {
      char ch = static_cast<char>(c);
      arxhost::writeCommandLine(std::string_view(&ch, 1));
    }
    return c;
  }
  // A block write is passed on in one call, so it is not split into single characters.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    arxhost::writeCommandLine(std::string_view(s, static_cast<size_t>(n)));
    return n;
  }
};

std::ostream& commandLine() {
  // These statics are built on first use and live to the end of the program, so the headless
  // backend can keep the stream after destroyMainFrame.
  static CommandLineBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void createMainFrame() {
  if (g_frame) return;
  // While the frame exists, the headless backend's normal output goes to the command line.
  // destroyMainFrame sets it back to standard output.
  headless::SetStreams(commandLine(), std::cerr);
  // The class is registered once per process, even if the frame is created and destroyed several
  // times.
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = kFrameClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  HWND hwnd = CreateWindowExW(0, kFrameClass, u"cadhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              1280, 800, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) {
    std::cerr << "cadhost: the main frame window cannot be made\n";
    return;
  }
  g_frame = new CWnd;
  g_frame->Attach(hwnd);
  arxhost::setMainFrame(g_frame);
}

void destroyMainFrame() {
  if (!g_frame) return;
  arxhost::setMainFrame(nullptr);
  // The handle is taken back before the wrapper is deleted, then destroyed only if it is still a
  // window.
  HWND hwnd = g_frame->Detach();
  delete g_frame;
  g_frame = nullptr;
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  headless::SetStreams(std::cout, std::cerr);
}

void pumpMessages() { user::PumpPostedMessages(); }

void askKeepFocus() {
  if (!g_frame) return;
  HWND frame = g_frame->GetSafeHwnd();
  HWND top = GetFocus();
  while (top && GetParent(top) && GetParent(top) != frame) top = GetParent(top);
  if (!top || top == frame) return;
  // Any nonzero answer keeps the focus where it is.
  if (SendMessageW(top, kKeepFocusMessage, 0, 0) == 0) SetFocus(frame);
}

void runDialogCommand(const uidriver::DialogCommand& command) {
  uidriver::RunDialogCommand(command, commandLine(), std::cerr);
}

}  // namespace cadhost
