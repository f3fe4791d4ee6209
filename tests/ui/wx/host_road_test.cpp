// The whole road of a request in cadhost --gui, done with simulated mouse and keys, against
// the same request made by a script without windows: the saved drawings agree entity by entity.
// One road reads the sample beam's marks (selections dragged in the view), one enters rows
// through the manual-entry dialog; both place the schedule with a click.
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
using cadhost::gui::DrawingView;
using guitest::ClickWidget;
using guitest::Enter;
using guitest::MouseClick;
using guitest::Type;

// The plug-in is loaded from the build tree by both the windowed run and the headless script.
const std::string kModule = std::string(KORVANE_BINARY_DIR) + "/lib/korvane.arx";
// The main dialog's caption. DialogShown matches it as a prefix, not as the whole caption.
const char16_t kMain[] = u"철근 재료표 생성";

HWND Topmost() { return user::TopmostDialog(); }
std::u16string Caption(HWND h) {
  std::u16string text(256, u'\0');
  // Reads at most 255 characters. A negative return is clamped to 0, so resize never gets a
  // wrapped huge size.
  text.resize(std::max(GetWindowTextW(h, text.data(), 256), 0));
  return text;
}
// The dialog counts as shown only when the model has a topmost dialog, it has a mirroring widget,
// that widget is on screen, and the caption starts with `captionStart`.
bool DialogShown(const char16_t* captionStart) {
  HWND top = Topmost();
  wxWindow* w = wxui::WidgetOf(top);
  return top && w && w->IsShownOnScreen() && Caption(top).rfind(captionStart, 0) == 0;
}
// Ids are looked up in whatever dialog is topmost at call time. So 1021 is the manual-add button
// while the main dialog is on top, and an edit while the manual-entry dialog is.
wxWindow* Control(int id) { return guitest::Control(Topmost(), id); }
cadhost::gui::HostWindow* Window() { return cadhost::gui::mainWindow(); }
DrawingView* View() { return Window()->view(); }
bool Focused(wxWindow* w) { return w && wxWindow::FindFocus() == w; }
wxString ValueOf(wxWindow* w) {
  auto* edit = dynamic_cast<wxTextCtrl*>(w);
  return edit ? edit->GetValue() : wxString();
}
// Counts the rows of list 1007 in the topmost dialog.
size_t Rows() { return size_t(SendMessageW(GetDlgItem(Topmost(), 1007), LVM_GETITEMCOUNT, 0, 0)); }

// The answers a person gave after each occurrence of the prompt, as the window echoed them.
std::vector<std::string> AnswersAfter(const std::string& history, const std::string& prompt) {
  // Each answer runs from the end of the prompt to the next newline, or to the end of the history
  // when none follows. For example, "Select objects: C 1,2 3,4\n" gives "C 1,2 3,4".
  std::vector<std::string> answers;
  for (size_t at = history.find(prompt); at != std::string::npos;
       at = history.find(prompt, at + 1)) {
    const size_t from = at + prompt.size();
    answers.push_back(history.substr(from, history.find('\n', from) - from));
  }
  return answers;
}

class HostRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_TEST_START();
    dir = fs::path(KORVANE_BINARY_DIR) / "tests" / "ui" / "wx" / "road" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Each test gets its own directory, wiped first. Otherwise fs::exists(guiDxf) in the save step
    // could see a file left by an earlier run and send QUIT too soon.
    fs::remove_all(dir);
    fs::create_directories(dir);
    guiDxf = (dir / "gui.dxf").string();
    headlessDxf = (dir / "headless.dxf").string();
  }

  // cadhost --gui on the drawing with the plug-in loaded; KORVANE comes from a script line, the
  // rest from the steps. Returns the command line's history.
  std::string RunGui(const std::string& drawing, std::vector<guitest::Driver::Step> steps) {
    // The windowed run and the headless process use separate registry files (gui.reg,
    // headless.reg), so settings saved by one cannot steer the other.
    KorvaneSetRegistryFile((dir / "gui.reg").c_str());
    static char name[] = "cadhost";
    static char* argv[] = {name, nullptr};
    auto script =
        std::make_unique<cadhost::VectorLineReader>(std::vector<std::string>{"KORVANE"}, "road");
    auto windows = cadhost::gui::start(1, argv, std::move(script));
    EXPECT_TRUE(windows) << windows.message();
    if (!windows) return {};
    std::unique_ptr<cadhost::LineReader> reader = std::move(windows).value();
    // The driver's callback queues *CANCEL* and then QUIT on the window's input lines.
    guitest::Driver driver(std::move(steps), [] {
      Window()->lines().push_back("*CANCEL*"), Window()->lines().push_back("QUIT");
    });
    {
      // The session is scoped so it ends before the history is read and the reader is released.
      cadhost::Session session(*reader);
      EXPECT_TRUE(session.openDrawing(drawing));
      // The plug-in is loaded before the driver starts, so the scripted KORVANE line finds its
      // command when run() begins.
      EXPECT_TRUE(session.execute("APPLOAD " + kModule));
      driver.Start();
      status = session.run();
    }
    const std::string history = Window()->history()->GetValue().utf8_string();
    reader.reset();
    KorvaneSetRegistryFile(nullptr);
    // When the driver did not finish, the message names the step it was waiting at, followed by
    // the whole history.
    EXPECT_TRUE(driver.finished()) << "stuck at: " << driver.failure() << "\n" << history;
    return history;
  }

  // The same request through a script, without windows.
  void RunHeadless(const std::string& drawing, const std::string& lines) {
    const fs::path file = dir / "headless.scr";
    // Each piece of `lines` must end with a newline, because SAVEAS is appended directly after it.
    std::ofstream(file) << "OPEN " << drawing << "\nAPPLOAD " << kModule << "\nKORVANE\n"
                        << lines << "SAVEAS " << headlessDxf << "\nQUIT\n";
    const std::string command = std::string(KORVANE_BINARY_DIR) + "/bin/cadhost --registry " +
                                (dir / "headless.reg").string() + " --script " + file.string() +
                                " > " + (dir / "headless.log").string() + " 2>&1";
    // A failed ASSERT here returns only from RunHeadless. The test then goes on to
    // ExpectSameDrawings, which reports that headless.dxf cannot be read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "headless.log").string();
  }

  // All three files must read cleanly. The windowed drawing must have more than 20 entities beyond
  // the original (for example, 100 originally means at least 121), and it must match the headless
  // drawing line for line, with the failing index reported.
  void ExpectSameDrawings(const std::string& drawing) {
    std::string e1, e2, e3;
    const std::vector<std::string> gui = guitest::DumpDrawing(guiDxf, e1),
                                   headless = guitest::DumpDrawing(headlessDxf, e2);
    const std::vector<std::string> original = guitest::DumpDrawing(drawing, e3);
    ASSERT_TRUE(e1.empty() && e2.empty() && e3.empty()) << e1 << e2 << e3;
    EXPECT_GT(gui.size(), original.size() + 20);  // a schedule was drawn
    ASSERT_EQ(gui.size(), headless.size());
    for (size_t i = 0; i < gui.size(); ++i) EXPECT_EQ(gui[i], headless[i]) << "entity " << i;
  }

  // Steps shared by the roads: the schedule button, a click for its corner, ZOOM, a
  // screenshot, SAVEAS and QUIT typed at the command line.
  void AddScheduleSteps(std::vector<guitest::Driver::Step>& steps, size_t rows,
                        std::string screenshot) {
    // Waits until the main dialog lists exactly `rows` rows, optionally photographs it, and then
    // clicks 1011.
    steps.push_back({"rows listed, then 재료표 생성",
                     [rows] { return DialogShown(kMain) && Rows() == rows; },
                     [screenshot] {
                       if (!screenshot.empty())
                         guitest::SaveScreenshot(wxui::WidgetOf(Topmost()),
                                                 guitest::ScreenshotDir() + "/main-dialog.png");
                       ClickWidget(Control(1011));
                     }});
    steps.push_back({"point prompt, then a click in the view",
                     [] { return View()->pick() == DrawingView::Pick::kPoint; },
                     [this] {
                       const wxSize size = View()->GetClientSize();
                       // Client pixel at 7/8 of the width and 1/8 of the height; an 800x600 view
                       // gives (700,75). `picked` is derived from that same pixel through WorldOf
                       // and Snap, then reused as the headless script's point, so both runs place
                       // the schedule at the same world point.
                       const wxPoint pixel(size.x * 7 / 8, size.y / 8);
                       picked = DrawingView::FormatPoint(View()->Snap(View()->WorldOf(pixel)));
                       MouseClick(View()->ClientToScreen(pixel));
                     }});
    // No topmost dialog means the plug-in's dialog has closed after drawing.
    steps.push_back({"schedule drawn, dialog closed: the command line",
                     [] { return Topmost() == nullptr; }, [] { ClickWidget(Window()->input()); }});
    steps.push_back({"ZOOM", [] { return Focused(Window()->input()); },
                     [] {
                       Type("ZOOM");
                       Enter();
                     }});
    // Waits until the history echoes "ZOOM\n", so the view is zoomed before its Snapshot is saved.
    steps.push_back({"screenshot, then SAVEAS",
                     [] { return Window()->history()->GetValue().Contains("ZOOM\n"); },
                     [this, screenshot] {
                       if (!screenshot.empty())
                         View()->Snapshot().SaveFile(
                             wxString::FromUTF8(guitest::ScreenshotDir() + "/" + screenshot),
                             wxBITMAP_TYPE_PNG);
                       ClickWidget(Window()->input());
                       Type("SAVEAS " + guiDxf);
                       Enter();
                     }});
    // QUIT is typed only after the saved file exists.
    steps.push_back({"saved, then QUIT", [this] { return fs::exists(guiDxf); },
                     [] {
                       Type("QUIT");
                       Enter();
                     }});
  }

  fs::path dir;
  // `picked` is filled by the point step at run time and read by the test afterwards.
  std::string guiDxf, headlessDxf, picked;
  // Stays -1 unless session.run() returned. The tests expect 0.
  int status = -1;
};

// Button 1008 and 1033 read the marks of what a crossing dragged over the whole view selects.
TEST_F(HostRoad, MarksReadFromADraggedSelectionAndAScheduleByAClick) {
  const std::string drawing = std::string(KORVANE_SOURCE_DIR) + "/samples/beam-g1.dxf";
  ASSERT_TRUE(fs::exists(drawing));
  std::vector<guitest::Driver::Step> steps;
  steps.push_back({"main dialog: the scale edit", [] { return DialogShown(kMain); },
                   [] { ClickWidget(Control(1015)); }});
  steps.push_back({"scale 50", [] { return Focused(Control(1015)); },
                   [] {
                     // Ctrl+A selects the edit's text, so "50" replaces it rather than being
                     // appended.
                     guitest::Key('a', wxMOD_CONTROL);
                     Type("50");
                   }});
  // Each button yields two "Select objects: " answers: the crossing, then an empty Enter from the
  // right button. That makes four in all, with the drags at indices 0 and 2.
  for (int button : {1008, 1033}) {
    steps.push_back({"button " + std::to_string(button),
                     [] { return DialogShown(kMain) && ValueOf(Control(1015)) == "50"; },
                     [button] { ClickWidget(Control(button)); }});
    steps.push_back({"crossing over the whole view",
                     [] { return View()->pick() == DrawingView::Pick::kSelection; },
                     [] {
                       const wxSize size = View()->GetClientSize();
                       // Dragged from the bottom-right to the top-left, 3 pixels inside the edges.
                       // Right to left makes it a crossing.
                       guitest::MouseDrag(View()->ClientToScreen(wxPoint(size.x - 3, size.y - 3)),
                                          View()->ClientToScreen(wxPoint(3, 3)));
                     }});
    steps.push_back(
        {"right button: Enter",
         [] { return Window()->currentLine().find("Select objects: ") == 0; },
         [] { MouseClick(View()->ClientToScreen(wxPoint(10, 10)), wxMOUSE_BTN_RIGHT); }});
  }
  // Nine rows are expected after both reads.
  AddScheduleSteps(steps, 9, "host-window.png");
  const std::string history = RunGui(drawing, std::move(steps));
  EXPECT_EQ(status, 0);
  const std::vector<std::string> selections = AnswersAfter(history, "Select objects: ");
  ASSERT_EQ(selections.size(), 4u) << history;
  EXPECT_EQ(selections[0].substr(0, 2), "C ");
  // The point answer echoed by the window must be the one computed from the clicked pixel.
  EXPECT_NE(history.find(">> 입력할 포인터 선택 : " + picked), std::string::npos) << history;

  // Replays the same request. Each echoed crossing answer is followed by an empty line for the
  // Enter the right button gave.
  RunHeadless(drawing, "DLG SET 1015 50\nDLG CLICK 1008\n" + selections[0] +
                           "\n\nDLG CLICK 1033\n" + selections[2] + "\n\nDLG CLICK 1011\n" +
                           picked + "\n");
  ExpectSameDrawings(drawing);
}

struct Row {
  const char* mark;
  const char* diameter;
  const char* length;
  const char* count;
};
const Row kRows[] = {{"A1", "D13", "3.5", "12"}, {"B2", "D22", "6", "4"}};

// Rows typed into the modal manual-entry dialog (104), one click of 객체 수동추가 each.
TEST_F(HostRoad, RowsTypedIntoAModalDialogAndAScheduleByAClick) {
  const std::string drawing = std::string(KORVANE_TEST_DIR) + "/road.dxf";
  std::vector<guitest::Driver::Step> steps;
  for (const Row& row : kRows) {
    // Button 1021 opens the manual-entry dialog. Inside that dialog, 1019 to 1022 are the edits.
    steps.push_back({"main dialog, then 객체 수동추가", [] { return DialogShown(kMain); },
                     [] { ClickWidget(Control(1021)); }});
    const std::pair<int, const char*> cells[] = {
        {1019, row.mark}, {1020, row.diameter}, {1021, row.length}, {1022, row.count}};
    // Chains the edits. The first waits only for the dialog; 1020 waits until 1019 shows "A1", and
    // so on.
    int previous = 0;
    const char* previousText = "";
    for (auto [id, text] : cells) {
      // Each edit is clicked once the one before shows what was typed into it.
      steps.push_back({"manual entry: edit " + std::to_string(id),
                       [previous, previousText] {
                         return DialogShown(u"철근 직접 추가") &&
                                (!previous || ValueOf(Control(previous)) == previousText);
                       },
                       [id] { ClickWidget(Control(id)); }});
      previous = id;
      previousText = text;
      steps.push_back({"type into edit " + std::to_string(id),
                       [id] { return Focused(Control(id)); }, [text] { Type(text); }});
    }
    // Both the last and the first edit must show the row before OK is clicked.
    steps.push_back({"typed, then 추 가",
                     [row] {
                       return ValueOf(Control(1022)) == row.count &&
                              ValueOf(Control(1019)) == row.mark;
                     },
                     [] { ClickWidget(Control(IDOK)); }});
  }
  // An empty name means no screenshots are taken.
  AddScheduleSteps(steps, 2, "");
  const std::string history = RunGui(drawing, std::move(steps));
  EXPECT_EQ(status, 0);
  EXPECT_NE(history.find(">> 입력할 포인터 선택 : " + picked), std::string::npos) << history;

  std::string lines;
  // DLG CLICK 1 is the OK button, since IDOK is 1.
  for (const Row& row : kRows)
    lines += std::string("DLG CLICK 1021\nDLG SET 1019 ") + row.mark + "\nDLG SET 1020 " +
             row.diameter + "\nDLG SET 1021 " + row.length + "\nDLG SET 1022 " + row.count +
             "\nDLG CLICK 1\n";
  RunHeadless(drawing, lines + "DLG CLICK 1011\n" + picked + "\n");
  ExpectSameDrawings(drawing);
}

}  // namespace
