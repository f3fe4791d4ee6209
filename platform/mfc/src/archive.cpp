// CArchive: the framework's buffered binary stream of little-endian values and strings.
#include <afxarch.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile),
      m_bLoading(nMode & load),
      m_bOwnBuffer(lpBuf == nullptr),
      m_nBufSize(static_cast<UINT>(std::max(nBufSize, 128))) {
  m_pBuf = m_bOwnBuffer ? new BYTE[m_nBufSize] : static_cast<BYTE*>(lpBuf);
}

CArchive::~CArchive() {
  Abort();
  if (m_bOwnBuffer) delete[] m_pBuf;
}

void CArchive::ThrowEndOfFile() const {
  AfxThrowArchiveException(CArchiveException::endOfFile,
                           m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

void CArchive::FillBuffer(UINT nWanted) {
  // Keep the unread bytes, then top the buffer up from the file.
  const UINT nLeft = m_nEnd - m_nCur;
  std::memmove(m_pBuf, m_pBuf + m_nCur, nLeft);
  m_nCur = 0;
  m_nEnd = nLeft;
  while (m_nEnd < nWanted) {
    const UINT n = m_pFile->Read(m_pBuf + m_nEnd, m_nBufSize - m_nEnd);
    if (n == 0) break;
    m_nEnd += n;
  }
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (!m_bLoading) AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
  auto* p = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    if (m_nCur == m_nEnd) {
      FillBuffer(1);
      if (m_nCur == m_nEnd) break;
    }
    const UINT n = std::min(nMax - nDone, m_nEnd - m_nCur);
    std::memcpy(p + nDone, m_pBuf + m_nCur, n);
    m_nCur += n;
    nDone += n;
  }
  return nDone;
}

void CArchive::ReadExact(void* lpBuf, UINT n) {
  if (Read(lpBuf, n) != n) ThrowEndOfFile();
}

ULONGLONG CArchive::BytesLeft() const {
  const ULONGLONG length = m_pFile->GetLength();
  const ULONGLONG position = m_pFile->GetPosition();
  return (m_nEnd - m_nCur) + (length > position ? length - position : 0);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (m_bLoading) AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
  const auto* p = static_cast<const BYTE*>(lpBuf);
  while (nMax > 0) {
    if (m_nCur == m_nBufSize) {
      m_pFile->Write(m_pBuf, m_nCur);
      m_nCur = 0;
    }
    const UINT n = std::min(nMax, m_nBufSize - m_nCur);
    std::memcpy(m_pBuf + m_nCur, p, n);
    m_nCur += n;
    p += n;
    nMax -= n;
  }
}

void CArchive::Flush() {
  if (!m_pFile || m_bLoading) return;
  if (m_nCur > 0) m_pFile->Write(m_pBuf, m_nCur);
  m_nCur = 0;
  m_pFile->Flush();
}

void CArchive::Close() {
  if (!m_pFile) return;
  if (!m_bLoading) {
    if (m_nCur > 0) m_pFile->Write(m_pBuf, m_nCur);
  }
  m_nCur = m_nEnd = 0;
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_nCur = m_nEnd = 0;
  m_pFile = nullptr;
}

// Numbers are little-endian on the platform and on every machine we build for.
static_assert(std::endian::native == std::endian::little, "archives are little-endian");

// A value is read whole before it is stored, so one cut short by the end of the file leaves
// its target as it was, as the framework does.
#define KORVANE_ARCHIVE_VALUE(T)         \
  CArchive& CArchive::operator<<(T v) {  \
    Write(&v, sizeof v);                 \
    return *this;                        \
  }                                      \
  CArchive& CArchive::operator>>(T& v) { \
    T read;                              \
    ReadExact(&read, sizeof read);       \
    v = read;                            \
    return *this;                        \
  }
KORVANE_ARCHIVE_VALUE(BYTE)
KORVANE_ARCHIVE_VALUE(WORD)
KORVANE_ARCHIVE_VALUE(SHORT)
KORVANE_ARCHIVE_VALUE(int)
KORVANE_ARCHIVE_VALUE(UINT)
KORVANE_ARCHIVE_VALUE(LONGLONG)
KORVANE_ARCHIVE_VALUE(ULONGLONG)
KORVANE_ARCHIVE_VALUE(float)
KORVANE_ARCHIVE_VALUE(double)
#undef KORVANE_ARCHIVE_VALUE

void CArchive::WriteStringLength(ULONGLONG nLength, bool bUnicode) {
  if (bUnicode) *this << BYTE(0xFF) << WORD(0xFFFE);
  if (nLength < 0xFF) {
    *this << BYTE(nLength);
  } else if (nLength < 0xFFFE) {
    *this << BYTE(0xFF) << WORD(nLength);
  } else {
    *this << BYTE(0xFF) << WORD(0xFFFF) << UINT(nLength);
  }
}

ULONGLONG CArchive::ReadStringLength(bool& bUnicode) {
  bUnicode = false;
  BYTE byLength;
  *this >> byLength;
  if (byLength < 0xFF) return byLength;
  WORD wLength;
  *this >> wLength;
  if (wLength == 0xFFFE) {
    // The Unicode marker; the length follows in the same form.
    bUnicode = true;
    *this >> byLength;
    if (byLength < 0xFF) return byLength;
    *this >> wLength;
  }
  if (wLength < 0xFFFE) return wLength;
  UINT dwLength;
  *this >> dwLength;
  return dwLength;
}

CArchive& operator<<(CArchive& ar, const CString& str) {
  const int nLength = str.GetLength();
  ar.WriteStringLength(static_cast<ULONGLONG>(nLength), true);
  ar.Write(str.GetString(), static_cast<UINT>(nLength) * sizeof(WCHAR));
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
  bool bUnicode = false;
  const ULONGLONG nLength = ar.ReadStringLength(bUnicode);
  const ULONGLONG nBytes = bUnicode ? nLength * 2 : nLength;
  // Never allocate for more than the file still holds.
  if (nBytes > ar.BytesLeft()) ar.ThrowEndOfFile();
  // A CString holds at most INT_MAX units; a longer text (only in a file over 2 GB) would
  // overflow the counts below, so it is a bad archive, not a text.
  if (nBytes > static_cast<ULONGLONG>(INT_MAX))
    AfxThrowArchiveException(CArchiveException::badIndex);
  if (bUnicode) {
    std::u16string text(static_cast<size_t>(nLength), u'\0');
    ar.ReadExact(text.data(), static_cast<UINT>(nBytes));
    str = CString(text.data(), static_cast<int>(nLength));
    return ar;
  }
  std::vector<char> bytes(static_cast<size_t>(nLength));
  ar.ReadExact(bytes.data(), static_cast<UINT>(nBytes));
  const int nWide = nLength == 0 ? 0
                                 : MultiByteToWideChar(CP_ACP, 0, bytes.data(),
                                                       static_cast<int>(nLength), nullptr, 0);
  std::u16string text(static_cast<size_t>(nWide), u'\0');
  if (nWide > 0)
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(nLength), text.data(), nWide);
  str = CString(text.data(), nWide);
  return ar;
}
