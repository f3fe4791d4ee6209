// The real cadhost with the real korvane.arx, as a person's script would drive them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "run_cadhost.h"

TEST(CadhostScript, LoadsTheModuleOpensTheDialogAndReadsItsLog) {
  auto run = runCadhost({"KORVANE", "DLG TEXT 1031", "QUIT"}, {"--load", "korvane.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("korvane.arx loaded.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("수행결과 메세지\n"), std::string::npos) << run.out;
}

// Reading the settings creates their key path in the file that --registry names; Esc closes
// the dialog, so the next dialog command finds none.
TEST(CadhostScript, EscClosesTheDialogAndTheSettingsKeyExists) {
  auto run = runCadhost({"KORVANE", "DLG TEXT 1031", "DLG KEY ESC", "DLG TEXT 1031", "QUIT"},
                        {"--load", libFolder() + "/korvane.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("수행결과 메세지\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("no dialog is open"), std::string::npos) << run.err;

  std::ifstream reg(lastRunFolder() + "/hkcu.reg", std::ios::binary);
  ASSERT_TRUE(reg) << "no registry file";
  std::stringstream text;
  text << reg.rdbuf();
  EXPECT_NE(text.str().find("[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane\\Settings]"),
            std::string::npos)
      << text.str();
}

// A registry file that cannot be read or written fails the run (exit status 1) with a message
// naming it, though the dialog still opens with its default settings.
TEST(CadhostScript, ARegistryFileThatFailsGivesStatusOne) {
  struct Case {
    const char* name;
    const char* contents;  // null: the path lies below a plain file and cannot be made
  } cases[] = {{"garbage.reg", "this is no registry export\n"}, {"script.scr/hkcu.reg", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ok = runCadhost({"QUIT"});  // makes the run folder
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string path = lastRunFolder() + "/" + c.name;
    if (c.contents) std::ofstream(path, std::ios::binary) << c.contents;
    auto run = runCadhost({"KORVANE", "DLG TEXT 1031", "DLG KEY ESC", "QUIT"},
                          {"--registry", path, "--load", libFolder() + "/korvane.arx"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("수행결과 메세지\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
}
