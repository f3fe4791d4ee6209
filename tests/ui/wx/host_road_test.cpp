// The whole road of one request in cadhost --gui, done with simulated mouse and keys: the main
// dialog, rows entered through the manual-entry dialog, the schedule placed by a click in the
// view, the drawing saved by typing at the command line; the saved drawing equals, entity by
// entity, the one the same request makes through a script without windows.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <korvane_registry.h>

#include "drawing_dump.h"
#include "gui/gui.h"
#include "gui/host_window.h"
#include "gui_fixture.h"
#include "road_driver.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;

const std::string kModule = std::string(KORVANE_BINARY_DIR) + "/lib/korvane.arx";
const std::string kDrawing = std::string(KORVANE_TEST_DIR) + "/road.dxf";

struct Row {
  const char* mark;
  const char* diameter;
  const char* length;
  const char* count;
};
const Row kRows[] = {{"A1", "D13", "3.5", "12"}, {"B2", "D22", "6", "4"}};

using guitest::ClickWidget;
using guitest::Enter;
using guitest::MouseClick;
using guitest::Type;

HWND Topmost() { return user::TopmostDialog(); }
std::u16string Caption(HWND h) {
  std::u16string text(256, u'\0');
  text.resize(std::max(GetWindowTextW(h, text.data(), 256), 0));
  return text;
}
bool DialogShown(const char16_t* captionStart) {
  HWND top = Topmost();
  wxWindow* w = wxui::WidgetOf(top);
  return top && w && w->IsShownOnScreen() && Caption(top).rfind(captionStart, 0) == 0;
}
wxWindow* Control(int id) { return guitest::Control(Topmost(), id); }

std::string RunHeadless(const std::string& script, const fs::path& dir) {
  const fs::path file = dir / "headless.scr";
  std::ofstream(file) << script;
  const std::string command = std::string(KORVANE_BINARY_DIR) + "/bin/cadhost --registry " + (dir / "headless.reg").string() +
                              " --script " + file.string() + " > " + (dir / "headless.log").string() + " 2>&1";
  return std::system(command.c_str()) == 0 ? std::string() : "headless cadhost failed: see " + (dir / "headless.log").string();
}

TEST(HostRoad, ARequestDoneWithTheMouseDrawsWhatTheScriptDraws) {
  GUI_TEST_START();
  wxui::Uninstall();
  const fs::path dir = fs::path(KORVANE_BINARY_DIR) / "tests" / "ui" / "wx" / "road";
  fs::create_directories(dir);
  for (const char* name : {"gui.dxf", "headless.dxf", "gui.reg", "headless.reg"}) fs::remove(dir / name);
  KorvaneSetRegistryFile((dir / "gui.reg").c_str());
  const std::string guiDxf = (dir / "gui.dxf").string(), headlessDxf = (dir / "headless.dxf").string();

  static char name[] = "cadhost";
  static char* argv[] = {name, nullptr};
  std::string error;
  auto script = std::make_unique<cadhost::VectorLineReader>(std::vector<std::string>{"KORVANE"}, "road");
  std::unique_ptr<cadhost::LineReader> reader = cadhost::gui::start(1, argv, std::move(script), error);
  ASSERT_TRUE(reader) << error;
  cadhost::gui::HostWindow* window = cadhost::gui::mainWindow();
  ASSERT_NE(window, nullptr);

  std::string picked;  // the point answer the click made
  std::vector<guitest::Driver::Step> steps;
  auto add = [&](std::string what, std::function<bool()> ready, std::function<void()> act) {
    steps.push_back({std::move(what), std::move(ready), std::move(act)});
  };
  const char16_t* kMain = u"철근 재료표 생성";
  for (const Row& row : kRows) {
    add("main dialog, then 객체 수동추가", [&] { return DialogShown(kMain); }, [] { ClickWidget(Control(1021)); });
    const std::pair<int, const char*> cells[] = {{1019, row.mark}, {1020, row.diameter}, {1021, row.length}, {1022, row.count}};
    for (auto [id, text] : cells) {
      add("manual entry dialog: click edit " + std::to_string(id), [&] { return DialogShown(u"철근 직접 추가"); },
          [id] { ClickWidget(Control(id)); });
      add("type into edit " + std::to_string(id), nullptr, [text] { Type(text); });
    }
    add("추 가", nullptr, [] { ClickWidget(Control(IDOK)); });
  }
  add("two rows listed, then 재료표 생성",
      [&] { return DialogShown(kMain) && SendMessageW(GetDlgItem(Topmost(), 1007), LVM_GETITEMCOUNT, 0, 0) == 2; },
      [] { ClickWidget(Control(1011)); });
  add("point prompt, then a click in the view", [&] { return window->view()->pick() == cadhost::gui::DrawingView::Pick::kPoint; },
      [&] {
        cadhost::gui::DrawingView* view = window->view();
        const wxSize size = view->GetClientSize();
        const wxPoint pixel(size.x * 3 / 4, size.y / 5);
        picked = cadhost::gui::DrawingView::FormatPoint(view->Snap(view->WorldOf(pixel)));
        MouseClick(view->ClientToScreen(pixel));
      });
  add("schedule drawn and the dialog closed: ZOOM", [&] { return Topmost() == nullptr; }, [&] { ClickWidget(window->input()); });
  add("type ZOOM", nullptr, [] { Type("ZOOM"); });
  add("Enter", nullptr, [] { Enter(); });
  add("screenshot, then SAVEAS", nullptr, [&] {
    guitest::SaveScreenshot(window, guitest::ScreenshotDir() + "/host-window.png");
    ClickWidget(window->input());
    Type("SAVEAS " + guiDxf);
    Enter();
  });
  add("saved, then QUIT", [&] { return fs::exists(guiDxf); }, [] {
    Type("QUIT");
    Enter();
  });
  guitest::Driver driver(std::move(steps), [&] { window->lines().push_back("QUIT"); });

  int status = -1;
  {
    cadhost::Session session(*reader);
    ASSERT_TRUE(session.openDrawing(kDrawing));
    ASSERT_TRUE(session.execute("APPLOAD " + kModule));
    driver.Start();
    status = session.run();
  }
  const std::string history = window->history()->GetValue().utf8_string();
  reader.reset();
  KorvaneSetRegistryFile(nullptr);
  ASSERT_TRUE(driver.finished()) << "stuck at: " << driver.failure() << "\n" << history;
  EXPECT_EQ(status, 0);
  EXPECT_NE(history.find(">> 입력할 포인터 선택 : " + picked), std::string::npos) << history;

  // The same request as a script, without windows.
  std::string lines = "OPEN " + kDrawing + "\nAPPLOAD " + kModule + "\nKORVANE\n";
  for (const Row& row : kRows)
    lines += std::string("DLG CLICK 1021\nDLG SET 1019 ") + row.mark + "\nDLG SET 1020 " + row.diameter + "\nDLG SET 1021 " +
             row.length + "\nDLG SET 1022 " + row.count + "\nDLG CLICK 1\n";
  lines += "DLG CLICK 1011\n" + picked + "\nSAVEAS " + headlessDxf + "\nQUIT\n";
  ASSERT_EQ(RunHeadless(lines, dir), "");

  std::string e1, e2;
  const std::vector<std::string> gui = guitest::DumpDrawing(guiDxf, e1), headless = guitest::DumpDrawing(headlessDxf, e2);
  ASSERT_TRUE(e1.empty() && e2.empty()) << e1 << e2;
  const std::vector<std::string> original = guitest::DumpDrawing(kDrawing, e1);
  EXPECT_GT(gui.size(), original.size() + 20);  // a schedule was drawn
  ASSERT_EQ(gui.size(), headless.size());
  for (size_t i = 0; i < gui.size(); ++i) EXPECT_EQ(gui[i], headless[i]) << "entity " << i;
}

}  // namespace
