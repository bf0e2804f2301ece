// System helpers: sizes, registry access on a scratch key, rescue-environment probes on an
// injected root, and the path splitter.
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <vector>
#include <string>
#include "AppGuiScratch.h"
#include "SystemHelpers.h"

namespace {

// The hive list key path, taken relative to the scratch root: the rescue tests create it under the
// scratch key, so the probes read it there and not from the machine's own registry.
const wchar_t kHiveList[] = L"SYSTEM\\CurrentControlSet\\Control\\hivelist";

// Fixes the five unit names, so the expected texts in the tables read as written.
std::wstring Size(ULONGLONG count)
{
    return std::wstring(FormatByteSize(count, L"Bytes", L"KB", L"MB", L"GB", L"TB"));
}

// Passes no name for bytes: a text whose unit is not one of these four is read as plain bytes, as
// the "7 XB" row expects.
LONGLONG Parse(LPCWSTR text)
{
    return ParseByteSize(text, L"KB", L"MB", L"GB", L"TB");
}

} // namespace

TEST(SizeText, FormatsWithTwoTruncatedDecimals)
{
    struct Row
    {
        ULONGLONG count;
        const wchar_t* text;
    };
    // Worked cases: 1001 / 1024 = 0.9775, and 97 hundredths are kept. 2044 / 1024 = 1.996 rounds
    // to whole 2, and its fraction truncates to 0. 1000 stays in bytes because division only
    // happens above 1000. 1001 TB is still above 1000 after four divisions, so it needs a fifth
    // unit and gives an empty text.
    static const Row rows[] = {
        {0, L"0 Bytes"},
        {1000, L"1000 Bytes"},
        {1001, L"0.97 KB"},                     // 0.9775: the fraction is cut, not rounded
        {2044, L"2.00 KB"},                     // 1.996 KB rounds up to the next whole number
        {1536ull << 20, L"1.50 GB"},
        {1099511627776ull, L"1.00 TB"},
        {1099511627776ull * 1001, L""},         // more than four divisions
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(row.text), Size(row.count)) << row.count;
    // Five bytes needs only the Bytes name, yet one null name among the five still yields an empty
    // text.
    EXPECT_EQ(L"", std::wstring(FormatByteSize(5, L"Bytes", L"KB", nullptr, L"GB", L"TB")));
}

// The digits are written by hand: they must be what the runtime's "%I64u" and "%I64i" give, at
// every unit's edges and for sizes far beyond 32 bits.
TEST(SizeText, DigitsAreWhatTheFormatGives)
{
    const wchar_t* units[5] = {L"Bytes", L"KB", L"MB", L"GB", L"TB"};
    auto formatted = [&units](ULONGLONG count) {
        double v = static_cast<double>(count);
        int n = 0;
        while (v > 1000.0) {
            v /= 1024.0;
            ++n;
        }
        // A fifth division has no unit name, so the text is empty. This covers 0xffffffffffffffff,
        // which is still above 1000 after five divisions.
        if (n > 4)
            return std::wstring();
        wchar_t text[80];
        // Plain bytes print the exact integer count with no decimals.
        if (n == 0) {
            _snwprintf(text, 80, L"%I64u %s", count, units[0]);
            return std::wstring(text);
        }
        // The whole part comes from the value rounded to hundredths, so 1.996 gives 2, not 1.
        const long long whole = static_cast<long long>(std::floor(v * 100 + 0.5)) / 100;
        // The fraction is the truncated hundredths minus the whole part. It is at least -0.5, so
        // truncation makes it 0 whenever the whole part rounded up. Example: 199.6 - 200 = -0.4
        // becomes 0, giving "2.00".
        const long long fraction = static_cast<long long>(v * 100 - static_cast<double>(whole * 100));
        _snwprintf(text, 80, L"%I64i.%02I64i %s", whole, fraction, units[n]);
        return std::wstring(text);
    };
    // Edges of the bytes range, the 32-bit boundary, and the largest 64-bit count.
    std::vector<ULONGLONG> sizes = {0, 1, 9, 10, 999, 1000, 1001, 1023, 1024, 4294967295ull, 4294967296ull,
                                    0xffffffffffffffffull};
    // For each unit from KB up to 2^50, multiples of 999, 1000 and 1001 straddle the
    // divide-above-1000 threshold. The small offsets d probe rounding just above each multiple.
    for (ULONGLONG unit = 1024; unit <= (1ull << 50); unit *= 1024)
        for (ULONGLONG k : {1ull, 9ull, 10ull, 99ull, 100ull, 999ull, 1000ull, 1001ull, 1023ull})
            for (ULONGLONG d : {0ull, 1ull, 5ull, 2047ull})
                sizes.push_back(k * unit + d);
    // count * 3 + 7 spreads irregular values over every magnitude below 2^62.
    for (ULONGLONG count = 1; count < (1ull << 62); count = count * 3 + 7)
        sizes.push_back(count);
    for (ULONGLONG count : sizes)
        EXPECT_EQ(formatted(count), Size(count)) << count;
}

TEST(SizeText, UsesTheRuntimeLocalesDecimalPoint)
{
    // Locale names are those of the C runtime. A null result means the locale is unavailable, so
    // the test is skipped rather than failed.
    const char* german = setlocale(LC_NUMERIC, "German_Germany");
    if (!german)
        GTEST_SKIP() << "no German locale in this C runtime";
    const std::wstring text = Size(1001);
    // Restored before the check, so later tests see the "C" decimal point even when this
    // expectation fails.
    setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(L"0,97 KB", text);
}

TEST(SizeText, ParsesUnitsAndDecimalMarks)
{
    struct Row
    {
        const wchar_t* text;
        LONGLONG count;
    };
    // Both decimal marks and any letter case are accepted. 1.5 GB = 1.5 * 2^30 = 1610612736.
    // 8388607 TB = (2^23 - 1) * 2^40 = 2^63 - 2^40. Any count of terabytes above that overflows
    // LONGLONG.
    static const Row rows[] = {
        {L"1,5 GB", 1610612736LL},
        {L"1.5 gb", 1610612736LL},
        {L"2 TB", 2199023255552LL},
        {L"512", 512},
        {L"10 MB", 10485760LL},
        {L"3 kb", 3072},
        {L"7 XB", 7},                          // unknown unit: bytes
        {L"1.234,5 MB", 0},                    // two decimal marks: refused
        {L"99999999999999999999", 0},          // beyond 64 bits: refused
        {L"9223372036854775807", 9223372036854775807LL},
        {L"9007199254740993", 9007199254740993LL},   // 2^53 + 1: no double holds it
        {L"8388607 TB", 9223370937343148032LL},      // the largest whole count of terabytes
        {L"9000000 TB", 0},                    // the product overflows: refused
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.count, Parse(row.text)) << row.text;
    // Null text yields 0, the same result as a refused text.
    EXPECT_EQ(0, Parse(nullptr));
}

TEST(PathSplit, SplitsAtTheLastBackslash)
{
    struct Row
    {
        const wchar_t* path;
        const wchar_t* directory;
        const wchar_t* name;
    };
    static const Row rows[] = {
        {L"C:\\Program Files\\Help\\help.exe", L"C:\\Program Files\\Help", L"help.exe"},
        {L"help.exe", L"", L"help.exe"},
        {L"C:\\dir\\", L"C:\\dir", L""},
    };
    for (const Row& row : rows) {
        // Preset to "old" so the row without a backslash shows the directory being overwritten
        // with an empty string.
        CString directory(L"old");
        CString name;
        // The returned value is the name part, the same text written to the name out-parameter.
        EXPECT_EQ(CString(row.name), SplitPath(row.path, &directory, &name)) << row.path;
        EXPECT_EQ(CString(row.directory), directory) << row.path;
        EXPECT_EQ(CString(row.name), name) << row.path;
    }
    // Both out-parameters may be null, and the name is still returned.
    EXPECT_EQ(CString(L"x"), SplitPath(L"a\\x", nullptr, nullptr));
}

TEST(Registry, StringsDwordsAndDeletion)
{
    // Every registry call below takes root.Get() as its base, so the key paths are relative to the
    // scratch key.
    ScratchKey root;
    const wchar_t* key = L"Settings";
    EXPECT_TRUE(RegWriteString(root.Get(), key, L"Name", L"value", REG_VIEW_DEFAULT));
    CString text;
    EXPECT_TRUE(RegReadString(root.Get(), key, L"Name", text, REG_VIEW_DEFAULT));
    EXPECT_EQ(CString(L"value"), text);

    // An empty text deletes the value.
    EXPECT_TRUE(RegWriteString(root.Get(), key, L"Name", L"", REG_VIEW_DEFAULT));
    // A failed read also clears the out text rather than leaving "value" in it.
    EXPECT_FALSE(RegReadString(root.Get(), key, L"Name", text, REG_VIEW_DEFAULT));
    EXPECT_EQ(CString(), text);

    // A DWORD reads as its hexadecimal text.
    EXPECT_TRUE(RegWriteDword(root.Get(), key, L"Count", 0xBEEF, REG_VIEW_DEFAULT));
    wchar_t buffer[16];
    // The size is passed in bytes: 16 wide characters give 32. The DWORD appears as eight
    // upper-case hex digits after "0x".
    EXPECT_TRUE(RegReadStringValue(root.Get(), key, L"Count", buffer, sizeof(buffer), REG_VIEW_DEFAULT));
    EXPECT_STREQ(L"0x0000BEEF", buffer);

    EXPECT_TRUE(RegKeyExists(root.Get(), key, 0, REG_VIEW_DEFAULT));
    EXPECT_FALSE(RegKeyExists(root.Get(), L"Missing", 0, REG_VIEW_DEFAULT));
    EXPECT_TRUE(RegDeleteValueEx(root.Get(), key, L"Count", REG_VIEW_DEFAULT));
    EXPECT_FALSE(RegReadStringValue(root.Get(), key, L"Count", buffer, sizeof(buffer), REG_VIEW_DEFAULT));
    // A failed read leaves the buffer as an empty string.
    EXPECT_STREQ(L"", buffer);
}

TEST(Registry, TextsStoredWithoutTerminatorStillEnd)
{
    ScratchKey root;
    // Stores the eight characters (16 bytes) with no terminating null.
    root.SetUnterminated(L"K", L"Raw", L"abcdefgh");
    wchar_t buffer[9];
    // Filled with '#' so the terminator must be written by the read itself. A buffer left
    // unterminated would not compare equal.
    wmemset(buffer, L'#', 9);
    EXPECT_TRUE(RegReadStringValue(root.Get(), L"K", L"Raw", buffer, sizeof(buffer), REG_VIEW_DEFAULT));
    EXPECT_STREQ(L"abcdefgh", buffer);

    // A buffer that cannot hold the terminator is refused, and left empty.
    wchar_t small[8];
    // 16 bytes hold the eight characters exactly, but leave no room for the terminator.
    EXPECT_FALSE(RegReadStringValue(root.Get(), L"K", L"Raw", small, sizeof(small), REG_VIEW_DEFAULT));
    EXPECT_STREQ(L"", small);

    BYTE* data = nullptr;
    // The caller owns the allocated data and frees it with delete[]. The data ends as a terminated
    // string even though it was stored unterminated.
    EXPECT_TRUE(RegReadValueAlloc(root.Get(), L"K", L"Raw", &data, REG_VIEW_DEFAULT));
    EXPECT_STREQ(L"abcdefgh", reinterpret_cast<LPCWSTR>(data));
    delete[] data;
    // A null buffer of size 0 is refused.
    EXPECT_FALSE(RegReadStringValue(root.Get(), L"K", L"Raw", nullptr, 0, REG_VIEW_DEFAULT));
}

TEST(RescueEnvironment, HiveListAndKettleProbes)
{
    struct Row
    {
        const char* name;
        bool hiveListKey;
        const wchar_t* systemHive; // value of \REGISTRY\MACHINE\SYSTEM; null: not stored
        const wchar_t* kettle;     // "AmIKettle"; null: not stored
        BOOL hiveListEmpty;
        BOOL kettle_;
    };
    // The hive list counts as empty only when the key holds values and the SYSTEM hive has no
    // file. The kettle probe needs that condition plus AmIKettle exactly "Yes": the first two rows
    // show "Yes" alone is not enough, and "yes" fails.
    static const Row rows[] = {
        {"no hive list key", false, nullptr, L"Yes", FALSE, FALSE},
        {"hive list without values", true, nullptr, L"Yes", FALSE, FALSE},
        {"hives without files", true, L"", L"Yes", TRUE, TRUE},
        {"lower-case yes", true, L"", L"yes", TRUE, FALSE},
        {"no kettle value", true, L"", nullptr, TRUE, FALSE},
        {"hive with a file", true, L"\\Device\\HarddiskVolume2\\Windows\\System32\\config\\SYSTEM", L"Yes", FALSE, FALSE},
    };
    for (const Row& row : rows) {
        ScratchKey root;
        if (row.hiveListKey)
            root.MakeKey(kHiveList);
        if (row.systemHive) {
            // An empty HARDWARE entry is written beside SYSTEM, so in the last row one hive has no
            // file yet the list is still not empty.
            root.SetString(kHiveList, L"\\REGISTRY\\MACHINE\\HARDWARE", L"");
            root.SetString(kHiveList, L"\\REGISTRY\\MACHINE\\SYSTEM", row.systemHive);
        }
        if (row.kettle)
            root.SetString(L"SYSTEM", L"AmIKettle", row.kettle);
        EXPECT_EQ(row.hiveListEmpty, IsHiveListEmpty(root.Get())) << row.name;
        EXPECT_EQ(row.kettle_, IsKettleEnvironment(root.Get())) << row.name;
    }
}

TEST(RescueEnvironment, TargetRoot)
{
    ScratchKey root;
    // Without a TARGET_ROOT value the result is null.
    EXPECT_EQ(nullptr, GetTargetRoot(root.Get()));
    root.SetString(L"SYSTEM", L"TARGET_ROOT", L"X:\\");
    LPWSTR shortText = GetTargetRoot(root.Get());
    ASSERT_NE(nullptr, shortText);
    EXPECT_STREQ(L"X:\\", shortText);
    // The returned text is allocated for the caller, who frees it with delete[].
    delete[] shortText;

    // Longer than the first buffer, and stored without a terminator.
    const std::wstring longText(300, L'r');
    root.SetUnterminated(L"SYSTEM", L"TARGET_ROOT", longText);
    LPWSTR text = GetTargetRoot(root.Get());
    ASSERT_NE(nullptr, text);
    // The full 300 characters come back, terminated.
    EXPECT_EQ(longText, std::wstring(text));
    delete[] text;

    // A DWORD stored under the same name is not accepted as the root text.
    root.SetDword(L"SYSTEM", L"TARGET_ROOT", 1);
    EXPECT_EQ(nullptr, GetTargetRoot(root.Get()));
}

TEST(SystemVersion, CachedRecordAndArchitecture)
{
    const OSVERSIONINFOEXW* info = GetOsVersionInfo();
    ASSERT_NE(nullptr, info);
    // The record is cached: a second call returns the same pointer.
    EXPECT_EQ(info, GetOsVersionInfo());
    EXPECT_EQ(info->dwMajorVersion, GetWindowsMajorVersion());
    EXPECT_GE(info->dwMajorVersion, 5u);
    SYSTEM_INFO si{};
    GetNativeSystemInfo(&si);
    // GetNativeSystemInfo, unlike GetSystemInfo, reports the real processor under WOW64, so the
    // helper must report the native architecture.
    EXPECT_EQ(si.wProcessorArchitecture, GetNativeArchitecture());
}

TEST(HelpLauncher, NeedsNameTopicAndARegisteredHelpApplication)
{
    // A null first argument or a null second argument is refused before any registry lookup.
    EXPECT_FALSE(LaunchHelp(nullptr, L"Main", 3, 0));
    EXPECT_FALSE(LaunchHelp(L"Halvar Calder", nullptr, 3, 0));
    // Nothing is registered under SOFTWARE\Halvar\HelpSystem on the test machine.
    EXPECT_FALSE(LaunchHelp(L"NoSuchHelp", L"Main", 3, 0));
}
