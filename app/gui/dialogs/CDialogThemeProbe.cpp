/*
 * Loads UxTheme.dll just long enough to check; themed if it exports IsAppThemed or the Windows
 * major version is above 5.
 */
#include "CDialogThemeProbe.h"

#include "SystemHelpers.h"

BOOL CDialogThemeProbe::IsThemed()
{
    HMODULE library = LoadLibraryW(L"UxTheme.dll");
    if (!library)
        return FALSE;
    const BOOL themed = GetProcAddress(library, "IsAppThemed") != nullptr || GetWindowsMajorVersion() > 5;
    FreeLibrary(library);
    return themed;
}
