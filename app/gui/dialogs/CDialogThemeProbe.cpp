#include "CDialogThemeProbe.h"

#include "SystemHelpers.h"

namespace {

CDialogThemeProbe g_systemProbe;
// Null while the system is asked. Dialogs are painted on the user-interface thread only.
CDialogThemeProbe* g_installedProbe = nullptr;

} // namespace

BOOL CDialogThemeProbe::IsThemed()
{
    HMODULE library = LoadLibraryW(L"UxTheme.dll");
    if (!library)
        return FALSE;
    const BOOL themed = GetProcAddress(library, "IsAppThemed") != nullptr || GetWindowsMajorVersion() > 5;
    FreeLibrary(library);
    return themed;
}

CDialogThemeProbe& CDialogThemeProbe::Current()
{
    return g_installedProbe ? *g_installedProbe : g_systemProbe;
}

CDialogThemeProbe* CDialogThemeProbe::Install(CDialogThemeProbe* pProbe)
{
    CDialogThemeProbe* previous = g_installedProbe;
    g_installedProbe = pProbe;
    return previous;
}
