// Base of every frame-work exception. Exceptions are thrown as pointers (throw CException*) and the
// catcher calls Delete(); objects that are not auto-deleted (the static memory exception) survive it.
#pragma once

#include "CObject.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    ~CException() override = default;

    // Frees the object unless it is a static one; the only way a catcher should release it.
    void Delete();

    // Copies a user-readable description into the buffer; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// Copies lpszText into the caller's buffer, truncating; shared by the GetErrorMessage overrides.
BOOL AFXAPI AfxCopyErrorText(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError);

#define AFX_NORETURN [[noreturn]]

AFX_NORETURN void AFXAPI AfxThrowMemoryException();
AFX_NORETURN void AFXAPI AfxThrowResourceException();
AFX_NORETURN void AFXAPI AfxThrowNotSupportedException();
AFX_NORETURN void AFXAPI AfxThrowInvalidArgException();
AFX_NORETURN void AFXAPI AfxThrowUserException();
AFX_NORETURN void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
AFX_NORETURN void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
AFX_NORETURN void AFXAPI AfxThrowOleException(SCODE sc);

// Includes the derived exceptions so that catch sites need only this header.
#include "CMemoryException.h"
#include "CResourceException.h"
#include "CNotSupportedException.h"
#include "CInvalidArgException.h"
#include "CUserException.h"
#include "CArchiveException.h"
#include "CFileException.h"
#include "COleException.h"
