// The system registry, the dynamic linker and the command stack.
#include "host_fixture.h"

namespace {
int g_runs = 0;
// This starts at -1 so a command that never ran can be told apart from one that saw no locks.
int g_locksSeen = -1;
void CountingCommand() {
  ++g_runs;
  // The count is taken while the command runs, when the host holds the document lock.
  g_locksSeen = arxhost::lockCount(acDocManager->curDocument());
}
void OtherCommand() {}
// This removes its own group while it is running.
void RemovesItsOwnGroup() { acedRegCmds->removeGroup(u"SELF"); }
}  // namespace

using Commands = HostTest;

TEST_F(Commands, RegistryHoldsLinkerAndCommandStack) {
  ASSERT_NE(acrxDynamicLinker, nullptr);
  ASSERT_NE(acedRegCmds, nullptr);
  EXPECT_EQ(acrxSysRegistry()->at(u"NoSuchKey"), nullptr);
  EXPECT_TRUE(AcRxResourceInstance::empty().isEmpty());
}

TEST_F(Commands, ApplicationsAreKnownByTheirPacket) {
  // The addresses of app and stranger serve as identities; only the registered one can be unlocked
  // or marked MDI-aware.
  int app = 0, stranger = 0;
  arxhost::registerApplication(&app, u"app.arx");
  EXPECT_FALSE(arxhost::isApplicationUnlocked(&app));
  EXPECT_TRUE(acrxDynamicLinker->unlockApplication(&app));
  EXPECT_TRUE(acrxRegisterAppMDIAware(&app));
  EXPECT_TRUE(arxhost::isApplicationUnlocked(&app));
  EXPECT_TRUE(arxhost::isApplicationMDIAware(&app));
  EXPECT_FALSE(acrxDynamicLinker->unlockApplication(&stranger));
  EXPECT_FALSE(acrxRegisterAppMDIAware(&stranger));
}

TEST_F(Commands, AddLookUpRunAndRemoveAGroup) {
  AcEdCommand* made = nullptr;
  ASSERT_EQ(
      acedRegCmds->addCommand(u"ASDK_REBAR", u"KORVANE", u"KORVANE", ACRX_CMD_MODAL,
                              CountingCommand, nullptr, -1, AcRxResourceInstance::empty(), &made),
      Acad::eOk);
  ASSERT_NE(made, nullptr);
  // Command names match without regard to case, so "korvane" in the same group is a duplicate.
  // findCommand below ignores case too.
  EXPECT_EQ(acedRegCmds->addCommand(u"ASDK_REBAR", u"korvane", u"X", ACRX_CMD_MODAL, OtherCommand),
            Acad::eDuplicateKey);
  // An empty global name or a null function is rejected.
  EXPECT_EQ(acedRegCmds->addCommand(u"G", u"", u"X", ACRX_CMD_MODAL, OtherCommand),
            Acad::eInvalidInput);
  EXPECT_EQ(acedRegCmds->addCommand(u"G", u"X", u"X", ACRX_CMD_MODAL, nullptr),
            Acad::eInvalidInput);
  EXPECT_EQ(arxhost::findCommand(u"korvane"), made);
  EXPECT_EQ(arxhost::findCommand(u"KorVane"), made);
  EXPECT_EQ(arxhost::findCommand(u"KORVAN"), nullptr);
  EXPECT_EQ(std::u16string(made->groupName()), u"ASDK_REBAR");
  EXPECT_EQ(made->commandFlags(), ACRX_CMD_MODAL);

  // Opening a document gives the command a current document to lock.
  AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"a.dxf");
  g_runs = 0;
  EXPECT_FALSE(arxhost::commandRunning());
  arxhost::runCommand(made);
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(g_locksSeen, 1);  // the document is write-locked while the command runs
  // The lock is released once the command returns.
  EXPECT_EQ(arxhost::lockCount(doc), 0);

  EXPECT_EQ(acedRegCmds->removeGroup(u"ASDK_REBAR"), Acad::eOk);
  EXPECT_EQ(arxhost::findCommand(u"KORVANE"), nullptr);
  // A second removal finds no group.
  EXPECT_EQ(acedRegCmds->removeGroup(u"ASDK_REBAR"), Acad::eKeyNotFound);
}

TEST_F(Commands, ACommandMayRemoveItsOwnGroup) {
  acedRegCmds->addCommand(u"SELF", u"GONE", u"GONE", ACRX_CMD_MODAL, RemovesItsOwnGroup);
  // Removing the group mid-run leaves the host working, and the command can no longer be found.
  arxhost::runCommand(arxhost::findCommand(u"GONE"));
  EXPECT_EQ(arxhost::findCommand(u"GONE"), nullptr);
}
