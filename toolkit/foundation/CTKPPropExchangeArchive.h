#pragma once
#include "CTKPPropExchange.h"

// CTKPPropExchangeArchive: property exchange over a frame-work archive. Names and defaults are
// ignored; the values follow each other in the stream in the order of the exchange, so an
// archive holds every value (OmitsDefaults answers 0). The direction is the archive's. The
// archive is not owned; sections share it. A short read throws the archive exception.
class CTKPPropExchangeArchive : public CTKPPropExchange {
    DECLARE_DYNAMIC(CTKPPropExchangeArchive)
public:
    explicit CTKPPropExchangeArchive(CArchive& archive);

    BOOL ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def) override;
    BOOL ExchangeBlob(LPCWSTR name, BYTE*& buffer, DWORD& length) override;
    BOOL ExchangeClass(LPCWSTR name, CRuntimeClass*& runtimeClass, CRuntimeClass* defaultClass) override;
    BOOL ExchangeObject(CObject*& object, CRuntimeClass* expectedClass) override;
    CArchive* GetArchive(LPCWSTR name) override;
    void ReleaseArchive(LPCWSTR name, CArchive* archive) override;
    CTKPPropExchange* GetSection(LPCWSTR name) override;
    void WriteCount(DWORD count) override;
    DWORD ReadCount() override;
    void WriteBytes(LPCWSTR name, BYTE* buffer, DWORD length) override;
    DWORD ReadBytes(LPCWSTR name, BYTE* buffer, DWORD length) override;
    BOOL OmitsDefaults() override;
    BOOL StoresBinary() override;
    void ExchangeSchema() override;

    // Marks the schema version in the stream; an archive without it is of schema 17.
    static const DWORD kSchemaMarker = 0x0FF0ADBF;

protected:
    CArchive& m_archive;
};
