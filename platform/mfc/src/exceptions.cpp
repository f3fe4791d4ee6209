// The framework's exceptions: messages in our own words, reported through AfxMessageBox.
#include <afxwin.h>

#include <algorithm>

namespace {

CString WithName(LPCTSTR lpszFormat, const CString& strName) {
  CString s;
  s.Format(lpszFormat, strName.IsEmpty() ? u"(unnamed)" : strName.GetString());
  return s;
}

}  // namespace

CString CException::GetMessageText() const { return CString(u"An unexpected error occurred."); }

// pnHelpContext is set to 0 before any check, so the caller gets a defined help context even when
// the buffer is missing and FALSE is returned.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  // A zero-sized buffer is refused here, before nMaxError - 1 below could wrap around to a huge
  // count.
  if (!lpszError || nMaxError == 0) return FALSE;
  const CString strMessage = GetMessageText();
  // The copy keeps one unit for the terminator: with nMaxError 10 and a 29-unit message, n is 9,
  // so nine units are copied and lpszError[9] is 0; a message shorter than the buffer is copied
  // whole.
  const UINT n = std::min<UINT>(nMaxError - 1, static_cast<UINT>(strMessage.GetLength()));
  std::copy_n(strMessage.GetString(), n, lpszError);
  lpszError[n] = 0;
  return TRUE;
}

// The box shows the same text GetErrorMessage copies, and the caller gets back whatever
// AfxMessageBox returns.
int CException::ReportError(UINT nType, UINT nMessageID) {
  return AfxMessageBox(GetMessageText(), nType);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

// Each listed cause gets its own sentence naming the file; any cause not listed, such as
// genericException or invalidFile, falls to the default sentence.
CString CFileException::GetMessageText() const {
  switch (m_cause) {
    case fileNotFound:
      return WithName(u"%s was not found.", m_strFileName);
    case badPath:
      return WithName(u"%s is not a valid path to a file.", m_strFileName);
    case tooManyOpenFiles:
      return WithName(u"Too many files are open to open %s.", m_strFileName);
    case accessDenied:
      return WithName(u"Access to %s was denied.", m_strFileName);
    case diskFull:
      return WithName(u"The disk is full while writing %s.", m_strFileName);
    case hardIO:
      return WithName(u"A hardware error occurred on %s.", m_strFileName);
    case badSeek:
      return WithName(u"Seeking in %s failed.", m_strFileName);
    case endOfFile:
      return WithName(u"%s ended before its data did.", m_strFileName);
    default:
      return WithName(u"An error occurred while using %s.", m_strFileName);
  }
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

// badSchema, badClass and badIndex all mean unreadable data and share one message; unlisted causes
// share the default.
CString CArchiveException::GetMessageText() const {
  switch (m_cause) {
    case endOfFile:
      return WithName(u"%s ended unexpectedly: it is truncated or not in the expected format.",
                      m_strFileName);
    case readOnly:
      return WithName(u"%s was opened for reading and cannot be written.", m_strFileName);
    case writeOnly:
      return WithName(u"%s was opened for writing and cannot be read.", m_strFileName);
    case badSchema:
    case badClass:
    case badIndex:
      return WithName(u"%s holds data in a form that cannot be read.", m_strFileName);
    default:
      return WithName(u"An error occurred while reading or writing %s.", m_strFileName);
  }
}

// The exception is allocated with new and thrown as a pointer, so only a handler that catches a
// pointer type receives it.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
