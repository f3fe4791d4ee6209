// CFile over POSIX descriptors; replacing writes go through the system's one file writer.
#include <afxarch.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <korvane_files.h>
#include <korvane_text.h>

namespace {

// Any errno not listed becomes genericException; Fail still keeps the raw errno in m_lOsError.
int CauseOfErrno(int err) {
  switch (err) {
    case ENOENT:
      return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
      return CFileException::badPath;
    case EMFILE:
    case ENFILE:
      return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return CFileException::accessDenied;
    case ENOSPC:
    case EDQUOT:
      return CFileException::diskFull;
    case EIO:
      return CFileException::hardIO;
    default:
      return CFileException::genericException;
  }
}

// pError is optional, so a null one only loses the details; the FALSE result lets callers write
// return Fail(...) directly.
BOOL Fail(CFileException* pError, int err, LPCTSTR path) {
  if (pError) {
    pError->m_cause = CauseOfErrno(err);
    pError->m_lOsError = err;
    pError->m_strFileName = path;
  }
  return FALSE;
}

}  // namespace

CFile::CFile() = default;

// The constructor has no result to return, so it turns Open's failure into a thrown exception with
// the same cause, OS error and name.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// The destructor aborts instead of closing, so an uncommitted replacing write is discarded and no
// close error is thrown from it.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reopening drops the previous file the way Abort does, so a pending replacement is discarded
  // rather than committed.
  Abort();
  // A null or empty name is reported as ENOENT, which CauseOfErrno maps to fileNotFound.
  if (!lpszFileName || !*lpszFileName) return Fail(pError, ENOENT, lpszFileName);
  m_strFilePath = lpszFileName;
  // The POSIX calls below take UTF-8, so the UTF-16 name is converted once and kept in m_target.
  m_target = korvane::text::Utf16ToUtf8(std::u16string_view(lpszFileName));

  // The low two bits hold the access mode; a value matching neither modeWrite nor modeReadWrite
  // opens the file read-only.
  const UINT access = nOpenFlags & 3;
  const bool create = nOpenFlags & modeCreate;
  const bool truncate = create && !(nOpenFlags & modeNoTruncate);
  struct stat st;
  const bool exists = stat(m_target.c_str(), &st) == 0;
  // A directory is refused with EISDIR, which maps to badPath, before any open or replacement is
  // tried.
  if (exists && S_ISDIR(st.st_mode)) return Fail(pError, EISDIR, lpszFileName);

  // Only a write-only open that both creates and truncates goes through the replacement object:
  // writes land on its descriptor, Close commits it and Abort discards it.
  if (truncate && access == modeWrite) {
    auto replacement = std::make_unique<korvane::files::FileReplacement>();
    korvane::files::FileError error;
    if (!replacement->Open(m_target, &error)) return Fail(pError, error.code, lpszFileName);
    m_fd = replacement->fd();
    // m_fd and m_replacement now share one descriptor, which is why Close and Abort never pass
    // m_fd to ::close while a replacement exists.
    m_replacement = std::move(replacement);
    return TRUE;
  }

  int flags = access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
  if (create) flags |= O_CREAT;
  if (truncate) flags |= O_TRUNC;
  // O_CLOEXEC keeps the descriptor out of programs started by exec; the 0666 mode only matters
  // when O_CREAT creates the file.
  const int fd = ::open(m_target.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(pError, errno, lpszFileName);
  m_fd = fd;
  return TRUE;
}

void CFile::ThrowOsError(int err) const {
  AfxThrowFileException(CauseOfErrno(err), err, m_strFilePath);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (!IsOpen()) AfxThrowFileException(CFileException::invalidFile, -1, m_strFilePath);
  UINT nDone = 0;
  auto* p = static_cast<char*>(lpBuf);
  // Short reads continue the loop and EINTR is retried, so fewer than nCount bytes come back only
  // at end of file: asking for 100 with 40 left returns 40.
  while (nDone < nCount) {
    const ssize_t n = ::read(m_fd, p + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;
    nDone += static_cast<UINT>(n);
  }
  return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (!IsOpen()) AfxThrowFileException(CFileException::invalidFile, -1, m_strFilePath);
  UINT nDone = 0;
  const auto* p = static_cast<const char*>(lpBuf);
  while (nDone < nCount) {
    const ssize_t n = ::write(m_fd, p + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    nDone += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // Any nFrom other than begin or current is taken as end.
  const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  const off_t pos = ::lseek(m_fd, lOff, whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFilePath);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFilePath);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (fstat(m_fd, &st) != 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

// Only a replacing write is synced; for any other file Flush does nothing.
void CFile::Flush() {
  if (IsOpen() && m_replacement && fsync(m_fd) != 0) ThrowOsError(errno);
}

void CFile::Close() {
  if (!IsOpen()) return;
  if (m_replacement) {
    korvane::files::FileError error;
    const bool ok = m_replacement->Commit(&error);
    // The replacement is released and m_fd cleared before a failed commit is thrown, so the file
    // counts as closed either way and the destructor's Abort finds nothing left.
    m_replacement.reset();
    m_fd = -1;
    if (!ok) ThrowOsError(error.code);
    return;
  }
  const int fd = m_fd;
  // m_fd is cleared before ::close, so a failing close still leaves the object closed.
  m_fd = -1;
  if (::close(fd) != 0) ThrowOsError(errno);
}

// Abort ignores every error and never throws, which lets Open and the destructor call it freely.
void CFile::Abort() {
  if (m_replacement) {
    m_replacement.reset();  // closes the descriptor and removes the temporary file
  } else if (m_fd >= 0) {
    ::close(m_fd);
  }
  m_fd = -1;
}

CString CFile::GetFileName() const {
  // Only '/' separates: "/tmp/a.txt" gives "a.txt", and a path without a slash is returned whole.
  const int slash = m_strFilePath.ReverseFind(u'/');
  return slash < 0 ? m_strFilePath : m_strFilePath.Mid(slash + 1);
}
