/*
 * Stores string values either in an INI file, when the process-wide name is set, or in the
 * registry under Software, the registry key and the profile name, creating those keys on demand.
 * Each registry call records its status as the last error. Every key a method opens for itself is
 * closed before it returns, while the keys returned by GetAppKey and GetSectionKey belong to the
 * caller.
 */
#include "CTKRegistryManager.h"
#include <cwchar>

namespace {
const REGSAM kReadWrite = 0x2001F;
}

CString& CTKRegistryManager::IniFileName()
{
    // A function-local static gives one name for the whole process, empty until a caller assigns
    // it.
    static CString s_iniFileName;
    return s_iniFileName;
}

CTKRegistryManager::CTKRegistryManager(HKEY root) : m_root(root) {}

void CTKRegistryManager::SetNames(LPCWSTR registryKey, LPCWSTR profileName)
{
    // Only the pointers are kept, so the strings must outlive the manager.
    m_registryKey = registryKey;
    m_profileName = profileName;
}

bool CTKRegistryManager::HaveNames()
{
    // If either name is null, both are taken from the application, replacing a name that was set.
    // With no application they stay as they are.
    if (m_registryKey == nullptr || m_profileName == nullptr) {
        if (CWinApp* app = AfxGetApp()) {
            m_registryKey = app->m_pszRegistryKey;
            m_profileName = app->m_pszProfileName;
        }
    }
    // Empty names count as missing.
    return m_registryKey != nullptr && m_profileName != nullptr && *m_registryKey && *m_profileName;
}

HKEY CTKRegistryManager::GetAppKey(REGSAM access)
{
    if (!HaveNames())
        return nullptr;
    HKEY software = nullptr, company = nullptr, app = nullptr;
    // Software is only opened; the two keys below it are created when absent.
    m_lastError = RegOpenKeyExW(m_root, L"Software", 0, access, &software);
    if (m_lastError == ERROR_SUCCESS) {
        DWORD disposition = 0;
        m_lastError = RegCreateKeyExW(software, m_registryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                      &company, &disposition);
        if (m_lastError == ERROR_SUCCESS) {
            m_lastError = RegCreateKeyExW(company, m_profileName, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                          nullptr, &app, &disposition);
            RegCloseKey(company);
        }
        RegCloseKey(software);
    }
    // The last status decides the result. For example, when the company key cannot be created, app
    // stays null and null is returned.
    return m_lastError == ERROR_SUCCESS ? app : nullptr;
}

HKEY CTKRegistryManager::GetSectionKey(LPCWSTR section, REGSAM access)
{
    HKEY app = GetAppKey(access);
    if (app == nullptr)
        return nullptr;
    HKEY key = nullptr;
    DWORD disposition = 0;
    m_lastError = RegCreateKeyExW(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                                  &disposition);
    RegCloseKey(app);
    return m_lastError == ERROR_SUCCESS ? key : nullptr;
}

BOOL CTKRegistryManager::WriteStringValue(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    // In INI mode every case, deletions included, goes straight to the profile-string function.
    if (!IniFileName().IsEmpty())
        return WritePrivateProfileStringW(section, entry, value, IniFileName());
    if (!HaveNames())
        return FALSE;
    if (entry == nullptr) {
        HKEY app = GetAppKey(0);
        if (app == nullptr)
            return FALSE;
        // Deletes the section key below the application key.
        m_lastError = RegDeleteKeyW(app, section);
        RegCloseKey(app);
        return m_lastError == ERROR_SUCCESS;
    }
    HKEY key = GetSectionKey(section, kReadWrite);
    if (key == nullptr)
        return FALSE;
    if (value == nullptr) {
        m_lastError = RegDeleteValueW(key, entry);
    } else {
        // Size in bytes including the terminator: "abc" gives (3 + 1) * 2 = 8.
        const DWORD bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
        m_lastError = RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
    }
    RegCloseKey(key);
    return m_lastError == ERROR_SUCCESS;
}

CString CTKRegistryManager::ReadStringValue(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    if (!IniFileName().IsEmpty()) {
        CString text;
        // At most 4096 characters, terminator included, are read; longer text is cut.
        GetPrivateProfileStringW(section, entry, defaultValue ? defaultValue : L"", text.GetBuffer(4096), 4096,
                                 IniFileName());
        text.ReleaseBuffer();
        return text;
    }
    if (!HaveNames())
        return CString(defaultValue);
    HKEY app = GetAppKey(KEY_READ);
    if (app == nullptr)
        return CString(defaultValue);
    // A missing section is only opened, never created, by a read.
    HKEY key = nullptr;
    m_lastError = RegOpenKeyExW(app, section, 0, KEY_READ, &key);
    RegCloseKey(app);
    if (m_lastError != ERROR_SUCCESS)
        return CString(defaultValue);
    CString result(defaultValue);
    DWORD type = 0, bytes = 0;
    m_lastError = RegQueryValueExW(key, entry, nullptr, &type, nullptr, &bytes);
    // Only a REG_SZ of at least one character's size is read; other types or sizes keep the
    // default.
    if (m_lastError == ERROR_SUCCESS && type == REG_SZ && bytes >= sizeof(wchar_t)) {
        CString value;
        // For example, 10 bytes gives 5 characters; GetBuffer(5) leaves room for a sixth, which
        // receives the terminator.
        const int chars = static_cast<int>(bytes / sizeof(wchar_t));
        m_lastError = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(value.GetBuffer(chars)),
                                       &bytes);
        // The stored text may lack its terminator; the buffer has room for one more character.
        value.GetBuffer(chars)[bytes / sizeof(wchar_t)] = L'\0';
        value.ReleaseBuffer();
        // A failed second query keeps the default.
        if (m_lastError == ERROR_SUCCESS)
            result = value;
    }
    RegCloseKey(key);
    return result;
}
