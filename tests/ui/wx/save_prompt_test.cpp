// Nothing is lost without asking in cadhost --gui: QUIT, CLOSE, OPEN and the close box ask
// whether to save a drawing changed since it was opened or saved (yes, no, cancel), in a box
// centred over the window; an unchanged drawing is left without a word, and a script without
// windows is never asked.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <aced.h>
#include <arx_host.h>
#include <dbdatabase.h>
#include <dbents.h>
#include <dbsymtb.h>

#include "drawing_dump.h"
#include "gui/gui.h"
#include "gui/host_window.h"
#include "gui_fixture.h"
#include "road_driver.h"
#include "session.h"

// The generic message box needs the declarations of wx.h first.
#include <wx/generic/msgdlgg.h>

namespace {

namespace fs = std::filesystem;
using cadhost::gui::HostWindow;

HostWindow* Window() { return cadhost::gui::mainWindow(); }

// A command of the test that changes the drawing: one line in model space.
void AddLineCommand() {
  AcDbDatabase* db = acDocManager->curDocument()->database();
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0));
  if (ms->appendAcDbEntity(line) == Acad::eOk) line->close();
  ms->close();
}

wxGenericMessageDialog* Question() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* box = dynamic_cast<wxGenericMessageDialog*>(w); box && box->IsShownOnScreen())
      return box;
  return nullptr;
}

bool AtCommandPrompt() {
  const std::string& line = Window()->currentLine();
  return !Question() && line.size() >= 9 && line.compare(line.size() - 9, 9, "Command: ") == 0;
}

class SavePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_TEST_START();
    acedRegCmds->addCommand(u"SAVE_PROMPT_TEST", u"ADDLINE", u"ADDLINE", ACRX_CMD_MODAL,
                            &AddLineCommand);
    dir = fs::temp_directory_path() / ("cadhost-save-prompt-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    drawing = (dir / "road.dxf").string();
    fs::copy_file(std::string(KORVANE_TEST_DIR) + "/road.dxf", drawing);
    original = Dump(drawing);
    ASSERT_FALSE(original.empty());
  }
  void TearDown() override {
    acedRegCmds->removeGroup(u"SAVE_PROMPT_TEST");
    fs::remove_all(dir);
  }

  static std::vector<std::string> Dump(const std::string& path) {
    std::string error;
    std::vector<std::string> entities = guitest::DumpDrawing(path, error);
    EXPECT_EQ(error, "");
    return entities;
  }

  // cadhost --gui on the copy of the drawing, driven by the steps; the exit status.
  int Run(std::vector<guitest::Driver::Step> steps) {
    static char name[] = "cadhost";
    static char* argv[] = {name, nullptr};
    auto windows = cadhost::gui::start(1, argv, nullptr);
    EXPECT_TRUE(windows) << windows.message();
    if (!windows) return -1;
    std::unique_ptr<cadhost::LineReader> reader = std::move(windows).value();
    // A test that is stuck lets everything go, so that it ends.
    guitest::Driver driver(std::move(steps), [] {
      if (wxGenericMessageDialog* box = Question()) box->EndModal(wxID_NO);
      Window()->lines().push_back("*CANCEL*");
      Window()->lines().push_back("QUIT");
    });
    int status = -1;
    {
      cadhost::Session session(*reader);
      EXPECT_TRUE(session.openDrawing(drawing));
      driver.Start();
      status = session.run();
    }
    history = Window()->history()->GetValue().utf8_string();
    reader.reset();
    EXPECT_TRUE(driver.finished()) << "stuck at: " << driver.failure() << "\n" << history;
    return status;
  }

  static guitest::Driver::Step Enter(std::string what, std::string line) {
    return {what, AtCommandPrompt, [line] { Window()->Submit(line); }};
  }
  static guitest::Driver::Step Answer(int button) {
    return {"the question, then button " + std::to_string(button), [] { return Question(); },
            [button] { guitest::ClickWidget(Question()->FindWindow(button)); }};
  }

  fs::path dir;
  std::string drawing, history;
  std::vector<std::string> original;
};

TEST_F(SavePrompt, QuitAfterAChangeAsksAndYesSavesTheDrawing) {
  wxRect box, frame;
  const int status = Run({Enter("change", "ADDLINE"),
                          Enter("quit", "QUIT"),
                          {"the question, centred; yes", [] { return Question(); },
                           [&] {
                             box = Question()->GetScreenRect();
                             frame = Window()->GetScreenRect();
                             guitest::ClickWidget(Question()->FindWindow(wxID_YES));
                           }}});
  EXPECT_EQ(status, 0) << history;
  EXPECT_EQ(Dump(drawing).size(), original.size() + 1);
  // Over the middle of the window, whether or not a window manager places it.
  const wxPoint middle = frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2);
  const wxPoint boxMiddle = box.GetPosition() + wxPoint(box.width / 2, box.height / 2);
  EXPECT_LE(std::abs(boxMiddle.x - middle.x), 30) << boxMiddle.x << " " << middle.x;
  EXPECT_LE(std::abs(boxMiddle.y - middle.y), 30) << boxMiddle.y << " " << middle.y;
}

TEST_F(SavePrompt, CancelKeepsTheSessionAndNoLeavesTheFileAsItWas) {
  const int status = Run({Enter("change", "ADDLINE"), Enter("quit", "QUIT"), Answer(wxID_CANCEL),
                          Enter("quit again", "QUIT"), Answer(wxID_NO)});
  EXPECT_EQ(status, 0) << history;
  EXPECT_EQ(Dump(drawing), original);
}

TEST_F(SavePrompt, TheCloseBoxAsksToo) {
  const int status = Run({Enter("change", "ADDLINE"),
                          {"the close box", AtCommandPrompt, [] { Window()->Close(); }},
                          Answer(wxID_YES)});
  EXPECT_EQ(status, 0) << history;
  EXPECT_EQ(Dump(drawing).size(), original.size() + 1);
}

// CLOSE and OPEN ask about the drawing they leave; after a save nothing is asked.
TEST_F(SavePrompt, CloseAndOpenAskAboutTheCurrentDrawing) {
  const std::string other = (dir / "other.dxf").string();
  fs::copy_file(drawing, other);
  const int status =
      Run({Enter("change", "ADDLINE"), Enter("open another", "OPEN " + other), Answer(wxID_YES),
           Enter("change it", "ADDLINE"), Enter("close it", "CLOSE"), Answer(wxID_NO),
           Enter("saved: quit without a question", "QUIT")});
  EXPECT_EQ(status, 0) << history;
  EXPECT_EQ(Dump(drawing).size(), original.size() + 1);
  EXPECT_EQ(Dump(other), original);
  EXPECT_EQ(arxhost::documents().size(), 0u);
}

TEST_F(SavePrompt, AnUnchangedDrawingIsLeftWithoutAQuestion) {
  bool asked = false;
  const int status = Run({Enter("quit", "QUIT")});
  asked = history.find("Save changes") != std::string::npos;
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(asked);
  EXPECT_EQ(Dump(drawing), original);
}

// Without windows a script runs to its end: nobody is there to answer.
TEST_F(SavePrompt, AScriptWithoutWindowsIsNotAsked) {
  cadhost::VectorLineReader lines({"ADDLINE", "QUIT"});
  int status = -1;
  {
    cadhost::Session session(lines);
    ASSERT_TRUE(session.openDrawing(drawing));
    status = session.run();
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Dump(drawing), original);
}

}  // namespace
