// Files and archives of the MFC stand-in: CFile, CArchive and the exceptions they throw.
//
// As in the framework, failures are thrown as heap pointers (throw new CFileException...);
// whoever catches one reports it if it likes and calls Delete(). A message handler that lets
// one escape is caught by the framework's dispatch, which shows ReportError's message box.
//
//   CFile file;
//   if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return;
//   CArchive ar(&file, CArchive::store);
//   ar << 0 << 2.5 << CString(u"A1");
//   ar.Close();
//   file.Close();    // only now does the new file take the place of an old one
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "afxstr.h"

// Base of the framework's exceptions.
class CException {
 public:
  CException() = default;
  virtual ~CException() = default;

  // Frees an exception thrown by pointer.
  void Delete() { delete this; }
  // The message for the user, truncated to nMaxError characters with its terminator.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                               UINT* pnHelpContext = nullptr) const;
  // Shows the message in the framework's message box (AfxMessageBox); returns its answer.
  virtual int ReportError(UINT nType = 0x00000030L /* MB_ICONEXCLAMATION */, UINT nMessageID = 0);

 protected:
  virtual CString GetMessageText() const;
};

class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // errno of the failed call, -1 when there was none
  CString m_strFileName;

 protected:
  CString GetMessageText() const override;
};

class CArchiveException : public CException {
 public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    bufferFull
  };
  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

  int m_cause;
  CString m_strFileName;

 protected:
  CString GetMessageText() const override;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1,
                                        LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);

namespace korvane::files {
class FileReplacement;
}

// A binary file on the file system, by UTF-16 path.
//
// modeCreate | modeWrite (without modeNoTruncate or read access) goes through the system's
// one file writer (korvane_files.h): a temporary file beside the target that Close() makes the
// target in one rename, so a failed or abandoned write never damages a file that was there;
// symlinks followed, targets that are no regular file or not writable refused. Every other
// mode works on the file itself.
class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile();
  // Opens or throws CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // A file still open is abandoned as by Abort().
  virtual ~CFile();

  // FALSE when the file cannot be opened; pError (when given) then says why.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Reads up to nCount bytes; returns how many were read (0 at the end of the file).
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes all nCount bytes or throws CFileException*.
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void Flush();
  // Closes the file; a replacing write takes the target's place here. Throws on failure.
  virtual void Close();
  // Closes without throwing; a replacing write is thrown away and the target left as it was.
  virtual void Abort();

  CString GetFilePath() const { return m_strFilePath; }
  CString GetFileName() const;
  BOOL IsOpen() const { return m_fd >= 0; }

 private:
  [[noreturn]] void ThrowOsError(int err) const;

  int m_fd = -1;
  CString m_strFilePath;
  std::string m_target;  // UTF-8 path of the file named by the caller
  // The replacing write in progress (m_fd is its descriptor), or null.
  std::unique_ptr<korvane::files::FileReplacement> m_replacement;
};

// A file in memory: the bytes written, or the bytes given to read. Close() keeps them.
class CMemFile : public CFile {
 public:
  CMemFile() = default;
  // Reads (and writes over) a copy of the given bytes.
  CMemFile(const BYTE* lpBuffer, UINT nBufferSize);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_bytes.size(); }
  void Flush() override {}
  void Close() override {}
  void Abort() override {}

  const std::vector<BYTE>& GetBytes() const { return m_bytes; }

 private:
  std::vector<BYTE> m_bytes;
  size_t m_nPosition = 0;
};

// A buffered stream of the framework's binary values over a CFile: little-endian numbers and
// length-prefixed strings (see the string operators below).
class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // An archive not closed discards what it still buffers: that happens only while an
  // exception unwinds, when the file is abandoned as well.
  ~CArchive();

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  CFile* GetFile() const { return m_pFile; }

  // Reads up to nMax bytes; fewer only at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Store: writes the buffer to the file and flushes it.
  void Flush();
  // Store: flushes. Either way the archive is detached from its file, which stays open.
  void Close();
  void Abort();

  CArchive& operator<<(BYTE by);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(SHORT n);
  CArchive& operator<<(int n);
  CArchive& operator<<(UINT n);
  CArchive& operator<<(LONGLONG n);
  CArchive& operator<<(ULONGLONG n);
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(SHORT& n);
  CArchive& operator>>(int& n);
  CArchive& operator>>(UINT& n);
  CArchive& operator>>(LONGLONG& n);
  CArchive& operator>>(ULONGLONG& n);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);

  // Strings are written as the Unicode marker FF FE FF, the length in UTF-16 units (one byte
  // below 255; FF and 16 bits below 0xFFFE; FF FF FF and 32 bits above) and the units,
  // little-endian, without terminator. Reading also takes narrow strings (no marker, one byte
  // per character in the ANSI code page, CP949 here). A length beyond the rest of the file
  // throws CArchiveException::endOfFile before anything is allocated.
  friend CArchive& operator<<(CArchive& ar, const CString& str);
  friend CArchive& operator>>(CArchive& ar, CString& str);

  // AfxWriteStringLength / AfxReadStringLength of the framework.
  void WriteStringLength(ULONGLONG nLength, bool bUnicode);
  ULONGLONG ReadStringLength(bool& bUnicode);

 private:
  void FillBuffer(UINT nWanted);
  void ReadExact(void* lpBuf, UINT n);
  ULONGLONG BytesLeft() const;
  [[noreturn]] void ThrowEndOfFile() const;

  CFile* m_pFile;
  bool m_bLoading;
  bool m_bOwnBuffer;
  BYTE* m_pBuf;
  UINT m_nBufSize;
  UINT m_nCur = 0;  // load: next byte to hand out; store: bytes waiting
  UINT m_nEnd = 0;  // load: bytes in the buffer
};
