#include "CMessageBoxes.h"

#include "CModalInputLink.h"

int CMessageBoxes::WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    // A box of a worker owned by the main window takes the keys that the main window's thread
    // is given, as a worker's dialog does.
    CModalInputLink inputLink(hOwner);
    return ::MessageBoxW(hOwner, pszText, pszCaption ? pszCaption : AfxGetAppName(), nType);
}

int CMessageBoxes::ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId)
{
    return AfxMessageBox(pszText, nType, nHelpId);
}
