/*
 * Builds user-facing text for a file failure, maps Win32 error codes onto the portable causes, and
 * raises the exception. ThrowOsError picks the cause through OsErrorToException and hands the code
 * on to AfxThrowFileException, which throws a newly allocated CFileException pointer.
 */
#include "CFileException.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The help context is always reported as 0.
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // This text is used for none, genericException, removeCurrentDir and any unknown cause, since
    // none of them has a case below.
    LPCTSTR lpszText = L"An unexpected error occurred while accessing a file.";
    switch (m_cause)
    {
    case fileNotFound: lpszText = L"The file was not found."; break;
    case badPath: lpszText = L"The path is invalid."; break;
    case tooManyOpenFiles: lpszText = L"Too many files are open."; break;
    case accessDenied: lpszText = L"Access to the file was denied."; break;
    case invalidFile: lpszText = L"An invalid file handle was used."; break;
    case directoryFull: lpszText = L"The directory is full."; break;
    case badSeek: lpszText = L"Error while setting the file position."; break;
    case hardIO: lpszText = L"A hardware error occurred while accessing the file."; break;
    case sharingViolation: lpszText = L"The file is in use by another program."; break;
    case lockViolation: lpszText = L"A locked region of the file was accessed."; break;
    case diskFull: lpszText = L"The disk is full."; break;
    case endOfFile: lpszText = L"Unexpected end of file."; break;
    default: break;
    }
    CString strText(lpszText);
    // The file name, when known, is appended, as in "The disk is full. (a.dat)".
    if (!m_strFileName.IsEmpty())
        strText += L" (" + m_strFileName + L")";
    return AfxCopyErrorText(strText, lpszError, nMaxError);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError)
    {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    // Several Win32 codes share one cause.
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    // A file that already exists on create counts as access denied.
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    // Any unlisted code becomes genericException; ThrowOsError still passes the exact code on as
    // m_lOsError.
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // A zero code raises nothing, so a success result passes through silently.
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The pointer itself is thrown, so handlers catch CFileException* and become responsible for
    // the heap object.
    throw new CFileException(cause, lOsError, lpszFileName);
}
