#pragma once
#include "CTKPPropExchange.h"

// CTKPPropExchangeRegistry: property exchange in a registry key. A section is the sub-key
// <root>\<section path>, made on first access in either direction; a property is a value named
// after it (integers REG_DWORD, floats REG_BINARY, strings, rectangles and sizes REG_SZ, blobs
// REG_BINARY). A null root means the application's registry key, owned and closed with the
// exchanger. Sub-sections hold a handle of their own, so emptying a parent leaves them valid. Values equal to their default are removed rather than written. One thread.
class CTKPPropExchangeRegistry : public CTKPPropExchange {
    DECLARE_DYNAMIC(CTKPPropExchangeRegistry)
public:
    CTKPPropExchangeRegistry(BOOL loading, HKEY root, LPCWSTR section);
    ~CTKPPropExchangeRegistry() override;

    BOOL ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def) override;
    BOOL ExchangeBlob(LPCWSTR name, BYTE*& buffer, DWORD& length) override;
    CTKPPropExchange* GetSection(LPCWSTR name) override;
    void EmptySection() override;
    BOOL StoresBinary() override;
    BOOL EnsureOpen() override;

protected:
    // A sub-section: it owns its own handle of the parent's key (null when the parent could not
    // open it, and then it never falls back to the application's key).
    struct SubSection {};
    CTKPPropExchangeRegistry(SubSection, BOOL loading, HKEY ownedRoot, LPCWSTR section);

    BOOL LoadValue(LPCWSTR name, VARTYPE type, void* value);
    BOOL StoreValue(LPCWSTR name, VARTYPE type, const void* value);
    BOOL ReadString(LPCWSTR name, CString& text);

    HKEY m_hSectionKey = nullptr;
    HKEY m_hRootKey = nullptr;
    CString m_strSection;
    BOOL m_bCloseRoot = FALSE;
};
