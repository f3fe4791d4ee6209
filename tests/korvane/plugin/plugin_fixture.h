// A host session with the plug-in linked in and loaded through the entry-point protocol.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <arx_host.h>
#include <user_templates.h>

#include "plugin/EntryPoint.h"
#include "plugin/KorvaneDlg.h"
#include "plugin/Reactors.h"
#include "session.h"

// Counts lock changes per document: a database reactor takes and releases a lock of its
// document for each object modified while nobody holds one.
class LockCounter : public AcApDocManagerReactor {
 public:
  std::map<AcApDocument*, int> changes;
  void documentLockModeChanged(AcApDocument* d, AcAp::DocLockMode, AcAp::DocLockMode,
                               AcAp::DocLockMode, const ACHAR*) override {
    ++changes[d];
  }
};

class PluginSession : public ::testing::Test {
 protected:
  void SetUp() override {
    arxhost::resetHost();
    arxhost::setCommandLineWriter([this](std::string_view s) { output.append(s); });
    reader = std::make_unique<cadhost::VectorLineReader>(std::vector<std::string>{});
    session = std::make_unique<cadhost::Session>(*reader);
    cadhost::ModuleExports exports{acrxEntryPoint, acrxGetApiVersion, DllMain};
    cadhost::Status attached = session->modules().attachLinked(
        "korvane", exports, user::ModuleOfAddress(reinterpret_cast<void*>(&acrxEntryPoint)));
    ASSERT_TRUE(attached.ok()) << attached.message();
  }
  void TearDown() override {
    session.reset();
    arxhost::resetHost();
  }

  bool run(const std::string& line) { return session->execute(line); }

  // What the dialog's close handlers do: flag cleared, reactor detached, window closed.
  void closeAsTheHandlersDo() {
    g_bDialogActive = 0;
    DetachDatabaseReactors(acdbHostApplicationServices()->workingDatabase());
    CloseMainDialog();
  }

  // Lock changes on the document when one entity of its drawing is modified outside any lock.
  int locksOnModify(AcApDocument* doc) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, doc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    LockCounter counter;
    acDocManager->addReactor(&counter);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->setColorIndex(3);
    ent->close();
    acDocManager->removeReactor(&counter);
    return counter.changes[doc];
  }

  std::string output;
  std::unique_ptr<cadhost::VectorLineReader> reader;
  std::unique_ptr<cadhost::Session> session;
};
