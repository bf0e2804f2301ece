/*
 * Stores properties as text values in an INI file through the Win32 profile functions, one file
 * section per exchanger, with child sections named "parent\child". ValueToText writes the text
 * form of each type and TextToValue reads it back. Strings are escaped and quoted so the profile
 * reader returns them unchanged, and values equal to their default are deleted rather than
 * written. With no file assigned, EnsureOpen creates a temporary file that the root exchanger
 * deletes on destruction; sections share their parent's file and settings but never delete it.
 * EmptySection removes a section and all of its subsections.
 */
#include "CTKPPropExchangeIniFile.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CTKPPropExchangeIniFile, CTKPPropExchange)

namespace {

// First buffer size for one value; a value that fills it is read again with 16000 characters, then
// with doubling sizes.
const DWORD kFirstReadChars = 256;
const DWORD kSecondReadChars = 16000;
// A value longer than this is not ours; it stops the buffer from growing without end.
const DWORD kMaxReadChars = 64u * 1024u * 1024u;
// First buffer size for the list of section names in EmptySection.
const DWORD kSectionNamesChars = 8000;
// m_lcidDateTime holds this when no locale is set, which selects the fixed date text of
// FormatDateTime and ParseDateTime.
const LCID kNoLocale = static_cast<LCID>(-1);

// Types written as a plain decimal integer.
bool IsIntegerType(VARTYPE type)
{
    return type == VT_I2 || type == VT_I4 || type == VT_BOOL || type == VT_UI1;
}

// "%g" keeps six digits, which loses most floats and doubles; the shortest of "%g", then 9 or 17
// digits, that reads back as the same value is written instead, so "%g" text is unchanged
// wherever it was exact.
CString FormatFloat(double value, bool single)
{
    // The double 0.1 prints as "0.1" and reads back exactly, so that text is kept; 1.0/3 prints as
    // "0.333333", which reads back differently, so it is written with 17 digits instead.
    CString text;
    text.Format(L"%g", value);
    const double back = wcstod(text, nullptr);
    const bool exact = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    if (!exact || std::isnan(value))
        text.Format(single ? L"%.9g" : L"%.17g", value);
    return text;
}

// A list of zero-terminated names ending with an empty one, read with a growing buffer; the
// reader answers the number of characters copied, which is size - 2 when the list was cut.
template <class TReader>
std::vector<WCHAR> ReadNameList(DWORD firstSize, TReader reader)
{
    // Starts at firstSize and doubles while the reader reports a cut list, up to kMaxReadChars: a
    // size of 256 gives a 258-wide buffer, and a reader answer of 254 moves on to 512.
    DWORD size = firstSize;
    for (;;) {
        std::vector<WCHAR> buffer(size + 2, 0);
        const DWORD got = reader(buffer.data(), size);
        if (got != size - 2 || size >= kMaxReadChars) {
            // The result is trimmed to what was copied and ends in two zeros, so callers can walk
            // it name by name until the empty one.
            buffer.resize(got + 2);
            buffer[got] = 0;
            buffer[got + 1] = 0;
            return buffer;
        }
        size *= 2;
    }
}

}  // namespace

CTKPPropExchangeIniFile::CTKPPropExchangeIniFile(BOOL loading, LPCWSTR parentSection, LPCWSTR name)
{
    m_bLoading = loading;
    // A section under a parent is named "parent\name": "Main" then "Tools" gives "Main\Tools".
    if (parentSection != nullptr && parentSection[0] != 0) {
        m_strSection = parentSection;
        m_strSection += L'\\';
        m_strSection += name;
    } else {
        m_strSection = name;
    }
}

CTKPPropExchangeIniFile::~CTKPPropExchangeIniFile()
{
    // Only the root deletes a temporary file it created. Sections inherit m_bOwnsFile, but
    // InitSection marks them as children, and an assigned file is never owned.
    if (!m_bChildSection && m_bOwnsFile && !m_strFileName.IsEmpty())
        DeleteFileW(m_strFileName);
}

void CTKPPropExchangeIniFile::AssignFile(LPCWSTR fileName)
{
    // An assigned file belongs to the caller. The emptied flag is cleared, so the next store
    // deletes default-valued keys again.
    m_strFileName = fileName;
    m_bOwnsFile = FALSE;
    m_bEmptied = FALSE;
}

BOOL CTKPPropExchangeIniFile::EnsureOpen()
{
    // The temporary file is tried only once; if it cannot be made, later calls answer FALSE
    // without retrying.
    if (!m_bOpened) {
        m_bOpened = true;
        if (m_strFileName.IsEmpty()) {
            WCHAR tempPath[MAX_PATH] = {};
            WCHAR tempFile[MAX_PATH] = {};
            // GetTempFileName with 0 creates an empty file under a unique name, so the path exists
            // before any value is written.
            if (GetTempPathW(MAX_PATH, tempPath) != 0 && GetTempFileNameW(tempPath, L"tkp", 0, tempFile) != 0) {
                m_strFileName = tempFile;
                m_bOwnsFile = TRUE;
            }
        }
    }
    return !m_strFileName.IsEmpty();
}

BOOL CTKPPropExchangeIniFile::ReadText(LPCWSTR name, CString& text)
{
    DWORD size = kFirstReadChars;
    for (;;) {
        LPWSTR buffer = text.GetBufferSetLength(static_cast<int>(size));
        const DWORD got = GetPrivateProfileStringW(m_strSection, name, L"", buffer, size, m_strFileName);
        text.ReleaseBuffer(static_cast<int>(got));
        // A full buffer may have cut the value; long strings and blobs must come back whole.
        if (got != size - 1 || size >= kMaxReadChars)
            break;
        // GetPrivateProfileString answers size - 1 when it cut the value, so sizes run 256, 16000,
        // 32000, 64000 and so on.
        size = size == kFirstReadChars ? kSecondReadChars : size * 2;
    }
    // A missing key also gives empty text, so the answer is always TRUE and callers must tell
    // empty from missing.
    return TRUE;
}

BOOL CTKPPropExchangeIniFile::HasKey(LPCWSTR name)
{
    // A null key name makes the profile function list every key in the section.
    std::vector<WCHAR> keys = ReadNameList(kFirstReadChars, [this](LPWSTR buffer, DWORD size) {
        return GetPrivateProfileStringW(m_strSection, nullptr, L"", buffer, size, m_strFileName);
    });
    for (LPCWSTR key = keys.data(); *key != 0; key += wcslen(key) + 1) {
        // Key names compare without case, as the profile functions treat them.
        if (_wcsicmp(key, name) == 0)
            return TRUE;
    }
    return FALSE;
}

// Backslash, newline, carriage return and tab become two-character escapes, so every value stays
// on one line of the file; "x", newline, "y" is written as the four characters x\ny.
CString CTKPPropExchangeIniFile::EscapeText(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR ch = text[i];
        switch (ch) {
        case L'\\': result += L"\\\\"; break;
        case L'\n': result += L"\\n"; break;
        case L'\r': result += L"\\r"; break;
        case L'\t': result += L"\\t"; break;
        default: result += ch; break;
        }
    }
    return result;
}

CString CTKPPropExchangeIniFile::UnescapeText(const CString& text)
{
    CString result(text);
    if (result.Find(L'\\') < 0)
        return result;
    // Escaped backslashes are parked as two \x01 characters first, so that stored text of
    // backslash, backslash, n gives a backslash followed by n rather than a newline.
    result.Replace(L"\\\\", L"\x01\x01");
    result.Replace(L"\\n", L"\n");
    result.Replace(L"\\r", L"\r");
    result.Replace(L"\\t", L"\t");
    result.Replace(L"\x01\x01", L"\\");
    return result;
}

// Year, day, month: the order the stored files have always used.
CString CTKPPropExchangeIniFile::FormatDateTime(DATE value)
{
    // The whole-day part picks the form: 0 days gives the time only, a whole number of days gives
    // the date only, and anything else gives both.
    SYSTEMTIME st = {};
    VariantTimeToSystemTime(value, &st);
    const double days = std::trunc(value);
    CString text;
    if (days != 0) {
        if (value == days)
            text.Format(L"%04u-%02u-%02u", st.wYear, st.wDay, st.wMonth);
        else
            text.Format(L"%04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wDay, st.wMonth, st.wHour, st.wMinute,
                        st.wSecond);
    } else {
        text.Format(L"%02u:%02u:%02u", st.wHour, st.wMinute, st.wSecond);
    }
    return text;
}

BOOL CTKPPropExchangeIniFile::ParseDateTime(LPCWSTR text, DATE& value)
{
    unsigned short year = 0, day = 0, month = 0, hour = 0, minute = 0, second = 0;
    // Tries year-day-month with an optional time: 3 fields is a date, 5 adds hours and minutes, 6
    // adds seconds. Any other count goes on to the time-only form.
    const int dateFields = swscanf(text, L"%hu-%hu-%huT%hu:%hu:%hu", &year, &day, &month, &hour, &minute, &second);
    if (dateFields == 3 || dateFields == 5 || dateFields == 6) {
        SYSTEMTIME st = {};
        st.wYear = year;
        st.wMonth = month;
        st.wDay = day;
        st.wHour = dateFields >= 5 ? hour : 0;
        st.wMinute = dateFields >= 5 ? minute : 0;
        st.wSecond = dateFields == 6 ? second : 0;
        double converted = 0;
        // An impossible date, such as month 13, makes the conversion fail and the text is refused.
        if (!SystemTimeToVariantTime(&st, &converted))
            return FALSE;
        value = converted;
        return TRUE;
    }
    hour = minute = second = 0;
    const int timeFields = swscanf(text, L"%hu:%hu:%hu", &hour, &minute, &second);
    if (timeFields != 2 && timeFields != 3)
        return FALSE;
    // A bare time is a fraction of a day: "12:30" gives (43200 + 1800) / 86400 = 0.520833.
    value = (hour * 3600.0 + minute * 60.0 + (timeFields == 3 ? second : 0)) / 86400.0;
    return TRUE;
}

BOOL CTKPPropExchangeIniFile::ValueToText(VARTYPE type, const void* value, CString& text) const
{
    // Integers are widened through a zeroed DWORD of the type's width. A short of -1 is written as
    // 65535, and the matching narrowing in TextToValue reads it back as -1; TRUE is written as 1.
    if (IsIntegerType(type)) {
        DWORD data = 0;
        memcpy(&data, value, GetTypeSize(type));
        text.Format(L"%i", static_cast<int>(data));
        return TRUE;
    }
    switch (type) {
    case VT_R4: text = FormatFloat(*static_cast<const float*>(value), true); return TRUE;
    case VT_R8: text = FormatFloat(*static_cast<const double*>(value), false); return TRUE;
    case VT_DATE: {
        const COleDateTime& date = *static_cast<const COleDateTime*>(value);
        // Without a locale, the fixed FormatDateTime text is written from the day count. With a
        // locale, a date that is not valid is written as "Invalid DateTime", which then fails to
        // parse and so loads as the default.
        if (m_lcidDateTime == kNoLocale)
            text = FormatDateTime(date.m_dt);
        else
            text = date.GetStatus() == COleDateTime::valid ? date.Format(0, m_lcidDateTime) : CString(L"Invalid DateTime");
        return TRUE;
    }
    case VT_VARIANT: {
        const VARIANT& variant = *static_cast<const VARIANT*>(value);
        if (m_lcidDateTime == kNoLocale && variant.vt == VT_DATE) {
            text = FormatDateTime(variant.date);
            return TRUE;
        }
        VARIANT converted;
        VariantInit(&converted);
        // Other variant types are turned into text by the OLE conversion in the set locale, or in
        // locale 0 when none is set.
        const LCID locale = m_lcidDateTime == kNoLocale ? 0 : m_lcidDateTime;
        if (FAILED(VariantChangeTypeEx(&converted, const_cast<VARIANT*>(&variant), locale, 0, VT_BSTR)))
            return FALSE;
        text = converted.bstrVal;
        VariantClear(&converted);
        return TRUE;
    }
    // Escaping comes first, so the quote test sees the text exactly as it will be stored.
    case TKP_VT_STRING: text = QuoteIfTrimmed(EscapeText(*static_cast<const CString*>(value))); return TRUE;
    case TKP_VT_RECT: {
        const RECT* rect = static_cast<const RECT*>(value);
        // Written as "left, top, right, bottom", for example "0, 0, 640, 480".
        text.Format(L"%i, %i, %i, %i", static_cast<int>(rect->left), static_cast<int>(rect->top),
                    static_cast<int>(rect->right), static_cast<int>(rect->bottom));
        return TRUE;
    }
    case TKP_VT_SIZE: {
        const SIZE* size = static_cast<const SIZE*>(value);
        text.Format(L"%i, %i", static_cast<int>(size->cx), static_cast<int>(size->cy));
        return TRUE;
    }
    default: return FALSE;
    }
}

// The profile reader drops blanks around a value and one pair of quotes around it; a value that
// would lose either is written inside a pair of quotes of its own, which the reader removes.
CString CTKPPropExchangeIniFile::QuoteIfTrimmed(const CString& text)
{
    // A value starting with a space is wrapped in quotes. A value already inside matching quotes,
    // such as 'a', gets a second pair, so the reader removes only the outer one.
    const int length = text.GetLength();
    if (length == 0)
        return text;
    const WCHAR first = text[0];
    const WCHAR last = text[length - 1];
    const bool blankEdge = first == L' ' || first == L'\t' || last == L' ' || last == L'\t';
    const bool quoted = length >= 2 && (first == L'"' || first == L'\'') && last == first;
    if (!blankEdge && !quoted)
        return text;
    return L"\"" + text + L"\"";
}

BOOL CTKPPropExchangeIniFile::TextToValue(VARTYPE type, const CString& text, void* value) const
{
    if (IsIntegerType(type)) {
        // The text is read as a 64-bit number, and only its low bytes are kept, up to the type's
        // width.
        const DWORD data = static_cast<DWORD>(_wtoi64(text));
        memcpy(value, &data, GetTypeSize(type));
        return TRUE;
    }
    switch (type) {
    case VT_R4: *static_cast<float*>(value) = static_cast<float>(wcstod(text, nullptr)); return TRUE;
    case VT_R8: *static_cast<double*>(value) = wcstod(text, nullptr); return TRUE;
    case VT_DATE: {
        COleDateTime& date = *static_cast<COleDateTime*>(value);
        if (m_lcidDateTime != kNoLocale) {
            COleDateTime parsed;
            // With a locale, COleDateTime parses the text in that locale; a failure answers FALSE
            // and the caller falls back to the default.
            if (!parsed.ParseDateTime(text, 0, m_lcidDateTime))
                return FALSE;
            date = parsed;
            return TRUE;
        }
        DATE parsed = 0;
        if (!ParseDateTime(text, parsed))
            return FALSE;
        date.m_dt = parsed;
        date.SetStatus(COleDateTime::valid);
        return TRUE;
    }
    case VT_VARIANT: {
        COleVariant& variant = *static_cast<COleVariant*>(value);
        DATE parsed = 0;
        // Variants are stored as text, so on loading, text that reads as a date or time becomes
        // VT_DATE and anything else becomes a string variant.
        if (m_lcidDateTime == kNoLocale && ParseDateTime(text, parsed)) {
            variant.Clear();
            variant.vt = VT_DATE;
            variant.date = parsed;
        } else {
            variant = COleVariant(text);
        }
        return TRUE;
    }
    case TKP_VT_STRING: *static_cast<CString*>(value) = UnescapeText(text); return TRUE;
    case TKP_VT_RECT: {
        RECT rect;
        // Fewer than four numbers refuse the text, so the value falls back to the default.
        if (swscanf(text, L"%li, %li, %li, %li", &rect.left, &rect.top, &rect.right, &rect.bottom) != 4)
            return FALSE;
        *static_cast<RECT*>(value) = rect;
        return TRUE;
    }
    case TKP_VT_SIZE: {
        SIZE size;
        if (swscanf(text, L"%li, %li", &size.cx, &size.cy) != 2)
            return FALSE;
        *static_cast<SIZE*>(value) = size;
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CTKPPropExchangeIniFile::ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def)
{
    // Types with no text form, such as VT_CY, are refused in both directions.
    const bool supported = IsIntegerType(type) || type == VT_R4 || type == VT_R8 || type == VT_DATE ||
                           type == VT_VARIANT || type == TKP_VT_STRING || type == TKP_VT_RECT || type == TKP_VT_SIZE;
    if (!supported)
        return FALSE;
    if (m_bLoading) {
        // With no file, loading falls straight back to the default.
        if (!EnsureOpen())
            return LoadDefault(type, value, def);
        CString text;
        ReadText(name, text);
        // An empty text stored on purpose is a value; only a missing key takes the default.
        const bool present = !text.IsEmpty() || (type == TKP_VT_STRING && HasKey(name));
        if (!present || !TextToValue(type, text, value))
            return LoadDefault(type, value, def);
        return TRUE;
    }
    if (!EnsureOpen())
        return FALSE;
    // A value equal to the honoured default is not written. Its key is deleted instead, unless the
    // section was emptied and has nothing left to delete.
    if (IsSamePropValue(type, value, StoreDefaultOrNull(def))) {
        if (!m_bEmptied)
            WritePrivateProfileStringW(m_strSection, name, nullptr, m_strFileName);
        return TRUE;
    }
    CString text;
    if (!ValueToText(type, value, text))
        return FALSE;
    // WritePrivateProfileString answers nonzero on success, and that answer is passed on.
    return WritePrivateProfileStringW(m_strSection, name, text, m_strFileName);
}

CTKPPropExchange* CTKPPropExchangeIniFile::GetSection(LPCWSTR name)
{
    // The parent's file is created first, so the section shares it instead of making its own
    // temporary file.
    EnsureOpen();
    CTKPPropExchangeIniFile* section = new CTKPPropExchangeIniFile(m_bLoading, m_strSection, name);
    section->InitSection(this);
    section->m_strFileName = m_strFileName;
    // Ownership is copied, but only the root's destructor deletes the file.
    section->m_bOwnsFile = m_bOwnsFile;
    section->m_bOpened = true;
    section->m_lcidDateTime = m_lcidDateTime;
    return section;
}

void CTKPPropExchangeIniFile::EmptySection()
{
    // Emptying happens once per flag: later calls, and a section with no name, do nothing.
    if (m_bEmptied || m_strSection.IsEmpty())
        return;
    // The flag is set before anything is deleted, and stays set even when no file can be opened.
    m_bEmptied = TRUE;
    if (!EnsureOpen())
        return;
    std::vector<WCHAR> names = ReadNameList(kSectionNamesChars, [this](LPWSTR buffer, DWORD size) {
        return GetPrivateProfileSectionNamesW(buffer, size, m_strFileName);
    });
    // Matches the section itself and every section under it: for "A", both "A" and "A\B" are
    // removed, but "AB" stays, because the prefix ends in a backslash.
    const CString prefix = m_strSection + L"\\";
    std::vector<CString> doomed;
    for (LPCWSTR section = names.data(); *section != 0; section += wcslen(section) + 1) {
        const CString sectionName(section);
        if (sectionName.CompareNoCase(m_strSection) == 0 ||
            (sectionName.GetLength() > prefix.GetLength() &&
             sectionName.Left(prefix.GetLength()).CompareNoCase(prefix) == 0))
            doomed.push_back(sectionName);
    }
    // Names are gathered first and deleted afterwards; a null key deletes the whole section.
    for (const CString& section : doomed)
        WritePrivateProfileStringW(section, nullptr, nullptr, m_strFileName);
}
