// Saving goes through a temporary file: a failed save leaves the existing drawing whole.
#include "dxf_fixture.h"

#include <filesystem>

#include <sys/stat.h>

#include "atomic_file.h"

using namespace dxftest;

TEST(DxfSaveTest, ReplacesTheFileWhole) {
  std::string dir = scratchDir(), path = dir + "/plan.dxf", error;
  writeText(path, "old");
  auto db = dxf::newDrawing();
  ASSERT_EQ("", dxf::writeFile(*db, path).message());
  auto again = dxftest::readDrawing(path, error);
  EXPECT_TRUE(again) << error;
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir),
                             std::filesystem::directory_iterator()));  // no temporary left
}

// The temporary file is private while it is written; the saved file is an ordinary one.
TEST(DxfSaveTest, SavedFilesGetTheUsualMode) {
  std::string dir = scratchDir(), error;
  mode_t old = ::umask(022);
  ASSERT_EQ("", dxf::writeFile(*dxf::newDrawing(), dir + "/plan.dxf").message());
  ASSERT_EQ("", dxf::writeFileAtomically(dir + "/plot.svg", "<svg/>").message());
  ::umask(old);
  for (const char* name : {"/plan.dxf", "/plot.svg"}) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(0, ::stat((dir + name).c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777u);
  }
}

TEST(DxfSaveTest, AFailedSaveLeavesTheOldFile) {
  std::string dir = scratchDir(), error;
  auto db = dxf::newDrawing();
  // The target is a folder that holds a file: the rename fails, the folder stays as it was.
  std::string target = dir + "/plan.dxf";
  std::filesystem::create_directory(target);
  writeText(target + "/keep", "x");
  cadhost::Status saved = dxf::writeFile(*db, target);
  EXPECT_FALSE(saved);
  EXPECT_NE(std::string::npos, saved.message().find(target + ": cannot write:")) << saved.message();
  EXPECT_EQ("x", readText(target + "/keep"));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir),
                             std::filesystem::directory_iterator()));
  EXPECT_FALSE(dxf::writeFile(*db, dir + "/missing/plan.dxf"));
}

TEST(DxfSaveTest, OnlyDrawingsWithADxfFormAreWritten) {
  AcDbDatabase db;
  cadhost::Result<std::string> text = dxf::writeString(db);
  EXPECT_FALSE(text);
  EXPECT_FALSE(text.message().empty());
}

// An R12 drawing has no OBJECTS section: an xrecord made in it cannot be written, and the save
// says so instead of dropping it; the file on disk stays as it was.
TEST(DxfSaveTest, ObjectsAnR12DrawingCannotHoldAreRefused) {
  std::string error, path = scratchDir() + "/r12.dxf";
  std::string original = readText(ezdxfDrawings() + "/r12.dxf");
  writeText(path, original);
  auto db = dxftest::readDrawing(path, error);
  ASSERT_TRUE(db) << error;
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(Acad::eOk, db->getNamedObjectsDictionary(nod, AcDb::kForWrite));
  auto* xrec = new AcDbXrecord;
  AcDbObjectId id;
  ASSERT_EQ(Acad::eOk, nod->setAt(u"XRECLIST", xrec, id));
  xrec->close();
  nod->close();
  cadhost::Status saved = dxf::writeFile(*db, path);
  EXPECT_FALSE(saved);
  EXPECT_NE(std::string::npos,
            saved.message().find("1 new object(s) have no place in this AC1009 drawing"))
      << saved.message();
  EXPECT_EQ(original, readText(path));
}
