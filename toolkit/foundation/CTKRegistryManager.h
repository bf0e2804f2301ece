#pragma once
#include "Framework.h"

// CTKRegistryManager: reads and writes string values of the program's profile, below
// <root>\Software\<registry key>\<profile name>\<section> (registry key "Halvar" and profile
// name "Halvar Calder" in this program), or in the INI file when the process-wide INI file name is set.
// The list controls keep their column widths with it. The names are borrowed, not copied.
// One manager per caller; the last error is the result of the manager's last registry call.
class CTKRegistryManager {
public:
    explicit CTKRegistryManager(HKEY root = HKEY_CURRENT_USER);
    virtual ~CTKRegistryManager() = default;
    CTKRegistryManager(const CTKRegistryManager&) = delete;
    CTKRegistryManager& operator=(const CTKRegistryManager&) = delete;

    // The names below Software. Until they are set they are taken from the application (its
    // registry key and profile name).
    void SetNames(LPCWSTR registryKey, LPCWSTR profileName);

    virtual HKEY GetAppKey(REGSAM access);
    virtual HKEY GetSectionKey(LPCWSTR section, REGSAM access);

    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteStringValue(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    CString ReadStringValue(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue);

    LONG LastError() const { return m_lastError; }

    // The process-wide INI file; while it is empty the registry is used.
    static CString& IniFileName();

private:
    bool HaveNames();

    HKEY m_root;
    LPCWSTR m_registryKey = nullptr;
    LPCWSTR m_profileName = nullptr;
    LONG m_lastError = 0;
};
