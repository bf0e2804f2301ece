// Raised by CFile operations; m_cause is the portable reason, m_lOsError the Win32 error code.
#pragma once

#include "CException.h"
#include "CString.h"

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    // These are the portable causes: OsErrorToException maps Win32 codes onto them and
    // GetErrorMessage picks its text by them.
    enum
    {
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

    // lOsError defaults to -1 when no Win32 code is given.
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    static int PASCAL OsErrorToException(LONG lOsError);
    static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    // One of the enum values above.
    int m_cause;
    LONG m_lOsError;
    // Appended to the message in parentheses when not empty.
    CString m_strFileName;
};
