#pragma once
#include "Framework.h"

class CTKPPropExchangeEnumerator;

// Property type codes: the OLE VARTYPE numbers plus the toolkit's own string, rectangle and size.
enum : VARTYPE {
    TKP_VT_STRING = 30,   // CString
    TKP_VT_RECT = 100,    // RECT
    TKP_VT_SIZE = 101     // SIZE
};

// CTKPPropExchange: saves and restores an object's state as named, typed properties and named
// sub-sections. An object describes its state once, in one routine that both reads and writes;
// the exchanger decides the direction (fixed at construction) and the medium (an archive, the
// registry or an INI file, in the derived classes). Sections are reference counted: a section
// from GetSection is released with InternalRelease (ReleasePropExchangeSection).
// Every exchange answers a boolean and callers go on with the next property after a false; only
// the archive back end throws (the frame work's archive exception on a short read).
// One thread per exchanger.
class CTKPPropExchange : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPPropExchange)
public:
    CTKPPropExchange();

    BOOL IsLoading() const { return m_bLoading; }
    int GetSchema() const { return m_nSchema; }
    void SetSchema(int schema) { m_nSchema = schema; }
    BOOL IsRootSection() const { return !m_bChildSection; }
    BOOL IsSectionEmptied() const { return m_bEmptied; }
    void UseDefaultOnLoad(BOOL use) { m_bUseDefaultOnLoad = use; }
    void UseDefaultOnStore(BOOL use) { m_bUseDefaultOnStore = use; }
    void* GetOwnerContext() const { return m_pOwnerContext; }
    void SetOwnerContext(void* context) { m_pOwnerContext = context; }

    // value points to a variable of the type; def to a value of the same type, or null.
    virtual BOOL ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def) = 0;
    // A null buffer on loading is allocated with malloc (the caller frees it) and length set.
    virtual BOOL ExchangeBlob(LPCWSTR name, BYTE*& buffer, DWORD& length);
    virtual BOOL ExchangeClass(LPCWSTR name, CRuntimeClass*& runtimeClass, CRuntimeClass* defaultClass);
    virtual BOOL ExchangeObject(CObject*& object, CRuntimeClass* expectedClass);
    virtual CArchive* GetArchive(LPCWSTR name);
    virtual void ReleaseArchive(LPCWSTR name, CArchive* archive);
    virtual CTKPPropExchange* GetSection(LPCWSTR name) = 0;
    virtual void EmptySection();
    virtual void WriteCount(DWORD count);
    virtual DWORD ReadCount();
    virtual void WriteBytes(LPCWSTR name, BYTE* buffer, DWORD length);
    virtual DWORD ReadBytes(LPCWSTR name, BYTE* buffer, DWORD length);
    // 0 only where every value must be written (an archive).
    virtual BOOL OmitsDefaults();
    // 1 where objects with a binary form should go through GetArchive.
    virtual BOOL StoresBinary();
    virtual BOOL EnsureOpen();
    // The caller deletes the enumerator.
    virtual CTKPPropExchangeEnumerator* GetEnumerator(LPCWSTR name);
    virtual void ExchangeSchema();

    // Width of a type for raw copies and comparisons; 0 for types without one.
    static int GetTypeSize(VARTYPE type);
    // Copy and comparison rules of the registry and INI back ends.
    static BOOL CopyPropValue(VARTYPE type, void* dest, const void* src);
    static BOOL IsSamePropValue(VARTYPE type, const void* value, const void* def);

protected:
    // A section starts as a copy of its parent's settings.
    void InitSection(const CTKPPropExchange* parent);
    // Loading: apply the default (if honoured) to the value; the answer is the copy's.
    BOOL LoadDefault(VARTYPE type, void* value, const void* def) const;
    const void* LoadDefaultOrNull(const void* def) const { return m_bUseDefaultOnLoad ? def : nullptr; }
    const void* StoreDefaultOrNull(const void* def) const { return m_bUseDefaultOnStore ? def : nullptr; }

    void* m_pOwnerContext = nullptr;
    BOOL m_bLoading = FALSE;
    int m_nSchema = 21;
    bool m_bChildSection = false;
    BOOL m_bEmptied = FALSE;
    bool m_bOpened = false;
    BOOL m_bUseDefaultOnLoad = TRUE;
    BOOL m_bUseDefaultOnStore = TRUE;
};

// Drops the caller's reference to a section handed out by GetSection (null is ignored).
void ReleasePropExchangeSection(CTKPPropExchange* section);
void DeletePropExchangeEnumerator(CTKPPropExchangeEnumerator* enumerator);

// Typed helpers: each passes the address of its by-value default, so a default is always present;
// the forms without a default pass none.
BOOL ExchangePropByte(CTKPPropExchange* px, LPCWSTR name, BYTE& value, BYTE def);
BOOL ExchangePropShort(CTKPPropExchange* px, LPCWSTR name, short& value, short def);
BOOL ExchangePropInt(CTKPPropExchange* px, LPCWSTR name, int& value, int def);
BOOL ExchangePropInt(CTKPPropExchange* px, LPCWSTR name, int& value);
BOOL ExchangePropBool(CTKPPropExchange* px, LPCWSTR name, BOOL& value, BOOL def);
BOOL ExchangePropString(CTKPPropExchange* px, LPCWSTR name, CString& value, LPCWSTR def);
BOOL ExchangePropString(CTKPPropExchange* px, LPCWSTR name, CString& value);
BOOL ExchangePropSize(CTKPPropExchange* px, LPCWSTR name, SIZE& value, SIZE def);
BOOL ExchangePropRect(CTKPPropExchange* px, LPCWSTR name, RECT& value, RECT def);
BOOL ExchangePropBlob(CTKPPropExchange* px, LPCWSTR name, BYTE*& buffer, DWORD& length);
BOOL ExchangePropClass(CTKPPropExchange* px, LPCWSTR name, CRuntimeClass*& runtimeClass, CRuntimeClass* defaultClass);
// The object serialises itself into the archive that the exchanger hands out for the name.
BOOL ExchangePropSerialize(CTKPPropExchange* px, LPCWSTR name, CObject* object);
