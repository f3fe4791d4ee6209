// Files that the host writes (drawings, plots) go through the system's one file writer
// (korvane_files.h: temporary file beside the target, then a rename), with errors as values.
//
//   dxf::FileOut out;
//   cadhost::Status s = out.open("plan.dxf");
//   if (s) s = out.write(text);
//   if (s) s = out.commit();   // on failure the old file is as it was
#pragma once

#include <string>
#include <string_view>

#include <korvane_files.h>

#include "../status.h"

namespace dxf {

// A file written piece by piece; abandoned (temporary file removed) unless committed.
class FileOut {
 public:
  // Refuses targets that are no regular file or not writable; the error names the file.
  cadhost::Status open(const std::string& path);
  cadhost::Status write(std::string_view bytes);
  cadhost::Status commit();
  void abandon() { m_file.Abandon(); }

 private:
  cadhost::Status status(bool ok) const;

  korvane::files::FileReplacement m_file;
  korvane::files::FileError m_error;
};

// The whole file at once; on failure `path` is untouched and the error names it and the reason.
cadhost::Status writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace dxf
