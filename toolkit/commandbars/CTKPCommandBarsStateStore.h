#pragma once
#include "Framework.h"
#include "CReplaceable.h"

class CTKPPropExchange;

// CTKPCommandBarsStateStore: where the command bars' saved state lives: the application's
// profile (its registry key when it has one, else its INI file), or an INI file or registry key
// named by the caller. Each section is opened on its own, under the names the command bars give
// ("CommandBars-Bar0", "CommandBars-Summary", ...). Plain data, one thread.
class CTKPCommandBarsStateStore {
public:
    enum Kind { kApplicationProfile, kIniFile, kRegistryKey };

    // Where the application's registry key comes from: the application's own
    // (CWinApp::GetAppRegistryKey) unless a test installs its own with Scoped. The caller closes
    // the key; null when there is no application or its key cannot be opened.
    class AppKey : public CReplaceable<AppKey> {
    public:
        virtual ~AppKey() = default;
        virtual HKEY Open();
    };

    // Opens the application's key once for many sections (below).
    class SharedAppKey;

    CTKPCommandBarsStateStore() = default;
    static CTKPCommandBarsStateStore IniFile(LPCWSTR path);
    // The key stays the caller's; it must outlive the store's sections.
    static CTKPCommandBarsStateStore RegistryKey(HKEY root);

    // The caller releases the section (InternalRelease); a section that cannot be opened
    // loads defaults and stores nothing.
    CTKPPropExchange* OpenSection(BOOL loading, LPCWSTR name) const;
    Kind GetKind() const { return m_kind; }
    // The application's profile, kept in its registry key.
    bool IsApplicationRegistry() const;

private:
    Kind m_kind = kApplicationProfile;
    CString m_strIniFile;
    HKEY m_hRoot = nullptr;
};

// While it lives, the sections of an application profile kept in the registry are opened in
// one application key opened once (a layout's load opens a section per bar and per dock
// bar); any other store is used as it is. Store() answers the store to open sections in.
class CTKPCommandBarsStateStore::SharedAppKey {
public:
    explicit SharedAppKey(const CTKPCommandBarsStateStore& store);
    ~SharedAppKey();
    SharedAppKey(const SharedAppKey&) = delete;
    SharedAppKey& operator=(const SharedAppKey&) = delete;
    const CTKPCommandBarsStateStore& Store() const { return m_store; }

private:
    CTKPCommandBarsStateStore m_store;
    HKEY m_hKey = nullptr;
};
