// Raised by CArchive on a short read (endOfFile), an unknown or unexpected class (badClass), a schema
// the class does not accept (badSchema), a reference to an object never stored (badIndex) and on
// use in the wrong direction. Catchers treat the stream as unusable.
#pragma once

#include "CException.h"
#include "CString.h"

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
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
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};
