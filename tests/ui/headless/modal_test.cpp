// The headless backend's modal loops and file dialogs, answered from lines the host typed.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "commctrl.h"
#include "driver_dialog.h"
#include "headless.h"
#include "queued_lines.h"
#include "scripted_dialogs.h"
#include "user_model.h"
#include "user_templates.h"

namespace {

using ScriptedModal = ScriptedDialogs;

// The dialog takes its two lines and stops; the queue counts two consumed, which leaves "after"
// for whoever reads next.
TEST_F(ScriptedModal, DialogBoxTakesItsLines) {
  g_events.clear();
  lines = {"DLG CLICK 1008", "DLG CLICK 2", "after"};
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
  EXPECT_EQ(g_events, (std::vector<std::string>{"1008:0", "2:0"}));
  EXPECT_EQ(queue.consumed(), 2u);
}

TEST_F(ScriptedModal, ALineThatIsNotForTheDialogIsGivenBack) {
  lines = {"QUIT"};
  // The dialog cancels itself instead of taking QUIT, and QUIT stays queued for the host.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
  EXPECT_EQ(lines, std::deque<std::string>{"QUIT"});
  EXPECT_NE(err.str().find("cancelled: the next script line is not a dialog command"),
            std::string::npos);
}

TEST_F(ScriptedModal, AMalformedDialogCommandIsReportedAndTheDialogGoesOn) {
  g_events.clear();
  lines = {"DLG FROB 1", "DLG CLICK 2"};
  // A malformed DLG line is reported with the list of verbs but does not end the dialog; the next
  // line still closes it, and only that close reaches Proc.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
  EXPECT_EQ(err.str(),
            "DLG FROB 1: not a dialog command (DLG CLICK|SET|CHECK|COMBO|SELECT|KEY|CLOSE|ROWS|"
            "TEXT ...)\n");
  EXPECT_EQ(g_events, std::vector<std::string>{"2:0"});
}

TEST_F(ScriptedModal, FileDialogsTakeTheNextLine) {
  user::FileDialogRequest request;
  request.title = u"저장";
  // A path comes back as typed; an empty line and *CANCEL* cancel silently; with the queue empty,
  // the cancel is reported.
  lines = {"/tmp/철근.bar", "", "*CANCEL*"};
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request),
            std::optional<std::u16string>(u"/tmp/철근.bar"));
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
  EXPECT_EQ(err.str(), "file dialog \"저장\" cancelled: no answer queued\n");
}

// Esc is "*CANCEL*" in any letter case with blanks around it, as at the host's prompts; it is
// never taken for a path or handed on.
TEST_F(ScriptedModal, CancelInAnyCaseIsEsc) {
  user::FileDialogRequest request;
  request.title = u"열기";
  for (const char* cancel : {"*cancel*", " *Cancel* "}) {
    SCOPED_TRACE(cancel);
    // The first cancel goes to the file dialog and the second to the modal one, so only "after"
    // remains; err stays empty over both passes because it is never cleared.
    lines = {cancel, cancel, "after"};
    EXPECT_EQ(user::CurrentBackend().ChooseFile(request), std::nullopt);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kDialog, nullptr, Proc, 0), IDCANCEL);
    EXPECT_EQ(lines, std::deque<std::string>{"after"});
    EXPECT_EQ(err.str(), "");
  }
}

}  // namespace
