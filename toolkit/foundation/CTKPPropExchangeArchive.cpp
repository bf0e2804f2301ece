/*
 * Writes each exchanged value straight into the frame-work archive in call order, so loading must
 * repeat exactly the sequence of calls made when storing. Names and defaults are ignored. Numbers,
 * currency, dates, rectangles and sizes have fixed-width binary forms; strings use the archive's
 * string encoding, and variants add a type word before the value. Blobs and counts use the
 * archive's compact count and classes its class records. Sections and serialised objects share the
 * one archive, so a section is simply a continuation of the stream.
 */
#include "CTKPPropExchangeArchive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTKPPropExchangeArchive, CTKPPropExchange)

namespace {

// Schema given to a stream whose next bytes are not kSchemaMarker when ExchangeSchema loads.
const int kSchemaWithoutMarker = 17;
// Largest single read when a blob is loaded into a buffer allocated here.
const DWORD kBlobReadStep = 64 * 1024;

// The stream form of a VARIANT: its type word, then the value. Only the scalar and text types
// have a form; any other type is written as VT_EMPTY (and reported) and refused when read.
BOOL StoreVariant(CArchive& ar, const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY: case VT_NULL: ar << static_cast<WORD>(v.vt); return TRUE;
    case VT_UI1: ar << static_cast<WORD>(v.vt) << v.bVal; return TRUE;
    case VT_I2: ar << static_cast<WORD>(v.vt) << static_cast<WORD>(v.iVal); return TRUE;
    // A VARIANT_BOOL takes two bytes here, while a VT_BOOL property (a BOOL) takes four in
    // ExchangeProperty.
    case VT_BOOL: ar << static_cast<WORD>(v.vt) << static_cast<WORD>(v.boolVal); return TRUE;
    case VT_I4: case VT_ERROR: ar << static_cast<WORD>(v.vt) << static_cast<LONG>(v.lVal); return TRUE;
    case VT_R4: ar << static_cast<WORD>(v.vt) << v.fltVal; return TRUE;
    case VT_R8: ar << static_cast<WORD>(v.vt) << v.dblVal; return TRUE;
    case VT_DATE: ar << static_cast<WORD>(v.vt) << static_cast<double>(v.date); return TRUE;
    case VT_CY: ar << static_cast<WORD>(v.vt) << static_cast<LONGLONG>(v.cyVal.int64); return TRUE;
    case VT_BSTR: ar << static_cast<WORD>(v.vt) << CString(v.bstrVal); return TRUE;
    default:
        // Written as empty, so the reader stays in step with the values that follow.
        ar << static_cast<WORD>(VT_EMPTY);
        return FALSE;
    }
}

// Reads what StoreVariant wrote. A type word that StoreVariant never writes throws the archive's
// bad-schema exception before result is touched.
void LoadVariant(CArchive& ar, COleVariant& result)
{
    WORD type = 0;
    ar >> type;
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    switch (type) {
    case VT_EMPTY: case VT_NULL: break;
    case VT_UI1: ar >> v.bVal; break;
    case VT_I2: { WORD w; ar >> w; v.iVal = static_cast<SHORT>(w); break; }
    case VT_BOOL: { WORD w; ar >> w; v.boolVal = static_cast<VARIANT_BOOL>(w); break; }
    case VT_I4: case VT_ERROR: { LONG l; ar >> l; v.lVal = l; break; }
    case VT_R4: ar >> v.fltVal; break;
    case VT_R8: ar >> v.dblVal; break;
    case VT_DATE: { double d; ar >> d; v.date = d; break; }
    case VT_CY: { LONGLONG n; ar >> n; v.cyVal.int64 = n; break; }
    case VT_BSTR: {
        CString text;
        ar >> text;
        v.bstrVal = text.AllocSysString();
        break;
    }
    default:
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // result takes the built VARIANT, including any BSTR, without copying it; its previous content
    // is cleared first.
    result.Clear();
    result.Attach(v);
}

}  // namespace

// The direction comes from the archive, so the two always agree.
CTKPPropExchangeArchive::CTKPPropExchangeArchive(CArchive& archive) : m_archive(archive)
{
    m_bLoading = archive.IsLoading();
}

// Most values are fixed-width records: VT_I2 two bytes, VT_I4 and VT_BOOL four, VT_R8 eight, VT_CY
// two DWORDs with the low part first, VT_DATE the eight-byte day count then a four-byte status,
// RECT 16 raw bytes and SIZE 8. Strings and variants are the exceptions. An unknown type code
// reads and writes nothing and answers TRUE.
BOOL CTKPPropExchangeArchive::ExchangeProperty(LPCWSTR, VARTYPE type, void* value, const void*)
{
    CArchive& ar = m_archive;
    // Loading goes through the archive's extraction operators, which throw on a short read, so
    // each known type answers TRUE.
    if (m_bLoading) {
        switch (type) {
        // The WORD is read back as signed: 0xFFFF gives -1.
        case VT_I2: { WORD w; ar >> w; *static_cast<short*>(value) = static_cast<short>(w); return TRUE; }
        case VT_I4: { LONG l; ar >> l; *static_cast<int*>(value) = l; return TRUE; }
        case VT_R4: ar >> *static_cast<float*>(value); return TRUE;
        case VT_R8: ar >> *static_cast<double*>(value); return TRUE;
        case VT_CY: {
            DWORD low, high;
            ar >> low >> high;
            static_cast<CY*>(value)->Lo = low;
            static_cast<CY*>(value)->Hi = static_cast<LONG>(high);
            return TRUE;
        }
        case VT_DATE: {
            COleDateTime* date = static_cast<COleDateTime*>(value);
            LONG status;
            ar >> date->m_dt >> status;
            date->m_status = static_cast<COleDateTime::DateTimeStatus>(status);
            return TRUE;
        }
        case VT_BOOL: { LONG l; ar >> l; *static_cast<BOOL*>(value) = l; return TRUE; }
        case VT_VARIANT: LoadVariant(ar, *static_cast<COleVariant*>(value)); return TRUE;
        case VT_UI1: ar >> *static_cast<BYTE*>(value); return TRUE;
        case TKP_VT_STRING: ar >> *static_cast<CString*>(value); return TRUE;
        // EnsureRead throws unless the whole RECT or SIZE is there.
        case TKP_VT_RECT: ar.EnsureRead(value, sizeof(RECT)); return TRUE;
        case TKP_VT_SIZE: ar.EnsureRead(value, sizeof(SIZE)); return TRUE;
        default: return TRUE;
        }
    }
    switch (type) {
    case VT_I2: ar << static_cast<WORD>(*static_cast<const short*>(value)); return TRUE;
    case VT_I4: ar << static_cast<LONG>(*static_cast<const int*>(value)); return TRUE;
    case VT_R4: ar << *static_cast<const float*>(value); return TRUE;
    case VT_R8: ar << *static_cast<const double*>(value); return TRUE;
    case VT_CY:
        ar << static_cast<DWORD>(static_cast<const CY*>(value)->Lo)
           << static_cast<DWORD>(static_cast<const CY*>(value)->Hi);
        return TRUE;
    case VT_DATE: {
        const COleDateTime* date = static_cast<const COleDateTime*>(value);
        ar << date->m_dt << static_cast<LONG>(date->m_status);
        return TRUE;
    }
    case VT_BOOL: ar << static_cast<LONG>(*static_cast<const BOOL*>(value)); return TRUE;
    // Only the variant form can answer FALSE here, for a type that StoreVariant has no form for.
    case VT_VARIANT: return StoreVariant(ar, *static_cast<const VARIANT*>(value));
    case VT_UI1: ar << *static_cast<const BYTE*>(value); return TRUE;
    case TKP_VT_STRING: ar << *static_cast<const CString*>(value); return TRUE;
    case TKP_VT_RECT: ar.Write(value, sizeof(RECT)); return TRUE;
    case TKP_VT_SIZE: ar.Write(value, sizeof(SIZE)); return TRUE;
    default: return TRUE;
    }
}

BOOL CTKPPropExchangeArchive::ExchangeBlob(LPCWSTR, BYTE*& buffer, DWORD& length)
{
    // A blob is stored as the archive's count followed by the raw bytes; an empty blob is the
    // count alone.
    if (!m_bLoading) {
        m_archive.WriteCount(length);
        if (length != 0)
            m_archive.Write(buffer, length);
        return TRUE;
    }
    const DWORD count = static_cast<DWORD>(m_archive.ReadCount());
    // A caller buffer must hold the stored count; a smaller one answers FALSE without reading the
    // bytes.
    if (buffer != nullptr) {
        if (length < count)
            return FALSE;
        length = count;
        // A short read answers FALSE; length already holds the stored count.
        return m_archive.Read(buffer, count) == count;
    }
    // The stored count is not believed: the bytes are read in steps, so nothing larger than what
    // the stream really holds is ever allocated.
    std::vector<BYTE> bytes;
    // A count of 150000 is read as 65536, 65536 and 18928 bytes. A stream that ends early fails on
    // its current step, before the rest is allocated.
    while (bytes.size() < count) {
        const DWORD step = std::min<DWORD>(count - static_cast<DWORD>(bytes.size()), kBlobReadStep);
        const size_t done = bytes.size();
        bytes.resize(done + step);
        if (m_archive.Read(bytes.data() + done, step) != step)
            return FALSE;
    }
    // At least one byte is allocated, so even a zero-length blob hands the caller a buffer to
    // free.
    buffer = static_cast<BYTE*>(malloc(count != 0 ? count : 1));
    if (buffer == nullptr)
        return FALSE;
    if (count != 0)
        memcpy(buffer, bytes.data(), count);
    length = count;
    return TRUE;
}

// The archive's class record stands in for the name. On loading, the schema number stored with the
// class becomes this exchanger's schema, and the default class is not used.
BOOL CTKPPropExchangeArchive::ExchangeClass(LPCWSTR, CRuntimeClass*& runtimeClass, CRuntimeClass*)
{
    if (!m_bLoading) {
        if (runtimeClass == nullptr)
            return FALSE;
        m_archive.WriteClass(runtimeClass);
        return TRUE;
    }
    UINT schema = 0;
    // With no expected class, any class the record names is accepted.
    runtimeClass = m_archive.ReadClass(nullptr, &schema);
    if (runtimeClass == nullptr)
        return FALSE;
    m_nSchema = static_cast<int>(schema);
    return TRUE;
}

BOOL CTKPPropExchangeArchive::ExchangeObject(CObject*& object, CRuntimeClass* expectedClass)
{
    // Creation and the kind check come from the base; on storing, the base writes only the class
    // record.
    if (!CTKPPropExchange::ExchangeObject(object, expectedClass))
        return FALSE;
    // Later references to the object in the same archive resolve to it.
    m_archive.MapObject(object);
    return TRUE;
}

// Serialised objects go inline into this same archive, so ReleaseArchive must leave it alone.
CArchive* CTKPPropExchangeArchive::GetArchive(LPCWSTR)
{
    return &m_archive;
}

void CTKPPropExchangeArchive::ReleaseArchive(LPCWSTR, CArchive*)
{
}

// Names mean nothing in a stream: a section is a new exchanger on the shared archive with the
// parent's settings, and its values follow the parent's in order.
CTKPPropExchange* CTKPPropExchangeArchive::GetSection(LPCWSTR)
{
    CTKPPropExchangeArchive* section = new CTKPPropExchangeArchive(m_archive);
    section->InitSection(this);
    return section;
}

// The compact count is the archive's own count encoding, not a "Count" property.
void CTKPPropExchangeArchive::WriteCount(DWORD count)
{
    m_archive.WriteCount(count);
}

DWORD CTKPPropExchangeArchive::ReadCount()
{
    return static_cast<DWORD>(m_archive.ReadCount());
}

void CTKPPropExchangeArchive::WriteBytes(LPCWSTR, BYTE* buffer, DWORD length)
{
    m_archive.Write(buffer, length);
}

// Answers the number of bytes actually read, which may be less than length at the end of the
// stream.
DWORD CTKPPropExchangeArchive::ReadBytes(LPCWSTR, BYTE* buffer, DWORD length)
{
    return m_archive.Read(buffer, length);
}

// Every value must be in the stream for later reads to line up, so defaults are never left out.
BOOL CTKPPropExchangeArchive::OmitsDefaults()
{
    return FALSE;
}

// Objects with a binary form go through GetArchive, which here is this stream.
BOOL CTKPPropExchangeArchive::StoresBinary()
{
    return TRUE;
}

void CTKPPropExchangeArchive::ExchangeSchema()
{
    // Storing always writes the marker first, then the schema as a LONG.
    if (!m_bLoading) {
        m_archive << kSchemaMarker << static_cast<LONG>(m_nSchema);
        return;
    }
    DWORD marker = 0;
    // Loading reads the pair only when the next DWORD is the marker; otherwise the stream is taken
    // as one of schema 17.
    if (m_archive.Peek(&marker, sizeof(marker)) && marker == kSchemaMarker) {
        LONG schema = 0;
        m_archive >> marker >> schema;
        m_nSchema = schema;
    } else {
        m_nSchema = kSchemaWithoutMarker;
    }
}
