// Saving goes through a temporary file: a failed save leaves the existing drawing whole.
#include "dxf_fixture.h"

#include <filesystem>

using namespace dxftest;

TEST(DxfSaveTest, ReplacesTheFileWhole) {
  std::string dir = scratchDir(), path = dir + "/plan.dxf", error;
  writeText(path, "old");
  auto db = dxf::newDrawing();
  ASSERT_TRUE(dxf::writeFile(*db, path, error)) << error;
  auto again = dxf::readFile(path, error);
  EXPECT_TRUE(again) << error;
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));  // no temporary left
}

TEST(DxfSaveTest, AFailedSaveLeavesTheOldFile) {
  std::string dir = scratchDir(), error;
  auto db = dxf::newDrawing();
  // The target is a folder that holds a file: the rename fails, the folder stays as it was.
  std::string target = dir + "/plan.dxf";
  std::filesystem::create_directory(target);
  writeText(target + "/keep", "x");
  EXPECT_FALSE(dxf::writeFile(*db, target, error));
  EXPECT_NE(std::string::npos, error.find(target + ": cannot write:")) << error;
  EXPECT_EQ("x", readText(target + "/keep"));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
  EXPECT_FALSE(dxf::writeFile(*db, dir + "/missing/plan.dxf", error));
}

TEST(DxfSaveTest, OnlyDrawingsWithADxfFormAreWritten) {
  AcDbDatabase db;
  std::string error;
  EXPECT_TRUE(dxf::writeString(db, error).empty());
  EXPECT_FALSE(error.empty());
}
