#pragma once
#include "Framework.h"

class CTKPPropExchange;

// CTKPCommandBarsStateStore: where the command bars' saved state lives: the application's
// profile (its registry key when it has one, else its INI file), or an INI file or registry key
// named by the caller. Each section is opened on its own, under the names the command bars give
// ("CommandBars-Bar0", "CommandBars-Summary", ...). Plain data, one thread.
class CTKPCommandBarsStateStore {
public:
    enum Kind { kApplicationProfile, kIniFile, kRegistryKey };

    CTKPCommandBarsStateStore() = default;
    static CTKPCommandBarsStateStore IniFile(LPCWSTR path);
    // The key stays the caller's; it must outlive the store's sections.
    static CTKPCommandBarsStateStore RegistryKey(HKEY root);

    // The caller releases the section (InternalRelease); a section that cannot be opened
    // loads defaults and stores nothing.
    CTKPPropExchange* OpenSection(BOOL loading, LPCWSTR name) const;
    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind = kApplicationProfile;
    CString m_strIniFile;
    HKEY m_hRoot = nullptr;
};
