#include "CMessageBoxes.h"

int CMessageBoxes::WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    return ::MessageBoxW(hOwner, pszText, pszCaption ? pszCaption : AfxGetAppName(), nType);
}

int CMessageBoxes::ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId)
{
    return AfxMessageBox(pszText, nType, nHelpId);
}
