// Nested event loops that end when a condition holds, and the toolkit's start and stop.
#include <wx/evtloop.h>
#include <wx/image.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "internal.h"

namespace wxui {
namespace {

struct Waiter {
  wxGUIEventLoop* loop;
  const std::function<bool()>* done;
};
std::vector<Waiter> g_waiters;

void LookAgain();

// Conditions can turn true without an event of ours (a test's timer, a line from a pipe): a
// tick looks again while any loop waits. It ticks fast once anything happened and ever more
// slowly while nothing does, so that a host left at its prompt wakes next to never.
constexpr int kFastTickMs = 40, kSlowTickMs = 640;
class Ticker : public wxTimer {
 public:
  void Notify() override {
    LookAgain();
    if (IsRunning() && GetInterval() < kSlowTickMs) Start(std::min(2 * GetInterval(), kSlowTickMs));
  }
  void Hurry() {
    if (IsRunning() && GetInterval() != kFastTickMs) Start(kFastTickMs);
  }
};
Ticker& TheTicker() {
  static Ticker ticker;
  return ticker;
}

bool g_started = false;

void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                 const wxString& msg) {
  std::fprintf(stderr, "wx: %s:%d: %s: %s %s\n", file.utf8_str().data(), line,
               func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

// The dialogs are laid out in pixels from dialog units, as dense as the platform draws them;
// GTK's theme pads entries, buttons and combo boxes to twice that height, so that their text
// is cut. A style sheet of the application takes the padding down. GTK's functions are looked
// up in the process (wx has loaded them) rather than compiled against, and without them the
// theme stays as it is.
void CompactTheme() {
  using NewProvider = void* (*)();
  using LoadData = int (*)(void*, const char*, long, void**);
  using DefaultScreen = void* (*)();
  using AddProvider = void (*)(void*, void*, unsigned);
  auto newProvider = reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
  auto loadData =
      reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
  auto defaultScreen =
      reinterpret_cast<DefaultScreen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  auto addProvider = reinterpret_cast<AddProvider>(
      dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
  if (!newProvider || !loadData || !defaultScreen || !addProvider || !defaultScreen()) return;
  static const char css[] =
      "entry { min-height: 0; padding: 0 3px; }\n"
      "button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
      "combobox button { padding: 0 2px; }\n"
      "combobox arrow { min-width: 10px; min-height: 10px; }\n"
      "checkbutton, radiobutton { padding: 0; }\n";
  void* provider = newProvider();
  if (loadData(provider, css, -1, nullptr))
    addProvider(defaultScreen(), provider, 600 /* the application's priority */);
}

}  // namespace

void RunLoopUntil(const std::function<bool()>& done) {
  while (!done()) {
    wxGUIEventLoop loop;
    g_waiters.push_back(Waiter{&loop, &done});
    if (TheTicker().IsRunning())
      TheTicker().Hurry();
    else
      TheTicker().Start(kFastTickMs);
    loop.Run();
    g_waiters.pop_back();
    if (g_waiters.empty()) TheTicker().Stop();
  }
}

namespace {
// Only the innermost loop can end: the outer ones look again when it has returned.
void LookAgain() {
  if (g_waiters.empty()) return;
  Waiter& w = g_waiters.back();
  if (w.loop->IsRunning() && (*w.done)()) w.loop->ScheduleExit();
}
}  // namespace

void Wake() {
  LookAgain();
  TheTicker().Hurry();
}

bool StartToolkit(int argc, char** argv, std::string& why) {
  if (g_started) return true;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    why = "no display to open windows on (DISPLAY is not set; try xvfb-run)";
    return false;
  }
  wxApp::SetInstance(new wxApp);
  int count = argc;
  if (!wxEntryStart(count, argv)) {
    why = "the window system cannot be started (is DISPLAY set properly?)";
    return false;
  }
  // Asserts of the toolkit are notes on standard error, never a dialog that waits for a person.
  wxSetAssertHandler(PrintAssert);
  wxInitAllImageHandlers();
  CompactTheme();
  g_started = true;
  return true;
}

bool ToolkitRunning() { return g_started; }

void StopToolkit() {
  if (!g_started) return;
  TheTicker().Stop();
  if (wxTheApp) wxTheApp->ProcessIdle();
  wxEntryCleanup();
  g_started = false;
}

}  // namespace wxui
