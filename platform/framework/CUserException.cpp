/*
 * Gives the user exception a fixed message and no help context. AfxThrowUserException throws it as
 * a heap pointer.
 */
#include "CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

BOOL CUserException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return AfxCopyErrorText(L"The operation was stopped.", lpszError, nMaxError);
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}
