#include "CMessageBoxes.h"

#include <atomic>

namespace {

// Never destroyed: a worker may still show a box while the program's objects are torn down.
IMessageBoxes& ProgramBoxes()
{
    static IMessageBoxes* const boxes = new CMessageBoxes;
    return *boxes;
}

// Null while the program's own boxes are in use.
std::atomic<IMessageBoxes*> g_installedBoxes{nullptr};

} // namespace

IMessageBoxes& CMessageBoxes::Current()
{
    IMessageBoxes* installed = g_installedBoxes.load();
    return installed ? *installed : ProgramBoxes();
}

IMessageBoxes* CMessageBoxes::Install(IMessageBoxes* pBoxes)
{
    IMessageBoxes* previous = g_installedBoxes.exchange(pBoxes);
    return previous;
}

int CMessageBoxes::WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    return ::MessageBoxW(hOwner, pszText, pszCaption ? pszCaption : AfxGetAppName(), nType);
}

int CMessageBoxes::ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId)
{
    return AfxMessageBox(pszText, nType, nHelpId);
}
