/*
 * Reads and writes the wipe settings as integers in the application's profile section; without an
 * application object, reads give the default and writes do nothing.
 */
#include "CScourSettings.h"

namespace {

const wchar_t kSettings[] = L"Settings";

} // namespace

int CScourSettings::GetInt(LPCWSTR pszEntry, int nDefault)
{
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(kSettings, pszEntry, nDefault)) : nDefault;
}

void CScourSettings::WriteInt(LPCWSTR pszEntry, int nValue)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSettings, pszEntry, nValue);
}
