// The one way every file this system writes reaches the disk (drawings, plots, the registry
// file, archives): a temporary file beside the target, renamed over it once complete.
//
//   korvane::files::FileReplacement out;
//   korvane::files::FileError error;
//   if (!out.Open("plan.dxf", &error) || !out.Write(text, &error) || !out.Commit(&error))
//     std::fprintf(stderr, "%s\n", error.message.c_str());
//
// The rules of a save:
// - A symlink is followed; the file it ends at is replaced and the link stays a link.
// - A target that exists and is not a regular file (a directory, device, FIFO, socket) is
//   refused and left alone.
// - An existing file keeps its permission bits (and, where allowed, its owner); a file this
//   process may not write is refused. A new file gets 0666 less the umask.
// - Where no temporary file can be made beside a writable file, the file is written in place.
// - A failed write names the file and the reason, removes the temporary file and leaves the
//   old file as it was. SIGXFSZ is ignored, so the file-size limit fails a write with EFBIG
//   instead of ending the process.
#pragma once

#include <string>
#include <string_view>

namespace korvane::files {

struct FileError {
  // The errno of the cause: EISDIR for a directory, EINVAL for another target that is no
  // regular file.
  int code = 0;
  std::string message;  // "<path>: cannot write: <reason>"
};

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Abandons a file that was not committed.
  ~FileReplacement();

  // Starts replacing `path`; false (error set) when the target is refused or nothing can be
  // created. Nothing on disk has changed then.
  bool Open(const std::string& path, FileError* error);
  // Appends every byte; false (error set, file abandoned) when the write fails.
  bool Write(std::string_view bytes, FileError* error);
  // Makes the written bytes the target's content, durably; false (error set, file abandoned)
  // on failure.
  bool Commit(FileError* error);
  // Throws away what was written: the temporary file goes, the target stays as it was (except
  // for an in-place write, which cannot keep it).
  void Abandon();

  bool isOpen() const { return fd_ >= 0; }
  // The descriptor written to, for callers that seek or ask the length while writing.
  int fd() const { return fd_; }
  // True when no temporary file could be made and the target itself is written.
  bool inPlace() const { return isOpen() && temp_.empty(); }

 private:
  bool Fail(int code, FileError* error, const std::string& reason = {});

  int fd_ = -1;
  std::string path_;    // as the caller named it, for messages
  std::string target_;  // the regular file that is replaced (links followed)
  std::string temp_;    // empty for an in-place write
};

// Open, Write and Commit in one: `bytes` become the content of `path`.
bool ReplaceFile(const std::string& path, std::string_view bytes, FileError* error);

}  // namespace korvane::files
