/*
 * Gives the resource exception a fixed message and help context 0, and throws it as a
 * heap-allocated pointer.
 */
#include "CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return AfxCopyErrorText(L"A required resource was unavailable.", lpszError, nMaxError);
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}
