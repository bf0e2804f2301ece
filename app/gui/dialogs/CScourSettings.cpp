#include "CScourSettings.h"

namespace {

const wchar_t kSettings[] = L"Settings";

CScourSettings g_profileSettings;
// Null while the profile is in use. The question is asked on the user-interface thread only.
CScourSettings* g_installedSettings = nullptr;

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

CScourSettings& CScourSettings::Current()
{
    return g_installedSettings ? *g_installedSettings : g_profileSettings;
}

CScourSettings* CScourSettings::Install(CScourSettings* pSettings)
{
    CScourSettings* previous = g_installedSettings;
    g_installedSettings = pSettings;
    return previous;
}
