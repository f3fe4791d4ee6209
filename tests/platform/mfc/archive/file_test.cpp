// CFile: a replacing write takes the old file's place only at Close; failures to open.
#include <gtest/gtest.h>

#include <afx.h>

#include <sys/stat.h>

#include "temp_dir.h"

namespace {

// Widens each byte of the narrow path to one UTF-16 unit. This maps ASCII paths exactly, but a
// multi-byte UTF-8 character would become several units.
std::u16string Path16(const std::filesystem::path& p) {
  std::u16string s;
  for (char c : p.string()) s += static_cast<char16_t>(static_cast<unsigned char>(c));
  return s;
}

// Counts only the direct entries of the folder, without descending. The tests use it to show that
// no extra file remains beside the target.
size_t FilesIn(const TempDir& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
  return n;
}

TEST(File, ReplacingWriteLandsAtClose) {
  TempDir dir;
  const auto path = dir / "list.bar";
  WriteBytes(path, {1, 2, 3});
  CFile file;
  ASSERT_TRUE(file.Open(Path16(path).c_str(), CFile::modeCreate | CFile::modeWrite));
  // The written bytes do not go into the existing file yet. The check on the next line reads the
  // old three bytes back unchanged.
  file.Write("abcd", 4);
  EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{1, 2, 3})) << "old file intact meanwhile";
  file.Close();
  EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(FilesIn(dir), 1u) << "no temporary file left";
}

TEST(File, AbandonedWriteLeavesOldFile) {
  TempDir dir;
  const auto path = dir / "list.bar";
  WriteBytes(path, {1, 2, 3});
  {
    CFile file;
    ASSERT_TRUE(file.Open(Path16(path).c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write("partial", 7);
  }  // destroyed without Close, as when an exception unwinds
  // Because Close never ran, the new bytes are dropped and the old file keeps its contents.
  EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(File, NewFileGetsUsualMode) {
  TempDir dir;
  const auto path = dir / "new.bar";
  CFile file;
  ASSERT_TRUE(file.Open(Path16(path).c_str(), CFile::modeCreate | CFile::modeWrite));
  file.Close();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The umask can only be read by setting it, so it is set to 0 and restored on the next line.
  // With a umask of 022, the expected mode is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(File, OpenFailures) {
  TempDir dir;
  struct Case {
    const char* name;
    std::filesystem::path path;
    UINT flags;
    int cause;
  } cases[] = {
      {"missing file", dir / "none.bar", CFile::modeRead, CFileException::fileNotFound},
      {"missing folder", dir / "no/such.bar", CFile::modeCreate | CFile::modeWrite,
       CFileException::fileNotFound},
      {"a folder, read", dir.path(), CFile::modeRead, CFileException::badPath},
      {"a folder, write", dir.path(), CFile::modeCreate | CFile::modeWrite,
       CFileException::badPath},
  };
  // Writing into a missing folder reports fileNotFound, the same cause as reading a missing file.
  // A path naming a folder reports badPath in both modes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Path16(c.path).c_str(), c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_FALSE(file.IsOpen());
  }
  CFile file;
  // An empty name fails too, even without an error object passed in.
  EXPECT_FALSE(file.Open(u"", CFile::modeRead));
}

// A replacing write follows a symlink and leaves it a link; the file it ends at keeps its mode.
TEST(File, ReplacingWriteThroughASymlink) {
  TempDir dir;
  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real/list.bar", {1, 2, 3});
  chmod((dir / "real/list.bar").c_str(), 0600);
  // The link's target is relative, so it resolves against the folder that holds the link.
  std::filesystem::create_symlink("real/list.bar", dir / "list.bar");
  CFile file;
  ASSERT_TRUE(file.Open(Path16(dir / "list.bar").c_str(), CFile::modeCreate | CFile::modeWrite));
  file.Write("ab", 2);
  file.Close();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "list.bar"));
  EXPECT_EQ(ReadBytes(dir / "real/list.bar"), (std::vector<unsigned char>{'a', 'b'}));
  struct stat st;
  ASSERT_EQ(stat((dir / "real/list.bar").c_str(), &st), 0);
  // The original 0600 survives; it is not replaced by the 0666 & ~umask a new file would get.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  size_t inReal = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "real")) ++inReal;
  EXPECT_EQ(inReal, 1u) << "no temporary file left";
}

// What is not a regular file is never replaced by one.
TEST(File, ReplacingWriteRefusesWhatIsNoRegularFile) {
  TempDir dir;
  // "link" points at this pipe, so both names lead to something that is not a regular file.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("pipe", dir / "link");
  for (const char* name : {"pipe", "link"}) {
    SCOPED_TRACE(name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(
        file.Open(Path16(dir / name).c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    // Only the pipe and the link remain, so there are 2 entries.
    EXPECT_EQ(FilesIn(dir), 2u);
  }
}

TEST(File, ReadsLengthAndPosition) {
  TempDir dir;
  const auto path = dir / "data";
  WriteBytes(path, {9, 8, 7, 6, 5});
  CFile file;
  ASSERT_TRUE(file.Open(Path16(path).c_str(), CFile::modeRead));
  EXPECT_EQ(file.GetLength(), 5u);
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 3), 3u);
  EXPECT_EQ(file.GetPosition(), 3u);
  // Three of the five bytes were consumed, so only 2 remain, and the next read returns 0 at the
  // end.
  EXPECT_EQ(file.Read(buf, 8), 2u);
  EXPECT_EQ(file.Read(buf, 8), 0u);
  file.Close();
}

}  // namespace
