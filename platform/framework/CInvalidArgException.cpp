/*
 * Supplies the fixed invalid-argument message and the throw helper, which throws a heap-allocated
 * exception pointer that a catcher must release.
 */
#include "CInvalidArgException.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return AfxCopyErrorText(L"Invalid argument.", lpszError, nMaxError);
}

void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}
