// The host's command loop, in process and through the real binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <dbquery.h>

#include "driver_dialog.h"
#include "host_fixture.h"
#include "run_cadhost.h"
#include "session.h"

// In-process sessions whose console text the CapturedHost fixture collects in output.
class SessionTest : public CapturedHost {
 protected:
  // Builds a fresh reader and session for each call and returns the exit status of Session::run.
  int run(std::vector<std::string> lines) {
    cadhost::VectorLineReader reader(std::move(lines));
    cadhost::Session session(reader);
    return session.run();
  }
};

TEST_F(SessionTest, DocumentsOpenSwitchAndClose) {
  // The lines are executed one at a time rather than through run(), so the test can look at the
  // documents while the session is still alive; the lowercase "doc 1" shows that command names are
  // case-insensitive.
  cadhost::VectorLineReader reader({"NEW", "NEW", "doc 1"});
  cadhost::Session session(reader);
  while (auto line = reader.next()) ASSERT_TRUE(session.execute(*line));
  auto docs = arxhost::documents();
  ASSERT_EQ(docs.size(), 2u);
  // DOC counts from 1, so "doc 1" makes docs[0], the first drawing, current.
  EXPECT_EQ(acDocManager->curDocument(), docs[0]);
  EXPECT_EQ(std::u16string(docs[1]->fileName()), u"Drawing2.dxf");
  // CLOSE closes the current document, docs[0], and leaves docs[1] current.
  EXPECT_TRUE(session.execute("CLOSE"));
  EXPECT_EQ(acDocManager->curDocument(), docs[1]);
  EXPECT_EQ(session.exitStatus(), 0);
}

TEST_F(SessionTest, ModuleCommandAnswersAndCancel) {
  std::string module = libFolder() + "/fixture_good.arx";
  // "x" is refused and the prompt is repeated, and 3,4 is accepted; *CANCEL* stops the HeLLo
  // prompt; the last HELLO is still waiting for a point when the script ends.
  EXPECT_EQ(run({"NEW", "APPLOAD " + module, "hello", "x", "3,4", "HeLLo", "*CANCEL*", "HELLO"}),
            0);
  EXPECT_NE(output.find("\nWhere? x\nInvalid point.\n\nWhere? 3,4\n[fixture] hello at 3,4\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("[fixture] no point (-5002)\n[fixture] message"), std::string::npos)
      << output;
  // The end of the script while HELLO waits cancels it; the host then unloads the module.
  EXPECT_NE(output.find("\nWhere? \n*Cancel*\n[fixture] no point (-5002)\n"), std::string::npos)
      << output;
  EXPECT_NE(output.find("[fixture] message 4\n[fixture] message 2\n[fixture] DllMain detach\n"),
            std::string::npos)
      << output;
}

TEST_F(SessionTest, FailuresStopAScriptWithStatusOne) {
  struct Case {
    // failingLine is the line whose failure must end the script; because the reader's lineNumber()
    // stops there, the NEW after it was never read.
    std::vector<std::string> script;
    int failingLine;
  } cases[] = {
      {{"NEW", "NOSUCHCOMMAND", "NEW"}, 2},
      {{"OPEN /nonexistent/a.dxf", "NEW"}, 1},
      {{"NEW", "DOC 5", "NEW"}, 2},
      {{"NEW", "DOC x", "NEW"}, 2},
      {{"CLOSE", "NEW"}, 1},
      {{"APPLOAD /nonexistent.arx", "NEW"}, 1},
      {{"SAVEAS", "NEW"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.script));
    cadhost::VectorLineReader reader(c.script);
    cadhost::Session session(reader);
    EXPECT_EQ(session.run(), 1);
    EXPECT_EQ(reader.lineNumber(), c.failingLine);  // nothing after the failing line ran
  }
}

namespace {
// Lines typed by a person at a terminal.
class TypedLines : public cadhost::VectorLineReader {
 public:
  using VectorLineReader::VectorLineReader;
  // Reporting true makes the session go on past a failed line instead of stopping.
  bool interactive() const override { return true; }
};
}  // namespace

TEST_F(SessionTest, APersonAtATerminalGoesOnAfterAMistake) {
  TypedLines reader({"FROB", "NEW", "DOC 9", "NEW"});
  cadhost::Session session(reader);
  EXPECT_EQ(session.run(), 1);
  EXPECT_EQ(reader.lineNumber(), 4);
  EXPECT_NE(output.find("Command: "), std::string::npos);
}

TEST_F(SessionTest, UndoTakesBackAGroupInOneStep) {
  // The reader has no lines; every command below goes straight to execute().
  cadhost::VectorLineReader reader({});
  cadhost::Session session(reader);
  ASSERT_TRUE(session.execute("NEW"));
  ASSERT_TRUE(session.execute("APPLOAD " + libFolder() + "/fixture_good.arx"));
  // LINES is a fixture command that draws three entities: two inside a group and one after it,
  // which the UNDO comments below rely on.
  ASSERT_TRUE(session.execute("LINES"));
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(arxdb::selectAll(*db).size(), 3u);
  ASSERT_TRUE(session.execute("UNDO"));  // the line the command drew after the group
  EXPECT_EQ(arxdb::selectAll(*db).size(), 2u);
  ASSERT_TRUE(session.execute("undo"));  // the group, both lines at once
  EXPECT_EQ(arxdb::selectAll(*db).size(), 0u);
  // With nothing left to take back, UNDO only prints a notice; the exit status checked below stays
  // 0.
  ASSERT_TRUE(session.execute("UNDO"));
  EXPECT_NE(output.find("Nothing to undo."), std::string::npos);
  EXPECT_EQ(session.exitStatus(), 0);
}

TEST_F(SessionTest, DrawingsAreSavedAndOpenedAgain) {
  std::string file = ::testing::TempDir() + "/session_saved.dxf";
  // Removes a file left by an earlier run, so that SAVEAS is seen creating it.
  std::remove(file.c_str());
  cadhost::VectorLineReader reader({});
  cadhost::Session session(reader);
  ASSERT_TRUE(session.execute("NEW"));
  ASSERT_TRUE(session.execute("APPLOAD " + libFolder() + "/fixture_good.arx"));
  ASSERT_TRUE(session.execute("LINES"));
  ASSERT_TRUE(session.execute("SAVEAS " + file));
  // After SAVEAS, the document's title becomes the saved file's name.
  EXPECT_EQ(std::u16string(acDocManager->curDocument()->docTitle()), u"session_saved.dxf");
  std::string picture = ::testing::TempDir() + "/session_plot.svg";
  ASSERT_TRUE(session.execute("PLOT " + picture));
  std::ifstream svg(picture);
  std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  // A plot into a folder that does not exist makes execute return false.
  EXPECT_FALSE(session.execute("PLOT /nonexistent/folder/x.svg"));
  // Opening the saved file adds a second document and makes its database the working one, with the
  // three entities that were saved.
  ASSERT_TRUE(session.execute("OPEN " + file));
  EXPECT_EQ(arxhost::documents().size(), 2u);
  EXPECT_EQ(arxdb::selectAll(*acdbHostApplicationServices()->workingDatabase()).size(), 3u);
}

TEST(CadhostBinary, ExitStatusAndMessages) {
  // The "(2 open)" message in the script tests shows the binary has a drawing open before the
  // first line, so after NEW, DOC 2 exists. An empty line and *CANCEL* at the prompt are not
  // failures, and QUIT ends the run before NOSUCHCOMMAND is read.
  auto ok = runCadhost({"NEW", "", "*CANCEL*", "DOC 2", "QUIT", "NOSUCHCOMMAND"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  auto unknown = runCadhost({"FROB"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("Unknown command \"FROB\"."), std::string::npos) << unknown.err;
  // A drawing named as a bare argument is opened at start; a missing one ends the run with 1 and
  // its path in the message.
  auto missing = runCadhost({}, {"/nonexistent/drawing.dxf"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("/nonexistent/drawing.dxf"), std::string::npos) << missing.err;
  std::string garbage = ::testing::TempDir() + "/garbage.dxf";
  // A file that starts like a DXF section but has no valid group code makes OPEN fail, with a
  // message that starts with the file's name and a colon.
  std::ofstream(garbage) << "  0\nSECTION\nthis is no group code\n";
  auto bad_drawing = runCadhost({"NEW", "OPEN " + garbage, "NEW"});
  EXPECT_EQ(bad_drawing.status, 1);
  EXPECT_NE(bad_drawing.err.find("garbage.dxf:"), std::string::npos) << bad_drawing.err;
  auto gui = runCadhost({}, {"--gui"});
  EXPECT_EQ(gui.status, 1);
  // An unknown option prints the usage text and ends with status 1.
  auto bad = runCadhost({}, {"--nonsense"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("usage: cadhost"), std::string::npos);
}

TEST(CadhostBinary, MessageBoxesAndAlertsPrintTheirLines) {
  // BOX is a fixture command; the host prints a message box as one "[message] " line holding the
  // box's text.
  auto run = runCadhost({"BOX", "NEW"}, {"--load", "fixture_good.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[message] 상자 hello\n"), std::string::npos) << run.out;
}

TEST(CadhostBinary, LoadsModulesFromTheCommandLine) {
  // A module named without a folder is found beside the host when the working folder lacks it.
  auto run = runCadhost({"HELLO", "1,2"}, {"--load", "fixture_good.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[fixture] hello at 1,2"), std::string::npos) << run.out;
  // A module without the entry point is refused at load time, and the whole run ends with 1.
  auto refused = runCadhost({"NEW"}, {"--load", libFolder() + "/fixture_no_entry.arx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("does not export acrxEntryPoint"), std::string::npos) << refused.err;
}

namespace {
// Shared between ProbeProc and the test: how often the probe was asked and what it answers.
int g_keepFocusAsked = 0;
LRESULT g_keepFocusAnswer = 0;
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Counts each 0x7101 message and answers it with g_keepFocusAnswer; every other message gets the
  // default handling.
  if (msg == 0x7101) {
    ++g_keepFocusAsked;
    return g_keepFocusAnswer;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

TEST_F(SessionTest, BetweenCommandsTheWindowWithTheFocusIsAskedToKeepIt) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = u"KeepFocusProbe";
  RegisterClassW(&wc);
  cadhost::VectorLineReader reader({});
  cadhost::Session session(reader);
  // The frame is the probe's owner and is also where the focus ends up when the probe declines to
  // keep it.
  ASSERT_NE(acedGetAcadFrame(), nullptr);
  HWND frame = acedGetAcadFrame()->GetSafeHwnd();
  HWND probe = CreateWindowExW(0, u"KeepFocusProbe", u"probe", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                               frame, nullptr, nullptr, nullptr);
  ASSERT_NE(probe, nullptr);
  SetFocus(probe);
  // First step: the probe answers TRUE, so it is asked once and keeps the focus.
  g_keepFocusAsked = 0;
  g_keepFocusAnswer = TRUE;
  ASSERT_TRUE(session.execute("NEW"));
  EXPECT_EQ(g_keepFocusAsked, 1);
  EXPECT_EQ(GetFocus(), probe);
  // Second step: the probe answers FALSE, so it is asked again and the focus moves to the frame.
  g_keepFocusAnswer = FALSE;
  ASSERT_TRUE(session.execute("NEW"));
  EXPECT_EQ(g_keepFocusAsked, 2);
  EXPECT_EQ(GetFocus(), frame);
  ASSERT_TRUE(session.execute("NEW"));
  EXPECT_EQ(g_keepFocusAsked, 2);  // the frame has it: nobody to ask
  DestroyWindow(probe);
}

TEST_F(SessionTest, DialogCommandsWithoutADialogAreRefusedAndTheScriptGoesOn) {
  cadhost::VectorLineReader reader({});
  cadhost::Session session(reader);
  // A well-formed dialog command with no dialog open is refused without failing, so the exit
  // status stays 0; a bare DLG is malformed and sets it to 1.
  EXPECT_TRUE(session.execute("DLG TEXT 1031"));
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_FALSE(session.execute("DLG"));  // not a dialog command at all
  EXPECT_EQ(session.exitStatus(), 1);
}

namespace {
// Runs a modal dialog from the template and procedure in driver_dialog.h; while it is open, the
// dialog takes its input from the script's lines.
void ModalDialogCommand() { DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0); }
}  // namespace

// A modal dialog's lines are the script's lines: a malformed one is named by its line, and one
// the dialog hands back keeps its number when the host runs it.
TEST_F(SessionTest, LinesTakenByAModalDialogKeepTheirNumbers) {
  // MODAL is registered in its own group, so that removeGroup at the end takes it away before
  // other tests run.
  acedRegCmds->addCommand(u"SESSION_TEST", u"MODAL", u"MODAL", ACRX_CMD_MODAL, &ModalDialogCommand);
  g_events.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"NEW", "MODAL", "DLG CLICK 1008", "DLG FROB 1", "FROB"}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "lines:4: DLG FROB 1: not a dialog command (DLG CLICK|SET|CHECK|COMBO|SELECT|KEY|"
            "CLOSE|ROWS|TEXT ...)\n"
            "dialog \"Driver\" cancelled: the next script line is not a dialog command\n"
            "lines:5: Unknown command \"FROB\".\n");
  EXPECT_EQ(g_events.front(), "1008:0");
  acedRegCmds->removeGroup(u"SESSION_TEST");
}
