// CMemFile: a file whose bytes live in memory.
#include <afxarch.h>

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize)
    : m_bytes(lpBuffer, lpBuffer + nBufferSize) {}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // A position at or past the end reads nothing: with 10 bytes, position 7 and a request for 5,
  // three bytes are read.
  const size_t n =
      m_nPosition < m_bytes.size() ? std::min<size_t>(nCount, m_bytes.size() - m_nPosition) : 0;
  if (n) std::memcpy(lpBuf, m_bytes.data() + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  // Writing past the end grows the buffer and resize zero-fills any gap: with 4 bytes, position 6
  // and 2 bytes written, the size becomes 8 and bytes 4 and 5 are 0.
  if (m_nPosition + nCount > m_bytes.size()) m_bytes.resize(m_nPosition + nCount);
  if (nCount) std::memcpy(m_bytes.data() + m_nPosition, lpBuf, nCount);
  m_nPosition += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  const LONGLONG base = nFrom == begin     ? 0
                        : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                           : static_cast<LONGLONG>(m_bytes.size());
  // Only a negative target is refused; seeking past the end is allowed, and a later Write fills
  // the gap with zeros.
  if (base + lOff < 0) AfxThrowFileException(CFileException::badSeek);
  m_nPosition = static_cast<size_t>(base + lOff);
  return m_nPosition;
}
