/*
 * Gives the unsupported-operation exception its run-time class record, a fixed error text with
 * help context zero, and a thrower that allocates one with new.
 */
#include "CNotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return AfxCopyErrorText(L"An unsupported operation was attempted.", lpszError, nMaxError);
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
