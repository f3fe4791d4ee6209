// The view answers the host's prompts with the mouse as CAD users expect: a window dragged left
// to right, a crossing dragged right to left, a click (a crossing pick box), the right button
// as Enter, a click for a point; and each answer selects what the same line typed selects.
#include <cstdio>

#include <aced.h>
#include <arx_host.h>
#include <scene.h>

#include "gui/gui.h"
#include "gui/host_window.h"
#include "gui_fixture.h"
#include "road_driver.h"
#include "session.h"

namespace {

const std::string kDrawing = std::string(KORVANE_TEST_DIR) + "/road.dxf";

// A command of the test: a selection, then a point; what it got goes to the command line.
void PickCommand() {
  ads_name ss;
  Adesk::Int32 n = 0;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    acedSSLength(ss, &n);
    acedSSFree(ss);
  }
  ads_point pt{};
  const int rc = acedGetPoint(nullptr, u"\nPoint: ", pt);
  acutPrintf(u"\nSELECTED %d POINT %d %g,%g\n", int(n), rc, pt[0], pt[1]);
}

// The first circle of the drawing, as the view shows it.
plot::Circle FirstCircle(const AcDbDatabase& db) {
  for (const plot::Item& item : plot::sceneOfModelSpace(db).items)
    if (auto* c = std::get_if<plot::Circle>(&item)) return *c;
  return {};
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return {};
  const size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(),
                     b == std::string::npos ? std::string::npos : b - a - from.size());
}

// Runs a session on the drawing with the pick command: `lines` from a script, else the window.
std::string RunSession(std::vector<std::string> lines, std::vector<guitest::Driver::Step>* steps,
                       std::string& failure) {
  acedRegCmds->addCommand(u"PICK_TEST", u"PICKTEST", u"PICKTEST", ACRX_CMD_MODAL, &PickCommand);
  std::string output;
  arxhost::setCommandLineWriter([&](std::string_view text) { output += text; });
  static char name[] = "cadhost";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<cadhost::LineReader> reader;
  if (steps) {
    auto windows = cadhost::gui::start(1, argv, nullptr);
    if (!windows) return windows.message();
    reader = std::move(windows).value();
  } else {
    reader = std::make_unique<cadhost::VectorLineReader>(std::move(lines));
  }
  {
    cadhost::Session session(*reader);
    if (!session.openDrawing(kDrawing)) return "cannot open " + kDrawing;
    std::unique_ptr<guitest::Driver> driver;
    if (steps) {
      cadhost::gui::HostWindow* window = cadhost::gui::mainWindow();
      driver = std::make_unique<guitest::Driver>(std::move(*steps), [window] {
        window->lines().push_back("*CANCEL*");
        window->lines().push_back("QUIT");
      });
      driver->Start();
    }
    session.run();
    if (driver && !driver->finished()) failure = driver->failure();
  }
  // A person's answers are echoed by the window (the session echoes only a script's).
  if (steps) output = cadhost::gui::mainWindow()->history()->GetValue().utf8_string();
  reader.reset();
  arxhost::setCommandLineWriter(nullptr);
  acedRegCmds->removeGroup(u"PICK_TEST");
  return output;
}

TEST(HostPicking, WindowCrossingClickAndPointWithTheMouse) {
  GUI_TEST_START();
  using cadhost::gui::DrawingView;
  std::vector<guitest::Driver::Step> steps;
  auto window = [] { return cadhost::gui::mainWindow(); };
  auto view = [&] { return window()->view(); };
  auto screen = [&](wxPoint client) { return view()->ClientToScreen(client); };
  auto circleBox = [&] {
    const plot::Circle c = FirstCircle(*acDocManager->curDocument()->database());
    const wxPoint centre = view()->PixelOf(c.center);
    const int r = int(c.radius * view()->pixelsPerUnit()) + 6;
    return wxRect(centre - wxPoint(r, r), wxSize(2 * r, 2 * r));
  };
  steps.push_back({"command prompt: the command line",
                   [&] { return window() && window()->IsShownOnScreen(); },
                   [&] { guitest::ClickWidget(window()->input()); }});
  steps.push_back({"PICKTEST", [&] { return wxWindow::FindFocus() == window()->input(); },
                   [&] {
                     guitest::Type("PICKTEST");
                     guitest::Enter();
                   }});
  auto selecting = [&] { return view()->pick() == DrawingView::Pick::kSelection; };
  // A click on the circle's left edge: the pick box.
  steps.push_back({"click", selecting, [&] {
                     const wxRect box = circleBox();
                     guitest::MouseClick(screen(wxPoint(box.x + 6, box.y + box.height / 2)));
                   }});
  // Left to right around the first circle: a window.
  steps.push_back({"window", selecting, [&] {
                     const wxRect box = circleBox();
                     guitest::MouseDrag(screen(box.GetTopLeft()), screen(box.GetBottomRight()));
                   }});
  // Right to left across the circle's middle: a crossing.
  steps.push_back({"crossing", selecting, [&] {
                     const wxRect box = circleBox();
                     guitest::MouseDrag(
                         screen(wxPoint(box.GetRight(), box.y + box.height / 2 - 2)),
                         screen(wxPoint(box.x + box.width / 2, box.y + box.height / 2 + 2)));
                   }});
  steps.push_back({"right button: Enter", selecting, [&] {
                     guitest::MouseClick(screen(circleBox().GetTopLeft()), wxMOUSE_BTN_RIGHT);
                   }});
  steps.push_back({"point", [&] { return view()->pick() == DrawingView::Pick::kPoint; },
                   [&] { guitest::MouseClick(screen(wxPoint(200, 150))); }});
  steps.push_back({"the command line", [&] { return view()->pick() == DrawingView::Pick::kNone; },
                   [&] { guitest::ClickWidget(window()->input()); }});
  steps.push_back({"QUIT", [&] { return wxWindow::FindFocus() == window()->input(); },
                   [&] {
                     guitest::Type("QUIT");
                     guitest::Enter();
                   }});
  std::string failure;
  const std::string gui = RunSession({}, &steps, failure);
  ASSERT_EQ(failure, "") << gui;

  // The lines the mouse made, in order, then the same lines typed: the same selection.
  std::vector<std::string> answers;
  std::string rest = gui.substr(gui.find("Select objects: "));
  for (size_t at; (at = rest.find("Select objects: ")) != std::string::npos;) {
    rest = rest.substr(at + 16);
    answers.push_back(rest.substr(0, rest.find('\n')));
  }
  ASSERT_EQ(answers.size(), 4u) << gui;
  EXPECT_EQ(answers[0].substr(0, 2), "C ");  // the click
  EXPECT_EQ(answers[1].substr(0, 2), "W ");
  EXPECT_EQ(answers[2].substr(0, 2), "C ");
  EXPECT_EQ(answers[3], "");
  const std::string point = Between(gui, "\nPoint: ", "\n");
  ASSERT_NE(point, "");
  const std::string result = Between(gui, "SELECTED ", "\n");
  EXPECT_NE(result.substr(0, 2), "0 ") << gui;

  std::vector<std::string> typed = {"PICKTEST"};
  typed.insert(typed.end(), answers.begin(), answers.end());
  typed.push_back(point);
  const std::string script = RunSession(typed, nullptr, failure);
  EXPECT_EQ(Between(script, "SELECTED ", "\n"), result) << script;
  // The click on the circle's edge picked the circle alone; the window took its text too.
  EXPECT_NE(gui.find(answers[0] + "\n1 found, 1 total"), std::string::npos) << gui;
  EXPECT_EQ(gui.find(answers[1] + "\n0 found"), std::string::npos) << gui;
}

}  // namespace
