/*
 * Registry access with a chosen 32- or 64-bit view, detection of the in-memory rescue environment,
 * queries of the system's architecture and version, launching of help, and the size texts shown
 * and read back by the program. Every registry routine opens its key through RegKey, which closes
 * it when the routine returns. FormatByteSize divides by 1024 while the figure is above 1000 and
 * writes it with FormatFixed; ParseByteSize reads such texts back with the same unit names.
 * FormatSizeWithin and FormatSizeRange use that read-back to pick texts whose parsed value stays
 * inside a range. The unit names are loaded once, on first use, by UnitText.
 */
#include "SystemHelpers.h"
#include "AfxDecimalDigits.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include <shellapi.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The machine hives whose entries in the hive list IsHiveListEmpty checks; an entry with text
// names the file that backs that hive.
const wchar_t* const kHiveNames[] = {
    L"\\REGISTRY\\MACHINE\\HARDWARE", L"\\REGISTRY\\MACHINE\\SAM", L"\\REGISTRY\\MACHINE\\SECURITY",
    L"\\REGISTRY\\MACHINE\\SOFTWARE", L"\\REGISTRY\\MACHINE\\SYSTEM",
};
const wchar_t kHiveListKey[] = L"SYSTEM\\CurrentControlSet\\Control\\hivelist";

// REG_VIEW_32 and REG_VIEW_64 become WOW64 access flags only on 64-bit Windows, where two views
// exist; any other view value gives 0, the process's own view.
REGSAM ViewFlag(int nView)
{
    if (!Is64BitWindows())
        return 0;
    if (nView == REG_VIEW_32)
        return KEY_WOW64_32KEY;
    if (nView == REG_VIEW_64)
        return KEY_WOW64_64KEY;
    return 0;
}

// Owns one open key handle and closes it in the destructor; copying is deleted so the handle is
// closed exactly once.
class RegKey
{
public:
    RegKey() = default;
    ~RegKey()
    {
        if (m_h)
            RegCloseKey(m_h);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    bool Open(HKEY root, LPCWSTR subKey, REGSAM sam)
    {
        return RegOpenKeyExW(root, subKey, 0, sam, &m_h) == ERROR_SUCCESS;
    }
    // Creates any missing keys of the path, so every writer below also makes the key it writes
    // into.
    bool Create(HKEY root, LPCWSTR subKey, REGSAM sam)
    {
        return RegCreateKeyExW(root, subKey, 0, nullptr, 0, sam, nullptr, &m_h, nullptr) == ERROR_SUCCESS;
    }
    HKEY Get() const { return m_h; }

private:
    HKEY m_h = nullptr;
};

// The locale's decimal point of the C runtime, as the size texts use it.
wchar_t RuntimeDecimalPoint()
{
    // The '#' fallback stands when the locale has no decimal point; only the first byte of the
    // locale's point is handed to mbtowc.
    const lconv* lc = localeconv();
    if (!lc || !lc->decimal_point || !lc->decimal_point[0])
        return L'#';
    wchar_t wc = L'#';
    mbtowc(&wc, lc->decimal_point, 1);
    return wc;
}

const CString& UnitText(UINT nID)
{
    // Built on the first call and kept for the process; the index nID - IDS_UNIT_BYTES needs the
    // five ids to be consecutive in this order, and callers pass only these five.
    static const CString units[5]
        = {MAKECSTRRESOURCE(IDS_UNIT_BYTES), MAKECSTRRESOURCE(IDS_UNIT_KB), MAKECSTRRESOURCE(IDS_UNIT_MB),
           MAKECSTRRESOURCE(IDS_UNIT_GB), MAKECSTRRESOURCE(IDS_UNIT_TB)};
    return units[nID - IDS_UNIT_BYTES];
}

} // namespace

// ---- rescue environment -------------------------------------------------------------------

BOOL IsHiveListEmpty(HKEY hRoot)
{
    // The rescue environment keeps its hives in memory: its hive list names them without
    // files. A machine whose hive list cannot be read at all is not taken for it, since
    // this probe lifts the administrator requirement.
    RegKey key;
    if (!key.Open(hRoot, kHiveListKey, KEY_READ))
        return FALSE;
    bool anyRead = false;
    for (const wchar_t* hive : kHiveNames) {
        // 16383 / 2 gives 8191 characters, so sizeof(buffer) hands 16382 bytes to the reader.
        wchar_t buffer[16383 / sizeof(wchar_t)];
        // A hive whose entry cannot be read is skipped; only entries that were read count.
        if (RegReadStringValue(hRoot, kHiveListKey, hive, buffer, sizeof(buffer), REG_VIEW_DEFAULT)) {
            anyRead = true;
            // Any entry with text means a file backs that hive, so this is a normal system.
            if (buffer[0])
                return FALSE;
        }
    }
    // TRUE only when at least one entry was read and all entries read were empty.
    return anyRead ? TRUE : FALSE;
}

BOOL IsKettleEnvironment(HKEY hRoot)
{
    if (!IsHiveListEmpty(hRoot))
        return FALSE;
    wchar_t value[5];
    // The value buffer holds 5 characters (10 bytes), so only texts of up to 4 characters are
    // read; the match is case-sensitive.
    if (!RegReadStringValue(hRoot, L"SYSTEM", L"AmIKettle", value, sizeof(value), REG_VIEW_DEFAULT))
        return FALSE;
    return wcscmp(value, L"Yes") == 0;
}

// The result is allocated with new[] and the caller frees it with delete[]; null when the key or
// value is missing or the value is not REG_SZ.
LPWSTR GetTargetRoot(HKEY hRoot)
{
    RegKey key;
    if (!key.Open(hRoot, L"SYSTEM", KEY_QUERY_VALUE))
        return nullptr;
    DWORD size = 128;
    // The first try offers 128 bytes; on ERROR_MORE_DATA the size reported in got is used for one
    // second try, and a second shortfall returns null.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Zero-filled with room for a terminator the stored text may lack.
        std::vector<BYTE> buffer(size + sizeof(wchar_t), 0);
        DWORD type = 0;
        DWORD got = size;
        const LONG rc = RegQueryValueExW(key.Get(), L"TARGET_ROOT", nullptr, &type, buffer.data(), &got);
        if (rc == ERROR_MORE_DATA && type == REG_SZ && attempt == 0) {
            size = got;
            continue;
        }
        if (rc != ERROR_SUCCESS || type != REG_SZ)
            return nullptr;
        const wchar_t* text = reinterpret_cast<const wchar_t*>(buffer.data());
        // wcsnlen is bounded by the bytes returned, so text stored without terminator ends at the
        // data's end.
        const size_t len = wcsnlen(text, got / sizeof(wchar_t));
        LPWSTR result = new wchar_t[len + 1];
        wmemcpy(result, text, len);
        result[len] = L'\0';
        return result;
    }
    return nullptr;
}

// ---- registry ---------------------------------------------------------------------------

BOOL RegReadValueAlloc(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, BYTE** ppData, int nView)
{
    // The caller owns *ppData and frees it with delete[]; any value type is returned as raw bytes.
    if (!ppData)
        return FALSE;
    *ppData = nullptr;
    RegKey key;
    if (!key.Open(hRoot, pszSubKey, KEY_READ | ViewFlag(nView)))
        return FALSE;
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), pszValue, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return FALSE;
    // Twice the size and zero-filled, so a text stored without terminator still ends.
    const DWORD capacity = size * 2 + sizeof(wchar_t);
    BYTE* data = new BYTE[capacity]();
    // A value of 10 bytes gets a 22-byte buffer and may be read up to 20 bytes, so it may grow to
    // twice its size between the two queries; a larger value fails the read and returns FALSE.
    DWORD got = size * 2;
    if (RegQueryValueExW(key.Get(), pszValue, nullptr, nullptr, data, &got) != ERROR_SUCCESS) {
        delete[] data;
        return FALSE;
    }
    *ppData = data;
    return TRUE;
}

// The value is taken as text whatever its type; strOut stays empty on failure.
BOOL RegReadString(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, CString& strOut, int nView)
{
    strOut.Empty();
    BYTE* data = nullptr;
    if (!RegReadValueAlloc(hRoot, pszSubKey, pszValue, &data, nView))
        return FALSE;
    strOut = reinterpret_cast<LPCWSTR>(data);
    delete[] data;
    return TRUE;
}

// cbBuffer counts bytes, not characters: 10 bytes give cch 5 and allow a text of up to 4
// characters.
BOOL RegReadStringValue(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, LPWSTR pszBuffer, DWORD cbBuffer, int nView)
{
    if (!pszBuffer || cbBuffer < sizeof(wchar_t))
        return FALSE;
    const DWORD cch = cbBuffer / sizeof(wchar_t);
    pszBuffer[0] = L'\0';
    RegKey key;
    if (!key.Open(hRoot, pszSubKey, KEY_READ | ViewFlag(nView)))
        return FALSE;
    std::vector<BYTE> data(cbBuffer + sizeof(wchar_t), 0);
    DWORD type = 0;
    DWORD got = cbBuffer;
    if (RegQueryValueExW(key.Get(), pszValue, nullptr, &type, data.data(), &got) != ERROR_SUCCESS)
        return FALSE;
    // A DWORD is shown as hexadecimal, 255 as "0x000000FF"; a buffer below 11 characters truncates
    // it, and the next line terminates it.
    if (type == REG_DWORD && got >= sizeof(DWORD)) {
        DWORD value = 0;
        memcpy(&value, data.data(), sizeof(value));
        _snwprintf(pszBuffer, cch, L"0x%08X", static_cast<unsigned>(value));
        pszBuffer[cch - 1] = L'\0';
        return TRUE;
    }
    const wchar_t* text = reinterpret_cast<const wchar_t*>(data.data());
    const size_t len = wcsnlen(text, got / sizeof(wchar_t));
    // Text values and any other types are copied as text.
    if (len >= cch)
        return FALSE; // the terminator would not fit
    wmemcpy(pszBuffer, text, len);
    pszBuffer[len] = L'\0';
    return TRUE;
}

BOOL RegWriteString(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, LPCWSTR pszText, int nView)
{
    // A null or empty text deletes the value instead, and TRUE is returned whatever the deletion
    // gives.
    if (!pszText || !*pszText) {
        RegDeleteValueEx(hRoot, pszSubKey, pszValue, nView);
        return TRUE;
    }
    RegKey key;
    if (!key.Create(hRoot, pszSubKey, KEY_ALL_ACCESS | ViewFlag(nView)))
        return FALSE;
    // Stored with its terminator, as readers of REG_SZ values expect.
    const DWORD bytes = static_cast<DWORD>((wcslen(pszText) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), pszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText), bytes) ==
           ERROR_SUCCESS;
}

BOOL RegWriteDword(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, DWORD dwValue, int nView)
{
    RegKey key;
    if (!key.Create(hRoot, pszSubKey, KEY_ALL_ACCESS | ViewFlag(nView)))
        return FALSE;
    return RegSetValueExW(key.Get(), pszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                          sizeof(dwValue)) == ERROR_SUCCESS;
}

BOOL RegDeleteValueEx(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, int nView)
{
    RegKey key;
    // Opening through Create makes a missing key, empty, before the delete; a key that cannot be
    // opened at all counts as nothing to delete.
    if (!key.Create(hRoot, pszSubKey, KEY_ALL_ACCESS | ViewFlag(nView)))
        return TRUE;
    return RegDeleteValueW(key.Get(), pszValue) == ERROR_SUCCESS;
}

// samExtra adds access rights to the probe, so a key that exists but refuses them reads as absent.
BOOL RegKeyExists(HKEY hRoot, LPCWSTR pszSubKey, REGSAM samExtra, int nView)
{
    RegKey key;
    return key.Open(hRoot, pszSubKey, KEY_READ | samExtra | ViewFlag(nView)) ? TRUE : FALSE;
}

// ---- system -----------------------------------------------------------------------------

WORD GetNativeArchitecture()
{
    typedef void(WINAPI * PFN)(LPSYSTEM_INFO);
    // Looked up once; GetNativeSystemInfo reports the machine's architecture even to a 32-bit
    // process on 64-bit Windows, where GetSystemInfo reports the emulated one, and is used when
    // present.
    static const PFN pfnNative =
        reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetNativeSystemInfo")));
    SYSTEM_INFO si{};
    if (pfnNative)
        pfnNative(&si);
    else
        GetSystemInfo(&si);
    return si.wProcessorArchitecture;
}

BOOL Is64BitWindows()
{
    const WORD arch = GetNativeArchitecture();
    return arch == PROCESSOR_ARCHITECTURE_IA64 || arch == PROCESSOR_ARCHITECTURE_ALPHA64 ||
           arch == PROCESSOR_ARCHITECTURE_AMD64 || arch == PROCESSOR_ARCHITECTURE_IA32_ON_WIN64;
}

// Cached after the first success; a failure is not cached, so the next call tries again.
const OSVERSIONINFOEXW* GetOsVersionInfo()
{
    static OSVERSIONINFOEXW info;
    static LONG filled = 0;
    // CompareExchange with 0 and 0 reads the flag atomically without changing it.
    if (InterlockedCompareExchange(&filled, 0, 0))
        return &info;
    OSVERSIONINFOEXW probe{};
    probe.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW); // 284
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BOOL ok = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&probe));
    if (!ok) {
        probe = OSVERSIONINFOEXW{};
        // With the base size, the fields after OSVERSIONINFOW stay zero.
        probe.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW); // 276
        ok = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&probe));
    }
#pragma GCC diagnostic pop
    if (!ok)
        return nullptr;
    info = probe;
    InterlockedExchange(&filled, 1);
    return &info;
}

DWORD GetWindowsMajorVersion()
{
    const OSVERSIONINFOEXW* info = GetOsVersionInfo();
    // 0 when the version could not be read.
    return info ? info->dwMajorVersion : 0;
}

// Splits at the last backslash: "C:\a\b.exe" gives "C:\a" and "b.exe"; without a backslash the
// directory is empty and the whole path is the name; forward slashes are not separators.
CString SplitPath(LPCWSTR pszPath, CString* pDirectory, CString* pName)
{
    const CString path(pszPath);
    const int slash = path.ReverseFind(L'\\');
    const CString directory = slash >= 0 ? path.Left(slash) : CString();
    const CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    if (pDirectory)
        *pDirectory = directory;
    if (pName)
        *pName = name;
    return name;
}

void AFX_CDECL DebugTrace(LPCWSTR pszFormat, ...)
{
    if (!pszFormat)
        return;
    wchar_t buffer[1000] = {};
    va_list args;
    va_start(args, pszFormat);
    // At most 999 characters are written; a longer text is cut, and the next lines terminate it.
    _vsnwprintf(buffer, 999, pszFormat, args);
    va_end(args);
    buffer[999] = L'\0';
    OutputDebugStringW(buffer);
}

BOOL LaunchHelp(LPCWSTR pszHelpName, LPCWSTR pszTopic, int nMajor, int nMinor)
{
    if (!pszHelpName || !pszTopic)
        return FALSE;
    CString key;
    // Name "X", version 2.1 and topic "T" give the key SOFTWARE\Halvar\HelpSystem\X\2.1\T under
    // the local machine.
    key.Format(L"%s\\%s\\%d.%d\\%s", L"SOFTWARE\\Halvar\\HelpSystem", pszHelpName, nMajor, nMinor, pszTopic);
    CString app;
    CString args;
    // Both values must be present; the help application starts in its own folder.
    if (!RegReadString(HKEY_LOCAL_MACHINE, key, L"HelpApp", app, REG_VIEW_DEFAULT) ||
        !RegReadString(HKEY_LOCAL_MACHINE, key, L"HelpAppArgs", args, REG_VIEW_DEFAULT))
        return FALSE;
    CString directory;
    SplitPath(app, &directory, nullptr);

    SHELLEXECUTEINFOW sei{};
    sei.cbSize = sizeof(sei);
    // The process handle is requested and closed at once; the help process is never waited for.
    sei.fMask = SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = GetAppMainWindow();
    sei.lpFile = app;
    sei.lpParameters = args;
    sei.lpDirectory = directory;
    sei.nShow = SW_SHOW;
    CWinApp* application = AfxGetApp();
    if (application)
        application->BeginWaitCursor();
    const BOOL ok = ShellExecuteExW(&sei);
    if (application)
        application->EndWaitCursor();
    if (sei.hProcess)
        CloseHandle(sei.hProcess);
    return ok;
}

// ---- sizes ------------------------------------------------------------------------------

namespace {

// A text of one buffer from pieces (the disk map formats a size for every block at each rescan).
CString JoinPieces(std::initializer_list<std::pair<LPCWSTR, int>> pieces)
{
    // Summing the lengths first lets the text be built in one allocation; pieces need no
    // terminator.
    int length = 0;
    for (const auto& piece : pieces)
        length += piece.second;
    CString text;
    LPWSTR out = text.GetBufferSetLength(length);
    for (const auto& piece : pieces) {
        std::copy(piece.first, piece.first + piece.second, out);
        out += piece.second;
    }
    text.ReleaseBuffer(length);
    return text;
}

} // namespace

CString FormatFixed(double value, int nDecimals)
{
    const wchar_t point = RuntimeDecimalPoint();
    long long scale = 1;
    for (int i = 0; i < nDecimals; ++i)
        scale *= 10;
    // The figure is rounded to nDecimals places, then divided back down to its whole part; the
    // fraction is then truncated. 1.234 with 2 decimals: 123.4 + 0.5 floors to 123, whole 1,
    // fraction trunc(123.4 - 100) = 23, giving "1.23".
    const long long whole = static_cast<long long>(std::floor(value * scale + 0.5)) / scale;
    const long long fraction = static_cast<long long>(value * scale - static_cast<double>(whole * scale));
    // Negative parts and decimal counts outside 0 to 18 go through Format.
    if (whole < 0 || fraction < 0 || nDecimals < 0 || nDecimals > 18) {
        CString digits;
        digits.Format(L"%I64i", fraction);
        while (digits.GetLength() < nDecimals)
            digits = L"0" + digits;
        CString result;
        result.Format(L"%I64i%c%s", whole, point, static_cast<LPCWSTR>(digits));
        return result;
    }
    // Written by hand, as the formats above would write them: the common case of every size.
    wchar_t wholeDigits[20], fractionDigits[40];
    const int wholeLength = AfxWriteDecimal(wholeDigits, static_cast<unsigned long long>(whole));
    wchar_t written[20];
    const int writtenLength = AfxWriteDecimal(written, static_cast<unsigned long long>(fraction));
    // Leading zeros keep the fraction's place: fraction 5 with 2 decimals gives "05", so the text
    // reads 1.05 and not 1.5.
    const int pad = std::max(0, nDecimals - writtenLength);
    std::fill(fractionDigits, fractionDigits + pad, L'0');
    std::copy(written, written + writtenLength, fractionDigits + pad);
    return JoinPieces({{wholeDigits, wholeLength}, {&point, 1}, {fractionDigits, pad + writtenLength}});
}

CString FormatByteSize(ULONGLONG count, LPCWSTR pszBytes, LPCWSTR pszKB, LPCWSTR pszMB, LPCWSTR pszGB, LPCWSTR pszTB)
{
    const LPCWSTR units[5] = {pszBytes, pszKB, pszMB, pszGB, pszTB};
    // Any null unit name gives an empty text.
    for (LPCWSTR unit : units) {
        if (!unit)
            return CString();
    }
    double v = static_cast<double>(count);
    int n = 0;
    // Dividing while above 1000 keeps 1000 bytes as bytes; 1536 becomes 1.5 and reads "1.50" KB.
    while (v > 1000.0) {
        v /= 1024.0;
        ++n;
    }
    // More than 1000 TB has no unit and gives an empty text.
    if (n > 4)
        return CString();
    const wchar_t blank = L' ';
    const int unitLength = static_cast<int>(wcslen(units[n]));
    // Bytes are written as a whole number, without decimals.
    if (n == 0) {
        wchar_t digits[20];
        const int length = AfxWriteDecimal(digits, count);
        return JoinPieces({{digits, length}, {&blank, 1}, {units[0], unitLength}});
    }
    const CString number = FormatFixed(v, 2);
    return JoinPieces({{number.GetString(), number.GetLength()}, {&blank, 1}, {units[n], unitLength}});
}

CString FormatSizeText(ULONGLONG count)
{
    return FormatByteSize(count, UnitText(IDS_UNIT_BYTES), UnitText(IDS_UNIT_KB), UnitText(IDS_UNIT_MB),
                          UnitText(IDS_UNIT_GB), UnitText(IDS_UNIT_TB));
}

// The unit is chosen as FormatByteSize chooses it, capped at largestUnit unless that is negative;
// unitShown receives the unit of the text returned.
CString FormatSizeWithin(ULONGLONG count, ULONGLONG low, ULONGLONG high, int largestUnit, int* unitShown)
{
    const UINT unitIds[5] = {IDS_UNIT_BYTES, IDS_UNIT_KB, IDS_UNIT_MB, IDS_UNIT_GB, IDS_UNIT_TB};
    int unit = 0;
    for (double v = static_cast<double>(count); v > 1000.0 && unit < 4; v /= 1024.0)
        ++unit;
    if (largestUnit >= 0 && unit > largestUnit)
        unit = largestUnit;
    if (count < low || count > high) {
        if (unitShown)
            *unitShown = unit;
        return FormatSizeText(count);
    }
    // The figure other size texts show, else the one rounded toward the range, in the count's
    // unit and then in each smaller one: bytes always read back as they are. A figure below ten
    // is not rounded away by a hundredth of its unit (1.99 TB for 2047.99 GB): the smaller unit
    // shows it closer.
    for (; unit > 0; --unit) {
        // 2^(10 × unit): unit 2 gives 1048576.
        const double scale = std::ldexp(1.0, 10 * unit);
        const double hundredths = static_cast<double>(count) / scale * 100.0;
        // Only figures of ten or more try the rounded-down and rounded-up texts as well; below ten
        // only the usual figure is tried before the next smaller unit.
        const bool toward = hundredths >= 1000.0;
        for (int candidate = 0; candidate < (toward ? 3 : 1); ++candidate) {
            // First the figure every other size text shows, then those rounded down and up.
            CString text;
            if (candidate == 0) {
                text = FormatFixed(static_cast<double>(count) / scale, 2) + L" " + UnitText(unitIds[unit]);
            } else {
                const unsigned long long whole =
                    static_cast<unsigned long long>(candidate == 1 ? std::floor(hundredths) : std::ceil(hundredths));
                text.Format(L"%I64u%c%02u %s", whole / 100, RuntimeDecimalPoint(), static_cast<unsigned>(whole % 100),
                            static_cast<LPCWSTR>(UnitText(unitIds[unit])));
            }
            // The text is read back exactly as the user's own entry would be, so only a figure
            // that parses within low and high is returned.
            const LONGLONG read = ParseSizeText(text);
            if (read >= 0 && static_cast<ULONGLONG>(read) >= low && static_cast<ULONGLONG>(read) <= high) {
                if (unitShown)
                    *unitShown = unit;
                return text;
            }
        }
    }
    if (unitShown)
        *unitShown = 0;
    CString text;
    text.Format(L"%I64u %s", count, static_cast<LPCWSTR>(UnitText(IDS_UNIT_BYTES)));
    return text;
}

void FormatSizeRange(ULONGLONG low, ULONGLONG high, CString* lowText, CString* highText)
{
    // Each round caps the units one below the largest unit shown, so the loop ends at bytes at the
    // latest. Low 1048576 and high 1048577 both read "1.00 MB", then both "1024.00 KB", and
    // finally differ as 1048576 and 1048577 bytes.
    int largestUnit = -1;
    for (;;) {
        int lowUnit = 0, highUnit = 0;
        *lowText = FormatSizeWithin(low, low, high, largestUnit, &lowUnit);
        *highText = FormatSizeWithin(high, low, high, largestUnit, &highUnit);
        // Two bounds that read alike are told apart in a smaller unit.
        if (low >= high || *lowText != *highText || (lowUnit == 0 && highUnit == 0))
            return;
        largestUnit = std::max(lowUnit, highUnit) - 1;
    }
}

// Digits are kept; the user's decimal separator, ',' and '.' each count as one mark and become the
// runtime's point for wcstod; letters form the unit and other characters are skipped. 0 stands for
// a null text and for every refused text. "1.5 MB" gives 1.5 × 1048576 + 0.5, truncated to
// 1572864.
LONGLONG ParseByteSize(LPCWSTR pszText, LPCWSTR pszKB, LPCWSTR pszMB, LPCWSTR pszGB, LPCWSTR pszTB)
{
    if (!pszText)
        return 0;
    wchar_t separator[6] = {};
    // At most 5 characters are written into the 6-character buffer.
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 5);
    const size_t sepLen = wcslen(separator);
    const wchar_t point = RuntimeDecimalPoint();

    std::wstring number;
    std::wstring unit;
    int marks = 0;
    for (const wchar_t* p = pszText; *p;) {
        if (iswdigit(*p)) {
            number += *p++;
        } else if (sepLen && wcsncmp(p, separator, sepLen) == 0) {
            number += point;
            ++marks;
            p += sepLen;
        } else if (*p == L',' || *p == L'.') {
            number += point;
            ++marks;
            ++p;
        } else if (iswalpha(*p)) {
            unit += *p++;
        } else {
            ++p;
        }
    }
    // "1.234,5" has no single reading: refuse it rather than guess.
    if (marks > 1)
        return 0;

    long long factor = 1;
    const struct {
        LPCWSTR text;
        long long factor;
    } units[] = {{pszTB, 1LL << 40}, {pszGB, 1LL << 30}, {pszMB, 1LL << 20}, {pszKB, 1LL << 10}};
    for (const auto& u : units) {
        // The unit is compared case-insensitively; no match, bytes included, keeps a factor of 1.
        if (u.text && _wcsicmp(unit.c_str(), u.text) == 0) {
            factor = u.factor;
            break;
        }
    }

    const long long largest = std::numeric_limits<long long>::max();
    // Decimal figures round to the nearest byte through the added 0.5.
    if (marks) {
        const double result = wcstod(number.c_str(), nullptr) * static_cast<double>(factor) + 0.5;
        // 2^63 exactly: every double below it converts without overflow.
        if (!(result < 9223372036854775808.0))
            return 0;
        return static_cast<LONGLONG>(result);
    }
    // Whole numbers stay in integers: a double holds only 53 bits, so counts near the 64-bit
    // limit would round (and the largest one round past it).
    // Digits beyond what 64 bits hold are refused rather than wrapped.
    const size_t first = number.find_first_not_of(L'0');
    // Leading zeros are not counted, so at most 19 significant digits remain, which always fit 64
    // unsigned bits.
    if (first != std::wstring::npos && number.size() - first > 19)
        return 0;
    // A text without digits, such as the unit alone, gives 0.
    const unsigned long long whole = number.empty() ? 0 : _wcstoui64(number.c_str(), nullptr, 10);
    // The product must stay within LLONG_MAX: in KB that allows up to 9007199254740991.
    if (whole > static_cast<unsigned long long>(largest / factor))
        return 0;
    return static_cast<LONGLONG>(whole) * factor;
}

LONGLONG ParseSizeText(LPCWSTR pszText)
{
    return ParseByteSize(pszText, UnitText(IDS_UNIT_KB), UnitText(IDS_UNIT_MB), UnitText(IDS_UNIT_GB),
                         UnitText(IDS_UNIT_TB));
}

// Null when there is no application object or no main window.
HWND GetAppMainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}
