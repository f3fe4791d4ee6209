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

// Needs a fresh hive to hold HKEY_CURRENT_USER\software, as every user's hive does: the
// settings key is made below it. Enabled when the registry (or cadhost) provides it.
TEST(CadhostScript, DISABLED_EscClosesTheDialogAndTheSettingsKeyExists) {
  auto run = runCadhost({"KORVANE", "DLG TEXT 1031", "DLG KEY ESC", "DLG TEXT 1031", "QUIT"},
                        {"--load", libFolder() + "/korvane.arx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("수행결과 메세지\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("no dialog is open"), std::string::npos) << run.err;

  std::ifstream reg(lastRunFolder() + "/hkcu.reg", std::ios::binary);
  ASSERT_TRUE(reg) << "no registry file";
  std::stringstream text;
  text << reg.rdbuf();
  EXPECT_NE(text.str().find("[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane\\Settings]"), std::string::npos)
      << text.str();
}
