// Saving goes through a temporary file: a failed save leaves the existing drawing whole.
#include "dxf_fixture.h"

#include <filesystem>
#include <functional>
#include <limits>

#include <sys/stat.h>

#include "atomic_file.h"
#include "objects_out.h"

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

// A number that is nan or infinite has no form that a reader takes back: the save is refused
// naming the object, before the file is touched; new objects and changed read ones alike, and
// numbers that overflow only on their way out (an angle in degrees).
TEST(DxfSaveTest, NumbersThatAreNotFiniteAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    const char* type;
    // Changes the drawing; returns the object that holds the number.
    std::function<AcDbObjectId(AcDbDatabase&)> spoil;
  } cases[] = {
      {"a new line", "LINE",
       [&](AcDbDatabase& db) {
         AcDbObjectId id =
             addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
         AcDbLine* line = nullptr;
         EXPECT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForWrite));
         line->setStartPoint(AcGePoint3d(nan, 0, 0));
         line->close();
         return id;
       }},
      {"a line read from the file", "LINE",
       [&](AcDbDatabase& db) {
         AcDbObjectId id = entitiesOf<AcDbLine>(db)[0]->objectId();
         AcDbLine* line = nullptr;
         EXPECT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForWrite));
         line->setEndPoint(AcGePoint3d(0, std::numeric_limits<double>::infinity(), 0));
         line->close();
         return id;
       }},
      {"a text turned 1e307 radians", "TEXT",
       [&](AcDbDatabase& db) {
         return addToModelSpace(
             db, new AcDbText(AcGePoint3d(0, 0, 0), u"A1", AcDbObjectId::kNull, 2.5, 1e307));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error, path = scratchDir() + "/plan.dxf";
    std::string original = readText(ezdxfDrawings() + "/r2018.dxf");
    writeText(path, original);
    auto db = readDrawing(path, error);
    ASSERT_TRUE(db) << error;
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbObjectId id = c.spoil(*db);
    const std::string message = std::string(c.type) + " " + dxf::hex(id.handle().value()) +
                                " holds a number that is not finite (nan or infinity); nothing "
                                "was written";
    cadhost::Status saved = dxf::writeFile(*db, path);
    EXPECT_EQ(path + ": " + message, saved.message());
    EXPECT_EQ(original, readText(path));
    EXPECT_EQ(1, std::distance(
                     std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                     std::filesystem::directory_iterator()));
    EXPECT_EQ(message, dxf::writeString(*db).message());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

// A file is written piece by piece as it is made; what lands on disk is exactly the text that
// writeString makes, for objects made here and for long runs of text kept as read.
TEST(DxfSaveTest, AStreamedFileIsTheWholeText) {
  std::string error, dir = scratchDir();
  auto db = readDrawing(ezdxfDrawings() + "/r2018.dxf", error);
  ASSERT_TRUE(db) << error;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  for (int i = 0; i < 3000; ++i)
    addToModelSpace(*db, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 10, 0)));
  const std::string text = textOf(*db);
  ASSERT_GT(text.size(), 4u << 16) << "several pieces";
  ASSERT_EQ("", dxf::writeFile(*db, dir + "/made.dxf").message());
  EXPECT_TRUE(readText(dir + "/made.dxf") == text);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);

  auto again = readDrawing(dir + "/made.dxf", error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ("", dxf::writeFile(*again, dir + "/kept.dxf").message());
  EXPECT_TRUE(readText(dir + "/kept.dxf") == text);
}
