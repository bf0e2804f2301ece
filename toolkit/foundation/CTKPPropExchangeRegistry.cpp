/*
 * Keeps properties as values under a registry sub-key that is opened on demand and kept open.
 * EnsureOpen creates or opens the section key, with read or write access by direction.
 * ExchangeProperty sends loads through LoadValue, which falls back to LoadDefault, and stores
 * through StoreValue, deleting the value instead when it equals the default. GetSection gives each
 * child its own handle to this section's key as the child's root. EmptySection deletes the
 * section's key tree and resets, so the next access makes it again.
 */
#include "CTKPPropExchangeRegistry.h"

#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNAMIC(CTKPPropExchangeRegistry, CTKPPropExchange)

namespace {

// These four types all pass through one DWORD registry value, in both directions.
bool IsIntegerType(VARTYPE type)
{
    return type == VT_I2 || type == VT_I4 || type == VT_BOOL || type == VT_UI1;
}

}  // namespace

// Only the application's key, fetched here, is owned. When there is no application or it has no
// key, the root stays null and every EnsureOpen fails.
CTKPPropExchangeRegistry::CTKPPropExchangeRegistry(BOOL loading, HKEY root, LPCWSTR section)
    : m_hRootKey(root), m_strSection(section)
{
    m_bLoading = loading;
    if (m_hRootKey == nullptr) {
        CWinApp* app = AfxGetApp();
        m_hRootKey = app != nullptr ? app->GetAppRegistryKey() : nullptr;
        m_bCloseRoot = m_hRootKey != nullptr;
    }
}

// A null owned root is kept as it is, so this section fails to open rather than using the
// application's key.
CTKPPropExchangeRegistry::CTKPPropExchangeRegistry(SubSection, BOOL loading, HKEY ownedRoot, LPCWSTR section)
    : m_hRootKey(ownedRoot), m_strSection(section), m_bCloseRoot(ownedRoot != nullptr)
{
    m_bLoading = loading;
}

CTKPPropExchangeRegistry::~CTKPPropExchangeRegistry()
{
    if (m_hSectionKey != nullptr)
        RegCloseKey(m_hSectionKey);
    if (m_bCloseRoot && m_hRootKey != nullptr)
        RegCloseKey(m_hRootKey);
}

BOOL CTKPPropExchangeRegistry::EnsureOpen()
{
    if (m_hRootKey == nullptr)
        return FALSE;
    if (!m_bOpened) {
        // Set before the attempt, so a failed open is not retried until EmptySection clears the
        // flag.
        m_bOpened = true;
        const REGSAM access = m_bLoading ? KEY_READ : KEY_WRITE;
        HKEY key = nullptr;
        // RegCreateKeyExW makes the key if it is missing, even when loading, so reading an absent
        // section leaves an empty key behind.
        if (RegCreateKeyExW(m_hRootKey, m_strSection, 0, nullptr, 0, access, nullptr, &key, nullptr) == ERROR_SUCCESS)
            m_hSectionKey = key;
    }
    return m_hSectionKey != nullptr;
}

BOOL CTKPPropExchangeRegistry::ReadString(LPCWSTR name, CString& text)
{
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query only learns the type and byte size. Any type but REG_SZ counts as absent,
    // and the caller then uses the default.
    if (RegQueryValueExW(m_hSectionKey, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return FALSE;
    // The stored data need not end with a zero: keep room for one of our own.
    const int chars = static_cast<int>(bytes / sizeof(WCHAR));
    LPWSTR buffer = text.GetBufferSetLength(chars + 1);
    // The size asked for stops one WCHAR short of the buffer, so the terminator slot stays free.
    // Example: 10 stored bytes give chars 5, a 6-WCHAR buffer, at most 10 bytes read, and
    // buffer[5] = 0.
    DWORD got = static_cast<DWORD>(chars) * sizeof(WCHAR);
    if (RegQueryValueExW(m_hSectionKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got) != ERROR_SUCCESS) {
        // Leaves the string empty when the second read fails, for example when the value grew
        // between the two queries.
        text.ReleaseBuffer(0);
        return FALSE;
    }
    buffer[got / sizeof(WCHAR)] = 0;
    text.ReleaseBuffer();
    return TRUE;
}

BOOL CTKPPropExchangeRegistry::LoadValue(LPCWSTR name, VARTYPE type, void* value)
{
    if (IsIntegerType(type)) {
        DWORD data = 0;
        DWORD bytes = sizeof(data);
        DWORD stored = 0;
        // The stored type is not checked. Data longer than 4 bytes makes the query fail, and the
        // caller then loads the default.
        if (RegQueryValueExW(m_hSectionKey, name, nullptr, &stored, reinterpret_cast<BYTE*>(&data), &bytes) != ERROR_SUCCESS)
            return FALSE;
        // Copies only the type's width from the DWORD, which on little-endian Windows is its
        // low-order bytes.
        memcpy(value, &data, GetTypeSize(type));
        return TRUE;
    }
    if (type == VT_R4 || type == VT_R8) {
        // Floats are stored as their raw bytes; anything of another size is not ours.
        BYTE data[8];
        DWORD bytes = sizeof(data);
        DWORD stored = 0;
        if (RegQueryValueExW(m_hSectionKey, name, nullptr, &stored, data, &bytes) != ERROR_SUCCESS ||
            stored != REG_BINARY || bytes != static_cast<DWORD>(GetTypeSize(type)))
            return FALSE;
        memcpy(value, data, bytes);
        return TRUE;
    }
    CString text;
    if (!ReadString(name, text))
        return FALSE;
    if (type == TKP_VT_STRING) {
        *static_cast<CString*>(value) = text;
        return TRUE;
    }
    if (type == TKP_VT_RECT) {
        RECT rect;
        // All four fields must parse. Text such as "1, 2, 3" gives 3, so the load fails and the
        // default is used.
        if (swscanf(text, L"%li, %li, %li, %li", &rect.left, &rect.top, &rect.right, &rect.bottom) != 4)
            return FALSE;
        *static_cast<RECT*>(value) = rect;
        return TRUE;
    }
    if (type == TKP_VT_SIZE) {
        SIZE size;
        if (swscanf(text, L"%li, %li", &size.cx, &size.cy) != 2)
            return FALSE;
        *static_cast<SIZE*>(value) = size;
        return TRUE;
    }
    return FALSE;
}

BOOL CTKPPropExchangeRegistry::StoreValue(LPCWSTR name, VARTYPE type, const void* value)
{
    if (IsIntegerType(type)) {
        DWORD data = 0;
        // The zeroed DWORD is filled with the type's bytes and the rest stay zero. A two-byte -1
        // is stored as 65535, and loading copies back the two low bytes, giving -1 again.
        memcpy(&data, value, GetTypeSize(type));
        return RegSetValueExW(m_hSectionKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
               ERROR_SUCCESS;
    }
    if (type == VT_R4 || type == VT_R8) {
        return RegSetValueExW(m_hSectionKey, name, 0, REG_BINARY, static_cast<const BYTE*>(value), GetTypeSize(type)) ==
               ERROR_SUCCESS;
    }
    CString text;
    if (type == TKP_VT_STRING) {
        text = *static_cast<const CString*>(value);
    } else if (type == TKP_VT_RECT) {
        const RECT* rect = static_cast<const RECT*>(value);
        text.Format(L"%i, %i, %i, %i", static_cast<int>(rect->left), static_cast<int>(rect->top),
                    static_cast<int>(rect->right), static_cast<int>(rect->bottom));
    } else if (type == TKP_VT_SIZE) {
        const SIZE* size = static_cast<const SIZE*>(value);
        text.Format(L"%i, %i", static_cast<int>(size->cx), static_cast<int>(size->cy));
    } else {
        return FALSE;
    }
    // The byte count includes the terminating zero.
    const DWORD bytes = static_cast<DWORD>(text.GetLength() + 1) * sizeof(WCHAR);
    return RegSetValueExW(m_hSectionKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()), bytes) ==
           ERROR_SUCCESS;
}

BOOL CTKPPropExchangeRegistry::ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def)
{
    const bool supported = IsIntegerType(type) || type == VT_R4 || type == VT_R8 || type == TKP_VT_STRING ||
                           type == TKP_VT_RECT || type == TKP_VT_SIZE;
    // An unsupported type fails before the registry is touched, so no default is loaded for it
    // either.
    if (!supported)
        return FALSE;
    if (m_bLoading) {
        // A missing key, a missing value, a wrong stored type and unparsable text all lead to the
        // default.
        if (!EnsureOpen() || !LoadValue(name, type, value))
            return LoadDefault(type, value, def);
        return TRUE;
    }
    if (!EnsureOpen())
        return FALSE;
    // A value equal to the default is deleted, not written, and the delete's result is ignored.
    // After EmptySection the key was made afresh, so the delete is skipped.
    if (IsSamePropValue(type, value, StoreDefaultOrNull(def))) {
        if (!m_bEmptied)
            RegDeleteValueW(m_hSectionKey, name);
        return TRUE;
    }
    return StoreValue(name, type, value);
}

BOOL CTKPPropExchangeRegistry::ExchangeBlob(LPCWSTR name, BYTE*& buffer, DWORD& length)
{
    if (!EnsureOpen())
        return FALSE;
    if (!m_bLoading)
        return RegSetValueExW(m_hSectionKey, name, 0, REG_BINARY, buffer, length) == ERROR_SUCCESS;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(m_hSectionKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return FALSE;
    bool allocated = false;
    // With no buffer from the caller, one is allocated with malloc and handed back. A zero-sized
    // value still gets 1 byte, so the call succeeds with length 0.
    if (buffer == nullptr) {
        buffer = static_cast<BYTE*>(malloc(size != 0 ? size : 1));
        if (buffer == nullptr)
            return FALSE;
        allocated = true;
    } else if (length < size) {
        return FALSE;
    }
    DWORD got = size;
    if (RegQueryValueExW(m_hSectionKey, name, nullptr, &type, buffer, &got) != ERROR_SUCCESS) {
        // Only a buffer allocated here is freed and reset. A caller's buffer is left to the
        // caller.
        if (allocated) {
            free(buffer);
            buffer = nullptr;
        }
        return FALSE;
    }
    length = got;
    return TRUE;
}

CTKPPropExchange* CTKPPropExchangeRegistry::GetSection(LPCWSTR name)
{
    // A parent that could not open its key hands out a section that cannot open one either:
    // a null root would otherwise mean the application's key, and the values would land there.
    HKEY own = nullptr;
    if (EnsureOpen()) {
        const REGSAM access = m_bLoading ? KEY_READ : KEY_READ | KEY_WRITE;
        // A null sub-key name opens a new handle to this section's own key. The child owns it and
        // closes it in its destructor, whatever then happens to this object's handle.
        if (RegOpenKeyExW(m_hSectionKey, nullptr, 0, access, &own) != ERROR_SUCCESS)
            own = nullptr;
    }
    // The child's path is relative to this section's key. The new object is returned to the
    // caller.
    CTKPPropExchangeRegistry* section = new CTKPPropExchangeRegistry(SubSection(), m_bLoading, own, name);
    section->InitSection(this);
    return section;
}

void CTKPPropExchangeRegistry::EmptySection()
{
    // Stays set, so later stores of default values skip the delete: the key holds nothing old to
    // remove.
    m_bEmptied = TRUE;
    if (m_hSectionKey != nullptr) {
        RegCloseKey(m_hSectionKey);
        m_hSectionKey = nullptr;
    }
    // An empty path would name the root itself, which is not this section's to delete.
    if (m_hRootKey != nullptr && !m_strSection.IsEmpty())
        RegDeleteTreeW(m_hRootKey, m_strSection);
    // The next access makes the key afresh.
    m_bOpened = false;
}

BOOL CTKPPropExchangeRegistry::StoresBinary()
{
    // Floats and blobs are kept as raw bytes in this store.
    return TRUE;
}
