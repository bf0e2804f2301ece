#include "CTKPCommandBarsStateStore.h"

#include "CTKPPropExchangeIniFile.h"
#include "CTKPPropExchangeRegistry.h"

CTKPCommandBarsStateStore CTKPCommandBarsStateStore::IniFile(LPCWSTR path)
{
    CTKPCommandBarsStateStore store;
    store.m_kind = kIniFile;
    store.m_strIniFile = path;
    return store;
}

CTKPCommandBarsStateStore CTKPCommandBarsStateStore::RegistryKey(HKEY root)
{
    CTKPCommandBarsStateStore store;
    store.m_kind = kRegistryKey;
    store.m_hRoot = root;
    return store;
}

CTKPPropExchange* CTKPCommandBarsStateStore::OpenSection(BOOL loading, LPCWSTR name) const
{
    CTKPPropExchange* section = nullptr;
    if (m_kind == kRegistryKey) {
        section = new CTKPPropExchangeRegistry(loading, m_hRoot, name);
    } else if (m_kind == kIniFile) {
        CTKPPropExchangeIniFile* ini = new CTKPPropExchangeIniFile(loading, nullptr, name);
        ini->AssignFile(m_strIniFile);
        section = ini;
    } else {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pszRegistryKey != nullptr && app->m_pszRegistryKey[0] != 0) {
            section = new CTKPPropExchangeRegistry(loading, nullptr, name);
        } else {
            CTKPPropExchangeIniFile* ini = new CTKPPropExchangeIniFile(loading, nullptr, name);
            if (app != nullptr && app->m_pszProfileName != nullptr)
                ini->AssignFile(app->m_pszProfileName);
            section = ini;
        }
    }
    return section;
}
