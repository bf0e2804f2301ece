/*
 * Base behaviour for property exchange: a back end supplies ExchangeProperty for single values,
 * and the blob, class, object, archive, count and typed helper routines here are built on it.
 * Blobs become letter text, classes become their name strings, and serialised objects go through
 * an archive over a memory file whose bytes travel as a blob between GetArchive and
 * ReleaseArchive. CopyPropValue and IsSamePropValue give the back ends one rule for applying
 * defaults on load and for spotting default values on store. Sections copy their parent's schema,
 * context, emptied state and default switches through InitSection.
 */
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeEnumerator.h"

#include <cstdlib>
#include <cstring>
#include <cstddef>

IMPLEMENT_DYNAMIC(CTKPPropExchange, CCmdTarget)

// A type-7 value is the date-time object itself: the day count and then the status.
static_assert(offsetof(COleDateTime, m_status) == 8, "date-time record layout");

namespace {

// Current schema, exchanged by ExchangeSchema as the default of "Schema": a back end that omits
// defaults, such as the INI one, writes nothing while the schema is 21, and on loading a missing
// key gives 21 back.
const int kSchemaVersion = 21;
// Buffer size of every archive that GetArchive creates over a memory file.
const UINT kArchiveBufferSize = 4096;
// Growth step of the memory file that collects a stored object's bytes.
const UINT kMemFileGrowBytes = 1024;

}  // namespace

CTKPPropExchange::CTKPPropExchange() = default;

// A back end's GetSection runs this on each new section before handing it out. The emptied flag is
// copied so that a section under an emptied parent skips deleting keys that are already gone.
void CTKPPropExchange::InitSection(const CTKPPropExchange* parent)
{
    m_bChildSection = true;
    m_nSchema = parent->m_nSchema;
    m_pOwnerContext = parent->m_pOwnerContext;
    m_bEmptied = parent->m_bEmptied;
    m_bUseDefaultOnLoad = parent->m_bUseDefaultOnLoad;
    m_bUseDefaultOnStore = parent->m_bUseDefaultOnStore;
}

// Each width matches the in-memory value its type code points to: 12 for VT_DATE is the date-time
// object's eight-byte day count plus its four-byte status (see the assertion above), 16 is a RECT
// of four LONGs, and 8 is a SIZE of two.
int CTKPPropExchange::GetTypeSize(VARTYPE type)
{
    switch (type) {
    case VT_UI1: return 1;
    case VT_I2: return 2;
    case VT_I4:
    case VT_R4:
    case VT_BOOL: return 4;
    case VT_R8:
    case VT_CY: return 8;
    case VT_DATE: return 12;
    case VT_BSTR: return 4;
    case VT_VARIANT: return 16;
    case TKP_VT_RECT: return 16;
    case TKP_VT_SIZE: return 8;
    default: return 0;
    }
}

// Raw types are copied byte for byte over GetTypeSize bytes (2 for VT_I2, 12 for VT_DATE). A BSTR
// gets a fresh SysAllocString copy, and a VARIANT or CString goes through its own assignment. A
// null source, which is how LoadDefault passes a missing or disabled default, answers FALSE and
// leaves dest untouched; so does an unknown type.
BOOL CTKPPropExchange::CopyPropValue(VARTYPE type, void* dest, const void* src)
{
    if (src == nullptr || dest == nullptr)
        return FALSE;
    switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BOOL: case VT_UI1: case TKP_VT_RECT: case TKP_VT_SIZE:
        memcpy(dest, src, GetTypeSize(type));
        return TRUE;
    case VT_BSTR: {
        BSTR copy = SysAllocString(*static_cast<const BSTR*>(src));
        *static_cast<BSTR*>(dest) = copy;
        return TRUE;
    }
    // COleVariant assignment can throw a frame-work exception; it is deleted here and reported as
    // FALSE, so callers only ever see the boolean.
    case VT_VARIANT:
        try {
            *static_cast<COleVariant*>(dest) = *static_cast<const VARIANT*>(src);
            return TRUE;
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
    case TKP_VT_STRING:
        *static_cast<CString*>(dest) = *static_cast<const CString*>(src);
        return TRUE;
    default:
        return FALSE;
    }
}

// Identical pointers, including two nulls, match. A value never matches a null default, so with no
// default, or with UseDefaultOnStore off, a storing back end always writes the value.
BOOL CTKPPropExchange::IsSamePropValue(VARTYPE type, const void* value, const void* def)
{
    if (value == def)
        return TRUE;
    if (value == nullptr || def == nullptr)
        return FALSE;
    switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY:
    case VT_BOOL: case VT_UI1: case TKP_VT_RECT: case TKP_VT_SIZE:
        return memcmp(value, def, GetTypeSize(type)) == 0;
    // Dates compare by status first. Two valid dates compare by day count and two null dates are
    // equal; any other pair of equal statuses, such as two invalid dates, counts as different.
    case VT_DATE: {
        const COleDateTime& a = *static_cast<const COleDateTime*>(value);
        const COleDateTime& b = *static_cast<const COleDateTime*>(def);
        if (a.GetStatus() != b.GetStatus())
            return FALSE;
        if (a.GetStatus() == COleDateTime::valid)
            return a.m_dt == b.m_dt;
        return a.GetStatus() == COleDateTime::null;
    }
    // A null BSTR counts as the empty string, so a null value matches an empty default.
    case VT_BSTR: {
        BSTR a = *static_cast<const BSTR*>(value);
        BSTR b = *static_cast<const BSTR*>(def);
        return wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
    }
    case VT_VARIANT:
        return static_cast<const COleVariant*>(value)->operator==(*static_cast<const VARIANT*>(def));
    case TKP_VT_STRING:
        return static_cast<const CString*>(value)->Compare(*static_cast<const CString*>(def)) == 0;
    default:
        return FALSE;
    }
}

// Answers FALSE and leaves value as it was when def is null or UseDefaultOnLoad is off; otherwise
// the default is copied into value.
BOOL CTKPPropExchange::LoadDefault(VARTYPE type, void* value, const void* def) const
{
    return CopyPropValue(type, value, LoadDefaultOrNull(def));
}

// The INI form: two letters per byte, low nibble first, 'A' to 'P'.
BOOL CTKPPropExchange::ExchangeBlob(LPCWSTR name, BYTE*& buffer, DWORD& length)
{
    // Storing: each byte becomes two letters, low nibble first. So 0x3C is written as 'M' (12)
    // then 'D' (3), and a 5-byte blob becomes 10 letters. An empty blob equals the empty default
    // and is handled as a default by the back end.
    if (!m_bLoading) {
        CString text;
        LPWSTR out = text.GetBufferSetLength(static_cast<int>(length) * 2);
        for (DWORD i = 0; i < length; ++i) {
            out[2 * i] = static_cast<WCHAR>(L'A' + (buffer[i] & 0x0F));
            out[2 * i + 1] = static_cast<WCHAR>(L'A' + (buffer[i] >> 4));
        }
        text.ReleaseBuffer(static_cast<int>(length) * 2);
        const CString empty;
        return ExchangeProperty(name, TKP_VT_STRING, &text, &empty);
    }
    // Loading passes no default, so a missing key answers FALSE and leaves buffer and length
    // untouched.
    CString text;
    if (!ExchangeProperty(name, TKP_VT_STRING, &text, nullptr))
        return FALSE;
    const int chars = text.GetLength();
    // An odd letter count cannot be whole bytes, so it is refused.
    if (chars % 2 != 0)
        return FALSE;
    const DWORD bytes = static_cast<DWORD>(chars / 2);
    // An empty stored blob succeeds without allocating anything; a caller-supplied buffer keeps
    // its length.
    if (bytes == 0) {
        if (buffer == nullptr)
            length = 0;
        return TRUE;
    }
    // With no buffer, exactly the decoded size is allocated for the caller. A caller buffer must
    // hold every byte, otherwise nothing is decoded.
    if (buffer == nullptr) {
        buffer = static_cast<BYTE*>(malloc(bytes));
        if (buffer == nullptr)
            return FALSE;
        length = bytes;
    } else if (length < bytes) {
        return FALSE;
    }
    // Reverses the letter pairs: "MD" gives 12 + 16 * 3 = 0x3C.
    for (DWORD i = 0; i < bytes; ++i) {
        const int low = text[2 * i] - L'A';
        const int high = text[2 * i + 1] - L'A';
        buffer[i] = static_cast<BYTE>(low + 16 * high);
    }
    length = bytes;
    return TRUE;
}

BOOL CTKPPropExchange::ExchangeClass(LPCWSTR name, CRuntimeClass*& runtimeClass, CRuntimeClass* defaultClass)
{
    // Storing writes the class name against the default class's name, so the default class is not
    // written where defaults are omitted; a null class is refused.
    if (!m_bLoading) {
        if (runtimeClass == nullptr)
            return FALSE;
        CString className(runtimeClass->m_lpszClassName);
        CString defaultName(defaultClass != nullptr ? defaultClass->m_lpszClassName : "");
        return ExchangeProperty(name, TKP_VT_STRING, &className, &defaultName);
    }
    CString className;
    // No stored name falls back to defaultClass, which may itself be null, and still succeeds. No
    // default is passed, so a missing key always lands here.
    if (!ExchangeProperty(name, TKP_VT_STRING, &className, nullptr)) {
        runtimeClass = defaultClass;
        return TRUE;
    }
    // A name that no registered class carries answers FALSE and leaves runtimeClass as it was.
    CRuntimeClass* found = CRuntimeClass::FromName(className.ToAnsi());
    if (found == nullptr)
        return FALSE;
    runtimeClass = found;
    return TRUE;
}

BOOL CTKPPropExchange::ExchangeObject(CObject*& object, CRuntimeClass* expectedClass)
{
    // Loading creates an object of the class stored under "Class", falling back to expectedClass.
    // object is set only when creation succeeds and the result is of the expected kind; an object
    // of the wrong kind is deleted here.
    if (m_bLoading) {
        CRuntimeClass* runtimeClass = nullptr;
        if (!ExchangeClass(L"Class", runtimeClass, expectedClass) || runtimeClass == nullptr)
            return FALSE;
        CObject* created = runtimeClass->CreateObject();
        if (created == nullptr)
            return FALSE;
        if (expectedClass != nullptr && !created->IsKindOf(expectedClass)) {
            delete created;
            return FALSE;
        }
        object = created;
        return TRUE;
    }
    // Storing records only the object's class, with expectedClass as default; nothing else of the
    // object is written here.
    if (object == nullptr)
        return FALSE;
    CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    ExchangeClass(L"Class", runtimeClass, expectedClass);
    return TRUE;
}

CArchive* CTKPPropExchange::GetArchive(LPCWSTR name)
{
    // Loading decodes the named blob into a malloc'd buffer and wraps it in a memory file for a
    // load archive. A missing or empty blob gives null, so there is nothing to deserialise.
    if (m_bLoading) {
        BYTE* bytes = nullptr;
        DWORD length = 0;
        if (!ExchangeBlob(name, bytes, length) || bytes == nullptr || length == 0) {
            free(bytes);
            return nullptr;
        }
        CMemFile* file = new CMemFile();
        file->Attach(bytes, length);
        return new CArchive(file, CArchive::load, kArchiveBufferSize);
    }
    // Storing hands out an empty, growing memory file. Its bytes are written as the blob only in
    // ReleaseArchive, so every archive from here must be passed back there.
    CMemFile* file = new CMemFile(kMemFileGrowBytes);
    return new CArchive(file, CArchive::store, kArchiveBufferSize);
}

void CTKPPropExchange::ReleaseArchive(LPCWSTR name, CArchive* archive)
{
    if (archive == nullptr)
        return;
    CFile* file = archive->GetFile();
    // Only archives over a memory file, as GetArchive creates, are torn down; any other archive is
    // left to its owner.
    if (file == nullptr || !file->IsKindOf(RUNTIME_CLASS(CMemFile)))
        return;
    CMemFile* memFile = static_cast<CMemFile*>(file);
    BYTE* bytes = nullptr;
    try {
        // Flush moves the archive's buffered bytes into the memory file before its length is
        // taken; the bytes are then detached and written as the blob. A frame-work exception here
        // is dropped so the cleanup below still runs.
        if (!m_bLoading) {
            archive->Flush();
            DWORD length = static_cast<DWORD>(memFile->GetLength());
            bytes = memFile->Detach();
            ExchangeBlob(name, bytes, length);
        }
    } catch (CException* e) {
        e->Delete();
    }
    // Abort closes the archive without raising before it is deleted.
    archive->Abort();
    delete archive;
    // When loading, the buffer ExchangeBlob malloc'd is still attached; detaching it lets free
    // release it, and the memory file is then deleted without a buffer.
    if (bytes == nullptr)
        bytes = memFile->Detach();
    free(bytes);
    delete memFile;
}

// The base only sets the flag; sections inherit it and storing back ends consult it.
void CTKPPropExchange::EmptySection()
{
    m_bEmptied = TRUE;
}

// Counts travel as the int property "Count" with default 0, so a zero count is not written where
// defaults are omitted and a missing one reads as 0. A DWORD above INT_MAX passes as a negative
// int and comes back as the same DWORD.
void CTKPPropExchange::WriteCount(DWORD count)
{
    int value = static_cast<int>(count);
    ExchangePropInt(this, L"Count", value, 0);
}

DWORD CTKPPropExchange::ReadCount()
{
    int value = 0;
    ExchangePropInt(this, L"Count", value, 0);
    return static_cast<DWORD>(value);
}

void CTKPPropExchange::WriteBytes(LPCWSTR name, BYTE* buffer, DWORD length)
{
    ExchangeBlob(name, buffer, length);
}

// Answers the decoded byte count, or 0 when the blob is missing, malformed or larger than the
// buffer.
DWORD CTKPPropExchange::ReadBytes(LPCWSTR name, BYTE* buffer, DWORD length)
{
    return ExchangeBlob(name, buffer, length) ? length : 0;
}

// Named back ends may leave out values that equal their defaults.
BOOL CTKPPropExchange::OmitsDefaults()
{
    return TRUE;
}

// Text media keep objects as properties rather than as archive blobs.
BOOL CTKPPropExchange::StoresBinary()
{
    return FALSE;
}

// The base has nothing to open, so it always succeeds.
BOOL CTKPPropExchange::EnsureOpen()
{
    m_bOpened = true;
    return TRUE;
}

CTKPPropExchangeEnumerator* CTKPPropExchange::GetEnumerator(LPCWSTR name)
{
    return new CTKPPropExchangeEnumerator(this, name);
}

// Exchanges the schema with 21 as its default; see kSchemaVersion.
void CTKPPropExchange::ExchangeSchema()
{
    ExchangePropInt(this, L"Schema", m_nSchema, kSchemaVersion);
}

// Sections are CCmdTarget objects, so they are released through their reference count rather than
// deleted.
void ReleasePropExchangeSection(CTKPPropExchange* section)
{
    if (section != nullptr)
        section->InternalRelease();
}

void DeletePropExchangeEnumerator(CTKPPropExchangeEnumerator* enumerator)
{
    delete enumerator;
}

// Each typed helper maps its C++ type to a type code. The by-value default lives for the whole
// call, long enough for ExchangeProperty to copy or compare it.
BOOL ExchangePropByte(CTKPPropExchange* px, LPCWSTR name, BYTE& value, BYTE def)
{
    return px->ExchangeProperty(name, VT_UI1, &value, &def);
}

BOOL ExchangePropShort(CTKPPropExchange* px, LPCWSTR name, short& value, short def)
{
    return px->ExchangeProperty(name, VT_I2, &value, &def);
}

BOOL ExchangePropInt(CTKPPropExchange* px, LPCWSTR name, int& value, int def)
{
    return px->ExchangeProperty(name, VT_I4, &value, &def);
}

// Without a default, loading a missing value answers FALSE and leaves value unchanged, and storing
// never treats the value as a default.
BOOL ExchangePropInt(CTKPPropExchange* px, LPCWSTR name, int& value)
{
    return px->ExchangeProperty(name, VT_I4, &value, nullptr);
}

BOOL ExchangePropBool(CTKPPropExchange* px, LPCWSTR name, BOOL& value, BOOL def)
{
    return px->ExchangeProperty(name, VT_BOOL, &value, &def);
}

BOOL ExchangePropString(CTKPPropExchange* px, LPCWSTR name, CString& value, LPCWSTR def)
{
    const CString defaultText(def);
    return px->ExchangeProperty(name, TKP_VT_STRING, &value, &defaultText);
}

BOOL ExchangePropString(CTKPPropExchange* px, LPCWSTR name, CString& value)
{
    return px->ExchangeProperty(name, TKP_VT_STRING, &value, nullptr);
}

BOOL ExchangePropSize(CTKPPropExchange* px, LPCWSTR name, SIZE& value, SIZE def)
{
    return px->ExchangeProperty(name, TKP_VT_SIZE, &value, &def);
}

BOOL ExchangePropRect(CTKPPropExchange* px, LPCWSTR name, RECT& value, RECT def)
{
    return px->ExchangeProperty(name, TKP_VT_RECT, &value, &def);
}

BOOL ExchangePropBlob(CTKPPropExchange* px, LPCWSTR name, BYTE*& buffer, DWORD& length)
{
    return px->ExchangeBlob(name, buffer, length);
}

BOOL ExchangePropClass(CTKPPropExchange* px, LPCWSTR name, CRuntimeClass*& runtimeClass, CRuntimeClass* defaultClass)
{
    return px->ExchangeClass(name, runtimeClass, defaultClass);
}

BOOL ExchangePropSerialize(CTKPPropExchange* px, LPCWSTR name, CObject* object)
{
    // GetArchive answers null when a loading blob is missing or empty; that counts as failure, and
    // Serialize is never called.
    CArchive* archive = px->GetArchive(name);
    if (archive == nullptr)
        return FALSE;
    // Any failure but the two below goes to the caller, but the archive is handed back first.
    const CScopeExit releaseArchive([px, name, archive] { px->ReleaseArchive(name, archive); });
    // OLE and archive exceptions from Serialize become FALSE. The scope guard still hands the
    // archive back; in the memory-file form, storing then writes whatever bytes were gathered.
    BOOL result = TRUE;
    try {
        object->Serialize(*archive);
    } catch (COleException* e) {
        e->Delete();
        result = FALSE;
    } catch (CArchiveException* e) {
        e->Delete();
        result = FALSE;
    }
    return result;
}
