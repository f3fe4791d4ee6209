// Loading application modules: the protocol's order, and refusals with their reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "host_fixture.h"

#include "modules.h"
#include "run_cadhost.h"

using ModulesTest = CapturedHost;

// Loading runs DllMain attach and then message 1 (kInitAppMsg). The broadcasts deliver messages 3
// and 4 in call order. unloadAll sends message 2 before detaching and removes the module's
// registered commands.
TEST_F(ModulesTest, LoadsInformsAndUnloadsInProtocolOrder) {
  cadhost::Modules modules;
  auto loaded = modules.load(libFolder() + "/fixture_good.arx");
  ASSERT_TRUE(loaded) << loaded.message();
  EXPECT_EQ(output, "[fixture] DllMain attach with instance\n[fixture] message 1\n");
  EXPECT_NE(arxhost::findCommand(u"hello"), nullptr);
  // Clearing the output lets the next comparison see only what the broadcasts and unload print.
  output.clear();
  modules.broadcast(AcRx::kLoadDwgMsg);
  modules.broadcast(AcRx::kUnloadDwgMsg);
  modules.unloadAll();
  EXPECT_EQ(
      output,
      "[fixture] message 3\n[fixture] message 4\n[fixture] message 2\n[fixture] DllMain detach\n");
  EXPECT_EQ(arxhost::findCommand(u"hello"), nullptr);
  EXPECT_EQ(modules.count(), 0u);
}

// With a document already open, loading follows message 1 with message 3 for that document,
// without an explicit broadcast.
TEST_F(ModulesTest, AnOpenDrawingIsAnnouncedAfterLoading) {
  arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  cadhost::Modules modules;
  auto loaded = modules.load(libFolder() + "/fixture_good.arx");
  ASSERT_TRUE(loaded) << loaded.message();
  EXPECT_EQ(output,
            "[fixture] DllMain attach with instance\n[fixture] message 1\n[fixture] message 3\n");
}

// Each refusal must state its own reason and leave the count at 0. The final check requires that
// no fixture ever printed "must never run".
TEST_F(ModulesTest, RefusesWithAClearMessage) {
  std::string notAModule = ::testing::TempDir() + "/not_a_module.arx";
  std::ofstream(notAModule) << "plain text\n";
  struct Case {
    std::string path;
    std::string says;
  } cases[] = {
      {libFolder() + "/fixture_no_entry.arx", "does not export acrxEntryPoint"},
      {libFolder() + "/fixture_old_version.arx", "built for API version 20100"},
      {libFolder() + "/no_such_module.arx", "no such file"},
      {notAModule, "cannot load module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    cadhost::Modules modules;
    auto loaded = modules.load(c.path);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.message().find(c.says), std::string::npos) << loaded.message();
    EXPECT_EQ(modules.count(), 0u);
  }
  EXPECT_EQ(output.find("must never run"), std::string::npos);
}

// A module that refuses initialisation fails the load and is unloaded again: the only output is
// its detach line, and nothing stays counted.
TEST_F(ModulesTest, AModuleThatRefusesToStartIsUnloadedAgain) {
  cadhost::Modules modules;
  auto loaded = modules.load(libFolder() + "/fixture_refuses.arx");
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.message().find("refused to start"), std::string::npos) << loaded.message();
  EXPECT_EQ(output, "[refuses] DllMain detach\n");
  EXPECT_EQ(modules.count(), 0u);
}

// The same file by another path is the same module: it is neither loaded nor started again.
TEST_F(ModulesTest, ASecondLoadOfTheSameModuleLeavesItAsItIs) {
  // The second path goes through "..", so it differs as text but names the same file, and the load
  // reports kAlready.
  cadhost::Modules modules;
  auto first = modules.load(libFolder() + "/fixture_good.arx");
  ASSERT_TRUE(first) << first.message();
  EXPECT_EQ(first.value(), cadhost::Modules::Loaded::kNow);
  output.clear();
  auto second = modules.load(libFolder() + "/../lib/fixture_good.arx");
  ASSERT_TRUE(second) << second.message();
  EXPECT_EQ(second.value(), cadhost::Modules::Loaded::kAlready);
  EXPECT_EQ(output, "");  // no second DllMain, no second kInitAppMsg
  EXPECT_EQ(modules.count(), 1u);
}
