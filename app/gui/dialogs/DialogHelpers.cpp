/*
 * Answers the Windows-version predicates, cluster-size texts, size parsing and small dialog sums
 * shared by the dialogs. Each version predicate looks up its row in GetWindowsVersionTest, passes
 * it to VerifyWindowsVersion through the replaceable CWindowsVersionSystem, and caches the answer
 * in g_answers. The cluster-size helpers all search the one ordered table in ClusterSizeTexts.
 * ReadTypedSize builds on ParseTypedSize, which builds on NamesUnit, so every typed size is read
 * in the same way.
 */
#include "DialogHelpers.h"

#include "CWindowsVersionSystem.h"
#include "MessageBoxes.h"
#include "ResizeRoom.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"
#include "QuonrsIds.h"

namespace {

// The VER_* values of the condition masks, named here so the table below reads as one.
const BYTE kEqual = VER_EQUAL;
const BYTE kGreaterEqual = VER_GREATER_EQUAL;
// The plain rows compare major, minor and both service-pack numbers; the product rows also compare
// the product type.
const DWORD kTypeMaskPlain = VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR | VER_SERVICEPACKMINOR;
const DWORD kTypeMaskProduct = kTypeMaskPlain | VER_PRODUCT_TYPE;

// Service packs are always compared as at least the given value. AskOnce asks for service pack
// 0.0, so any service pack passes. The product type is compared for equality only when withProduct
// is set.
DWORDLONG BuildConditionMask(BYTE majorCondition, BYTE minorCondition, bool withProduct)
{
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, majorCondition);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, minorCondition);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, kGreaterEqual);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMINOR, kGreaterEqual);
    if (withProduct)
        mask = VerSetConditionMask(mask, VER_PRODUCT_TYPE, kEqual);
    return mask;
}

// One predicate's cached answer: asked once, kept for the process.
struct CachedAnswer
{
    // A LONG, so that the Interlocked calls can read and set it; 0 until the answer is stored.
    LONG asked;
    BOOL value;
};

// The flag is set only after the value is stored, so a caller that sees 1 reads a finished answer.
// Two threads that both see 0 each ask the system and store the same result.
BOOL AskOnce(CachedAnswer& cache, EWindowsVersionTest test)
{
    if (InterlockedCompareExchange(&cache.asked, 0, 0))
        return cache.value;
    const WINDOWS_VERSION_TEST row = GetWindowsVersionTest(test);
    cache.value = VerifyWindowsVersion(row.dwMajor, row.dwMinor, 0, 0, row.wProductType, row.dwTypeMask,
                                       row.dwlConditionMask);
    InterlockedExchange(&cache.asked, 1);
    return cache.value;
}

// Zero-initialised as a static, so every slot starts as not asked. It is indexed by
// EWindowsVersionTest.
CachedAnswer g_answers[VERSION_TEST_COUNT];

} // namespace

// Example: size 10,486,760 with unit 512 loses 488 to the rounding and then 1,048,576, which
// leaves 9,437,696. Any size under 1 MiB after rounding gives 0.
LONGLONG usableTailSize(LONGLONG size, LONGLONG unit)
{
    if (unit == 0)
        unit = 1;
    const LONGLONG result = size - size % unit - 1048576;
    return result < 0 ? 0 : result;
}

BOOL VerifyWindowsVersion(DWORD dwMajor, DWORD dwMinor, WORD wServicePackMajor, WORD wServicePackMinor,
                          BYTE wProductType, DWORD dwTypeMask, DWORDLONG dwlConditionMask)
{
    CWindowsVersionSystem& system = CWindowsVersionSystem::Current();
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwMajorVersion = dwMajor;
    info.dwMinorVersion = dwMinor;
    info.wServicePackMajor = wServicePackMajor;
    info.wServicePackMinor = wServicePackMinor;
    info.wProductType = wProductType;
    // Only rows that test for a server product are relaxed here. Without VER_PRODUCT_TYPE the
    // rescue environment is judged on version numbers alone.
    if ((dwTypeMask & VER_PRODUCT_TYPE) && wProductType == VER_NT_SERVER && system.IsRescueEnvironment())
        dwTypeMask &= ~static_cast<DWORD>(VER_PRODUCT_TYPE);
    if (system.VerifyVersionInfo(&info, dwTypeMask, dwlConditionMask))
        return TRUE;
    // Read at once, before any other call can overwrite the last error. ERROR_OLD_WIN_VERSION is
    // the ordinary "does not match" answer, so it returns FALSE without a report.
    const DWORD error = GetLastError();
    if (error != ERROR_OLD_WIN_VERSION)
        system.ReportError(3, 9, error);
    return FALSE;
}

// Example: the Server 2008 row asks for major 6 equal, minor at least 0 and a server product. Any
// value outside the six tests, VERSION_TEST_COUNT included, gives an all-zero row.
WINDOWS_VERSION_TEST GetWindowsVersionTest(EWindowsVersionTest test)
{
    switch (test) {
    case VERSION_TEST_SERVER:
        return {5, 0, VER_NT_SERVER, kTypeMaskProduct, BuildConditionMask(kGreaterEqual, kGreaterEqual, true)};
    case VERSION_TEST_WIN7_OR_LATER:
        return {6, 1, 0, kTypeMaskPlain, BuildConditionMask(kGreaterEqual, kGreaterEqual, false)};
    case VERSION_TEST_XP:
        return {5, 1, 0, kTypeMaskPlain, BuildConditionMask(kEqual, kEqual, false)};
    case VERSION_TEST_XP_OR_LATER:
        return {5, 1, 0, kTypeMaskPlain, BuildConditionMask(kGreaterEqual, kGreaterEqual, false)};
    case VERSION_TEST_SERVER_2003:
        return {5, 2, VER_NT_SERVER, kTypeMaskProduct, BuildConditionMask(kEqual, kEqual, true)};
    case VERSION_TEST_SERVER_2008:
        return {6, 0, VER_NT_SERVER, kTypeMaskProduct, BuildConditionMask(kEqual, kGreaterEqual, true)};
    default:
        return {0, 0, 0, 0, 0};
    }
}

// Each predicate pairs its cache slot with the test of the same index.
BOOL IsServerOs() { return AskOnce(g_answers[VERSION_TEST_SERVER], VERSION_TEST_SERVER); }
BOOL IsWindows7OrLater() { return AskOnce(g_answers[VERSION_TEST_WIN7_OR_LATER], VERSION_TEST_WIN7_OR_LATER); }
BOOL IsWindowsXp() { return AskOnce(g_answers[VERSION_TEST_XP], VERSION_TEST_XP); }
BOOL IsWindowsXpOrLater() { return AskOnce(g_answers[VERSION_TEST_XP_OR_LATER], VERSION_TEST_XP_OR_LATER); }
BOOL IsWindowsServer2003() { return AskOnce(g_answers[VERSION_TEST_SERVER_2003], VERSION_TEST_SERVER_2003); }
BOOL IsWindowsServer2008() { return AskOnce(g_answers[VERSION_TEST_SERVER_2008], VERSION_TEST_SERVER_2008); }

BOOL IsAppThemedAndActive()
{
    // UxTheme is loaded at run time, so nothing links against it. If the library or either export
    // is missing, the answer is FALSE, and the functions are called only when both were found.
    HMODULE library = LoadLibraryW(L"UxTheme.dll");
    if (!library)
        return FALSE;
    typedef BOOL(WINAPI * ThemeQuery)();
    const ThemeQuery isAppThemed = reinterpret_cast<ThemeQuery>(
        reinterpret_cast<void*>(GetProcAddress(library, "IsAppThemed")));
    const ThemeQuery isThemeActive = reinterpret_cast<ThemeQuery>(
        reinterpret_cast<void*>(GetProcAddress(library, "IsThemeActive")));
    const BOOL result = isAppThemed && isThemeActive && isAppThemed() && isThemeActive();
    // The function pointers are used only before this point, so the library can be freed.
    FreeLibrary(library);
    return result;
}

const std::vector<CLUSTER_SIZE_TEXT>& ClusterSizeTexts()
{
    // Built once, on first use; only 4096 has a summary text that differs from its list text.
    static const std::vector<CLUSTER_SIZE_TEXT> table = {
        {512, IDS_CLUSTER_512, IDS_CLUSTER_512}, {1024, IDS_CLUSTER_1024, IDS_CLUSTER_1024},
        {2048, IDS_CLUSTER_2048, IDS_CLUSTER_2048}, {4096, IDS_CLUSTER_4096, IDS_CLUSTER_DEFAULT},
        {8192, IDS_CLUSTER_8192, IDS_CLUSTER_8192}, {16384, IDS_CLUSTER_16K, IDS_CLUSTER_16K},
        {32768, IDS_CLUSTER_32K, IDS_CLUSTER_32K}, {65536, IDS_CLUSTER_64K, IDS_CLUSTER_64K},
    };
    return table;
}

// Only an exact byte count from the table matches, so 3000 gives an empty text.
CString ClusterSizeText(int nClusterSize)
{
    for (const CLUSTER_SIZE_TEXT& entry : ClusterSizeTexts()) {
        if (entry.size == nClusterSize)
            return MAKECSTRRESOURCE(entry.listText);
    }
    return CString();
}

CString FileSystemLimitText(const hvdv::FileSystemLimit& limit, const CString& largest)
{
    // A size outside the table, such as 131072, falls back to the formatted byte size below.
    if (limit.fileSystem.IsEmpty() || limit.cluster <= 0)
        return CString();
    CString cluster = ClusterSizeText(static_cast<int>(limit.cluster));
    if (cluster.IsEmpty())
        cluster = FormatSizeText(static_cast<ULONGLONG>(limit.cluster));
    CString text;
    // The format receives, in order, the file system, the cluster count with grouped digits, the
    // cluster text and the largest size.
    text.Format(MAKECSTRRESOURCE(IDS_SIZE_LIMIT_FILE_SYSTEM), static_cast<LPCWSTR>(limit.fileSystem),
                hvdv::GroupedCount(static_cast<unsigned long long>(limit.clusters)).c_str(),
                static_cast<LPCWSTR>(cluster), static_cast<LPCWSTR>(largest));
    return text;
}

CString ClusterSummaryText(int nClusterSize)
{
    for (const CLUSTER_SIZE_TEXT& entry : ClusterSizeTexts()) {
        if (entry.size == nClusterSize)
            return MAKECSTRRESOURCE(entry.summaryText);
    }
    return CString();
}

// The loop does not break, so a later equal text overrides an earlier one. An empty or unknown
// text keeps preset.
int ClusterSizeFromText(const CString& text, int preset)
{
    int size = preset;
    for (const CLUSTER_SIZE_TEXT& entry : ClusterSizeTexts()) {
        if (text == MAKECSTRRESOURCE(entry.listText))
            size = entry.size;
        if (entry.summaryText != entry.listText && text == MAKECSTRRESOURCE(entry.summaryText))
            size = entry.size;
    }
    return size;
}

CString FormatPercentText(LONGLONG total, LONGLONG part)
{
    // An empty whole (a volume of no size, a size not yet known) has no used share.
    const double share = total != 0 ? static_cast<double>(part) / static_cast<double>(total) * 100.0 : 0.0;
    wchar_t buffer[64] = {};
    // The buffer is zeroed and the write is limited to 63 characters, so the text stays
    // terminated. %.0f rounds, so 2 of 3 gives "67 %".
    _snwprintf(buffer, 63, L"%.0f %%", share);
    return CString(buffer);
}

wchar_t SelectedDriveLetter(CComboBox& letters, int noLetter)
{
    // A nonzero noLetter wins over any selection in the list.
    if (noLetter)
        return 0;
    CString text;
    const int selection = letters.GetCurSel();
    if (selection >= 0)
        letters.GetLBText(selection, text);
    return text.IsEmpty() ? 0 : text[0];
}

// Any alphabetic character counts, as iswalpha judges it: "250" has none, "250 GB" and "1.5T" have
// one.
bool NamesUnit(const CString& typed)
{
    for (int i = 0; i < typed.GetLength(); ++i)
        if (iswalpha(typed[i]))
            return true;
    return false;
}

LONGLONG ParseTypedSize(const CString& typed, const CString& shown)
{
    if (NamesUnit(typed))
        return ParseSizeText(typed);
    // Steps back over the trailing letters of shown: for "200.00 GB" the unit starts at index 7,
    // so "250" is read as "250 GB". If shown ends in no letters, the typed number is read alone.
    int unit = shown.GetLength();
    while (unit > 0 && iswalpha(shown[unit - 1]))
        --unit;
    return ParseSizeText(typed + L" " + shown.Mid(unit));
}

LONGLONG ReadTypedSize(const CString& typed, const CString& unitShown, std::initializer_list<SHOWN_SIZE> shown)
{
    // Each shown text is parsed the same way as the typed one, so text that reads like a rounded
    // limit returns that limit's exact value. Empty texts are skipped, and the first match wins.
    const LONGLONG read = ParseTypedSize(typed, unitShown);
    for (const SHOWN_SIZE& size : shown)
        if (!size.text.IsEmpty() && ParseTypedSize(size.text, unitShown) == read)
            return size.value;
    return read;
}
