/*
 * Builds store values for the three places state can live and opens exchange sections in them.
 * OpenSection chooses the exchange by kind. The application profile uses the application's
 * registry key when IsApplicationRegistry holds, and otherwise its INI profile file. SharedAppKey
 * opens that key once and replaces its copy of the store with a registry-key store on it, so
 * sections opened through Store() share the key until its destructor closes it.
 */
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

namespace {

// A section in a key of its own, closed with the section (null: the section loads defaults and
// stores nothing).
class OwnedKeySection : public CTKPPropExchangeRegistry {
public:
    OwnedKeySection(BOOL loading, HKEY key, LPCWSTR name) : CTKPPropExchangeRegistry(SubSection(), loading, key, name) {}
};

}  // namespace

HKEY CTKPCommandBarsStateStore::AppKey::Open()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetAppRegistryKey() : nullptr;
}

CTKPCommandBarsStateStore::SharedAppKey::SharedAppKey(const CTKPCommandBarsStateStore& store) : m_store(store)
{
    if (!store.IsApplicationRegistry())
        return;
    // If the key cannot be opened, the copy stays the application profile, and each section then
    // opens its own key.
    m_hKey = AppKey::Current().Open();
    if (m_hKey != nullptr)
        m_store = RegistryKey(m_hKey);
}

CTKPCommandBarsStateStore::SharedAppKey::~SharedAppKey()
{
    if (m_hKey != nullptr)
        RegCloseKey(m_hKey);
}

bool CTKPCommandBarsStateStore::IsApplicationRegistry() const
{
    CWinApp* app = AfxGetApp();
    // An empty registry key name means the profile is the INI file.
    return m_kind == kApplicationProfile && app != nullptr && app->m_pszRegistryKey != nullptr &&
           app->m_pszRegistryKey[0] != 0;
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
        if (IsApplicationRegistry()) {
            section = new OwnedKeySection(loading, AppKey::Current().Open(), name);
        } else {
            // The section is made without a file, then pointed at the profile. With no profile
            // name, it gets no file at all.
            CTKPPropExchangeIniFile* ini = new CTKPPropExchangeIniFile(loading, nullptr, name);
            if (app != nullptr && app->m_pszProfileName != nullptr)
                ini->AssignFile(app->m_pszProfileName);
            section = ini;
        }
    }
    return section;
}
