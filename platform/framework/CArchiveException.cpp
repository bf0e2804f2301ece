/*
 * Turns each archive error cause into a message and throws the exception.
 */
#include "CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

// Each cause maps to fixed text, and none, genericException and bufferFull fall back to the
// generic message. No help context is given, and the archive's file name does not appear in the
// text.
BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPCTSTR lpszText = L"An unknown error occurred while accessing the stored data.";
    switch (m_cause)
    {
    case readOnly: lpszText = L"Tried to write to stored data opened for reading."; break;
    case endOfFile: lpszText = L"Unexpected end of the stored data."; break;
    case writeOnly: lpszText = L"Tried to read from stored data opened for writing."; break;
    case badIndex: lpszText = L"The stored data has an invalid format."; break;
    case badClass: lpszText = L"The stored data holds an unexpected object."; break;
    case badSchema: lpszText = L"The stored data has an unsupported version."; break;
    default: break;
    }
    return AfxCopyErrorText(lpszText, lpszError, nMaxError);
}

// Throws a heap-allocated exception, so handlers catch a CArchiveException pointer.
void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
