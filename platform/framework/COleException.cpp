/*
 * Implements the OLE exception. Its message is the system's text for m_sc, and Process maps any
 * framework exception to a status code.
 */
#include "COleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The help context is 0 whenever it is asked for.
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPWSTR lpszSystem = nullptr;
    // FormatMessage allocates the buffer itself; it is freed with LocalFree below on every path.
    DWORD nLength = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, static_cast<DWORD>(m_sc), 0,
                                     reinterpret_cast<LPWSTR>(&lpszSystem), 0, nullptr);
    BOOL bResult;
    // A code with no system text falls back to a fixed message.
    if (nLength != 0 && lpszSystem != nullptr)
        bResult = AfxCopyErrorText(lpszSystem, lpszError, nMaxError);
    else
        bResult = AfxCopyErrorText(L"An OLE operation failed.", lpszError, nMaxError);
    if (lpszSystem != nullptr)
        ::LocalFree(lpszSystem);
    return bResult;
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    // The checks run in this order, and the first matching type decides; a null or unrecognised
    // exception gives E_UNEXPECTED.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    // Thrown as a heap-allocated pointer, so handlers catch COleException*.
    throw new COleException(sc);
}
