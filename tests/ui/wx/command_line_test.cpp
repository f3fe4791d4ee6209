// The command line of cadhost --gui as a person uses it: after a click in the view every key
// typed reaches the command line, also the first; typing over the history goes there too; Up
// recalls the last line first; a mistake shows in the window; the entry fits its font.
#include <unistd.h>

#include <filesystem>

#include "gui/gui.h"
#include "gui/host_window.h"
#include "gui_fixture.h"
#include "road_driver.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;
using cadhost::gui::HostWindow;

const std::string kDrawing = std::string(KORVANE_TEST_DIR) + "/road.dxf";

HostWindow* Window() { return cadhost::gui::mainWindow(); }
bool Focused(wxWindow* w) { return w && wxWindow::FindFocus() == w; }
wxString Typed() { return Window()->input()->GetValue(); }
bool HistoryHas(const std::string& text) {
  return Window()->history()->GetValue().utf8_string().find(text) != std::string::npos;
}

struct Outcome {
  int status = -1;
  std::string failure;  // the step that was never ready
  std::string history;
};

// cadhost --gui on the test drawing, driven by the steps.
Outcome RunWindow(std::vector<guitest::Driver::Step> steps) {
  static char name[] = "cadhost";
  static char* argv[] = {name, nullptr};
  Outcome outcome;
  auto windows = cadhost::gui::start(1, argv, nullptr);
  if (!windows) {
    outcome.failure = windows.message();
    return outcome;
  }
  std::unique_ptr<cadhost::LineReader> reader = std::move(windows).value();
  guitest::Driver driver(std::move(steps), [] {
    Window()->lines().push_back("*CANCEL*");
    Window()->lines().push_back("QUIT");
  });
  {
    cadhost::Session session(*reader);
    if (!session.openDrawing(kDrawing)) outcome.failure = "cannot open " + kDrawing;
    driver.Start();
    outcome.status = session.run();
  }
  if (!driver.finished()) outcome.failure = driver.failure();
  outcome.history = Window()->history()->GetValue().utf8_string();
  reader.reset();
  return outcome;
}

void ClickInView(wxPoint client = wxPoint(40, 40)) {
  guitest::MouseClick(Window()->view()->ClientToScreen(client));
}

// Enters a line typed after a click in the view; the steps wait for each key to have arrived.
void TypeAfterAClickInTheView(std::vector<guitest::Driver::Step>& steps, const std::string& line) {
  steps.push_back({"a click in the view", [] { return Window() && Window()->IsShownOnScreen(); },
                   [] { ClickInView(); }});
  steps.push_back(
      {"type " + line, [] { return Focused(Window()->view()); }, [line] { guitest::Type(line); }});
  steps.push_back({"all of " + line + " on the command line",
                   [line] { return Typed() == wxString::FromUTF8(line); },
                   [] { guitest::Enter(); }});
}

TEST(CommandLine, AClickInTheViewThenACommandTypedRunsThatCommand) {
  GUI_TEST_START();
  const fs::path saved =
      fs::temp_directory_path() / ("cadhost-typed-" + std::to_string(getpid()) + ".dxf");
  fs::remove(saved);
  std::vector<guitest::Driver::Step> steps;
  TypeAfterAClickInTheView(steps, "SAVEAS " + saved.string());
  steps.push_back(
      {"saved", [saved] { return fs::exists(saved); }, [] { ClickInView(wxPoint(80, 60)); }});
  steps.push_back(
      {"QUIT", [] { return Focused(Window()->view()); }, [] { guitest::Type("QUIT"); }});
  steps.push_back({"QUIT typed", [] { return Typed() == "QUIT"; }, [] { guitest::Enter(); }});
  const Outcome run = RunWindow(std::move(steps));
  EXPECT_EQ(run.failure, "") << run.history;
  EXPECT_EQ(run.status, 0) << run.history;
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_NE(run.history.find("SAVEAS " + saved.string() + "\n"), std::string::npos) << run.history;
  fs::remove(saved);
}

TEST(CommandLine, TypingOverTheHistoryGoesToTheCommandLine) {
  GUI_TEST_START();
  std::vector<guitest::Driver::Step> steps;
  steps.push_back({"a click in the history", [] { return Window() && Window()->IsShownOnScreen(); },
                   [] { guitest::ClickWidget(Window()->history()); }});
  steps.push_back(
      {"type", [] { return Focused(Window()->history()); }, [] { guitest::Type("Quit"); }});
  steps.push_back({"Quit on the command line",
                   [] { return Typed() == "Quit" && Focused(Window()->input()); },
                   [] { guitest::Enter(); }});
  const Outcome run = RunWindow(std::move(steps));
  EXPECT_EQ(run.failure, "") << run.history;
  EXPECT_EQ(run.status, 0);
}

// FOO is no command: its message shows in the window. ZOOM is the window's own command. Up
// then gives ZOOM, the last line, and FOO after it.
TEST(CommandLine, UpRecallsTheLastLineFirstAndMistakesShowInTheWindow) {
  GUI_TEST_START();
  std::vector<guitest::Driver::Step> steps;
  TypeAfterAClickInTheView(steps, "FOO");
  steps.push_back({"the message, then ZOOM", [] { return HistoryHas("Unknown command \"FOO\""); },
                   [] { guitest::Type("ZOOM"); }});
  steps.push_back({"ZOOM typed", [] { return Typed() == "ZOOM"; }, [] { guitest::Enter(); }});
  steps.push_back(
      {"Up", [] { return Typed().empty() && HistoryHas("ZOOM\n"); }, [] { guitest::Key(WXK_UP); }});
  steps.push_back({"Up again", [] { return Typed() == "ZOOM"; }, [] { guitest::Key(WXK_UP); }});
  steps.push_back({"FOO recalled, then QUIT", [] { return Typed() == "FOO"; },
                   [] {
                     Window()->input()->Clear();
                     guitest::Type("QUIT");
                   }});
  steps.push_back({"QUIT typed", [] { return Typed() == "QUIT"; }, [] { guitest::Enter(); }});
  const Outcome run = RunWindow(std::move(steps));
  EXPECT_EQ(run.failure, "") << run.history;
}

// The entry is as tall as its own font asks and leaves room above and below its text (at least
// 3 pixels each side besides a border of one).
TEST(CommandLine, TheEntryFitsItsFont) {
  GUI_TEST_START();
  std::vector<guitest::Driver::Step> steps;
  int height = 0, needed = 0;
  steps.push_back({"measured, then QUIT", [] { return Window() && Window()->IsShownOnScreen(); },
                   [&] {
                     height = Window()->input()->GetSize().y;
                     needed = Window()->input()->GetCharHeight() + 2 * (3 + 1);
                     Window()->lines().push_back("QUIT");
                     wxui::Wake();
                   }});
  const Outcome run = RunWindow(std::move(steps));
  EXPECT_EQ(run.failure, "");
  EXPECT_GT(needed, 0);
  EXPECT_GE(height, needed);
}

}  // namespace
