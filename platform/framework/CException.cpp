/*
 * Gives the base exception its behavior: optional self-deletion, an empty default description, and
 * a message-box report that falls back first to a string resource and then to a built-in text.
 */
#include "CException.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException() : m_bAutoDelete(TRUE)
{
}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = L'\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    WCHAR szMessage[512];
    // Fallback order: the override's description, then string nMessageID from the executable, then
    // the fixed text.
    if (!GetErrorMessage(szMessage, _countof(szMessage)))
    {
        szMessage[0] = L'\0';
        if (nMessageID != 0)
            ::LoadStringW(::GetModuleHandleW(nullptr), nMessageID, szMessage, _countof(szMessage));
        if (szMessage[0] == L'\0')
            AfxCopyErrorText(L"An unsupported operation was attempted.", szMessage, _countof(szMessage));
    }
    // No owner window and the default caption; the return value is the button the user pressed.
    return ::MessageBoxW(nullptr, szMessage, nullptr, nType);
}

BOOL AFXAPI AfxCopyErrorText(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    size_t nCopy = std::wcslen(lpszText);
    // For example, with a 4-character buffer and a 10-character text, 3 characters are copied and
    // then the terminator.
    if (nCopy >= nMaxError)
        nCopy = nMaxError - 1;
    std::wmemcpy(lpszError, lpszText, nCopy);
    lpszError[nCopy] = L'\0';
    return TRUE;
}
