/*
 * Checks the dialog helpers: the usable tail size, the Windows version checks and their cached
 * predicates, and the cluster size and percent texts. Version queries go through a scripted
 * CWindowsVersionSystem that installs itself while it lives. It records every VerifyVersionInfo
 * call, answers with a set value and last-error, and collects error reports. The cached predicates
 * are checked in a child process started by EXPECT_EXIT, so that no earlier test's cached answer
 * is seen. The cluster and text tests load the resource library first, because the expected texts
 * come from its strings.
 */
#include "CWindowsVersionSystem.h"
#include "DialogHelpers.h"
#include "DialogsTestSupport.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <iterator>
#include <vector>

namespace {

// What VerifyVersionInfoW was asked, and what it answers.
struct VersionCall
{
    // The OSVERSIONINFOEXW fields and the masks passed to one VerifyVersionInfo call.
    DWORD major;
    DWORD minor;
    BYTE product;
    DWORD typeMask;
    DWORDLONG conditionMask;
};
// One ReportError call's three arguments, as passed.
struct ErrorReport
{
    int type;
    int code;
    DWORD systemCode;
};

// The version calls recorded and answered as the test says, while it lives.
class ScriptedVersionSystem : public CWindowsVersionSystem
{
public:
    // SetLastError runs just before returning, so a caller reading GetLastError after a FALSE
    // answer sees the error the test chose.
    BOOL VerifyVersionInfo(LPOSVERSIONINFOEXW info, DWORD typeMask, DWORDLONG conditionMask) override
    {
        calls.push_back({info->dwMajorVersion, info->dwMinorVersion, info->wProductType, typeMask, conditionMask});
        SetLastError(error);
        return answer;
    }
    BOOL IsRescueEnvironment() override { return rescue; }
    void ReportError(int type, int code, DWORD systemCode) override { errors.push_back({type, code, systemCode}); }

    std::vector<VersionCall> calls;
    std::vector<ErrorReport> errors;
    BOOL answer = TRUE;
    DWORD error = 0;
    BOOL rescue = FALSE;

private:
    // Declared last, so the scripted members exist before the object is installed, and it is
    // uninstalled before they are destroyed.
    Scoped m_installed{*this};
};

class VersionTest : public testing::Test
{
protected:
    ScriptedVersionSystem m_system;
};

} // namespace

TEST(UsableTailSize, RoundsDownToTheUnitAndLeavesOneMebibyte)
{
    struct Row
    {
        LONGLONG size;
        LONGLONG unit;
        LONGLONG expected;
    };
    // Rows, in order: 256 MiB with unit 0 keeps 255 MiB; 12345 extra bytes round away with a 1 MiB
    // unit; 1 MiB + 511 rounds to 1 MiB and so leaves 0; anything below 1 MiB gives 0, never a
    // negative size; and 100 GiB + 7 with unit 4096 gives 100 GiB - 1 MiB.
    static const Row kRows[] = {
        {0x10000000, 0, 0x10000000 - 0x100000},          // unit 0 counts as 1
        {0x10000000 + 12345, 0x100000, 0x10000000 - 0x100000},
        {0x100000 + 511, 512, 0},                        // just above 1 MiB: nothing usable
        {0xFFFFF, 1, 0},                                  // below 1 MiB never goes negative
        {0x40000000LL * 100 + 7, 4096, 0x40000000LL * 100 - 0x100000},
    };
    for (const Row& row : kRows)
        EXPECT_EQ(row.expected, usableTailSize(row.size, row.unit)) << row.size << " / " << row.unit;
}

TEST_F(VersionTest, RescueEnvironmentDropsOnlyTheServerProductTest)
{
    struct Row
    {
        BOOL kettle;
        BYTE product;
        DWORD mask;
        DWORD expectedMask;
    };
    // kettle is the scripted IsRescueEnvironment answer. Only a server product with kettle TRUE
    // turns mask 0xB3 into 0x33. Every other row passes the mask through unchanged.
    static const Row kRows[] = {
        {TRUE, VER_NT_SERVER, 0xB3, 0x33},
        {FALSE, VER_NT_SERVER, 0xB3, 0xB3},
        {TRUE, VER_NT_WORKSTATION, 0xB3, 0xB3},   // only a server test is waived
        {TRUE, 0, 0x33, 0x33},
    };
    for (const Row& row : kRows) {
        m_system.calls.clear();
        m_system.rescue = row.kettle;
        EXPECT_TRUE(VerifyWindowsVersion(5, 2, 0, 0, row.product, row.mask, 0x1234));
        ASSERT_EQ(1u, m_system.calls.size());
        EXPECT_EQ(row.expectedMask, m_system.calls[0].typeMask);
        // The condition mask and the version numbers must reach the system exactly as given.
        EXPECT_EQ(0x1234u, m_system.calls[0].conditionMask);
        EXPECT_EQ(5u, m_system.calls[0].major);
        EXPECT_EQ(2u, m_system.calls[0].minor);
    }
}

TEST_F(VersionTest, FailureIsReportedUnlessTheWindowsVersionIsJustOlder)
{
    // A FALSE answer with ERROR_OLD_WIN_VERSION is a plain no, and nothing is reported.
    m_system.answer = FALSE;
    m_system.error = ERROR_OLD_WIN_VERSION;
    EXPECT_FALSE(VerifyWindowsVersion(6, 1, 0, 0, 0, 0x33, 0));
    EXPECT_TRUE(m_system.errors.empty());

    // Any other error is reported once, as type 3 and code 9 with the system error attached.
    m_system.error = ERROR_INVALID_PARAMETER;
    EXPECT_FALSE(VerifyWindowsVersion(6, 1, 0, 0, 0, 0x33, 0));
    ASSERT_EQ(1u, m_system.errors.size());
    EXPECT_EQ(3, m_system.errors[0].type);
    EXPECT_EQ(9, m_system.errors[0].code);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), m_system.errors[0].systemCode);
}

TEST(WindowsVersionPredicates, AskWhatTheirTableSays)
{
    // Builds the condition mask a table entry should carry: the major and minor comparisons as
    // given, service packs always greater or equal, and the product type compared for equality
    // only when the entry has a product.
    auto mask = [](BYTE major, BYTE minor, bool product) {
        DWORDLONG m = 0;
        m = VerSetConditionMask(m, VER_MAJORVERSION, major);
        m = VerSetConditionMask(m, VER_MINORVERSION, minor);
        m = VerSetConditionMask(m, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
        m = VerSetConditionMask(m, VER_SERVICEPACKMINOR, VER_GREATER_EQUAL);
        if (product)
            m = VerSetConditionMask(m, VER_PRODUCT_TYPE, VER_EQUAL);
        return m;
    };
    const BYTE ge = VER_GREATER_EQUAL;
    const BYTE eq = VER_EQUAL;
    struct Row
    {
        EWindowsVersionTest test;
        DWORD major;
        DWORD minor;
        BYTE product;
        DWORD typeMask;
        DWORDLONG condition;
    };
    const Row rows[] = {
        {VERSION_TEST_SERVER, 5, 0, 3, 0xB3, mask(ge, ge, true)},
        {VERSION_TEST_WIN7_OR_LATER, 6, 1, 0, 0x33, mask(ge, ge, false)},
        {VERSION_TEST_XP, 5, 1, 0, 0x33, mask(eq, eq, false)},
        {VERSION_TEST_XP_OR_LATER, 5, 1, 0, 0x33, mask(ge, ge, false)},
        {VERSION_TEST_SERVER_2003, 5, 2, 3, 0xB3, mask(eq, eq, true)},
        {VERSION_TEST_SERVER_2008, 6, 0, 3, 0xB3, mask(eq, ge, true)},
    };
    for (const Row& row : rows) {
        const WINDOWS_VERSION_TEST test = GetWindowsVersionTest(row.test);
        EXPECT_EQ(row.major, test.dwMajor) << row.test;
        EXPECT_EQ(row.minor, test.dwMinor) << row.test;
        EXPECT_EQ(row.product, test.wProductType) << row.test;
        EXPECT_EQ(row.typeMask, test.dwTypeMask) << row.test;
        EXPECT_EQ(row.condition, test.dwlConditionMask) << row.test;
    }
}

namespace {

// Runs in a fresh process (gtest's exit test starts the executable anew for it), so no test
// before it has answered the predicates: each is asked of the system once, keeps that answer
// when the system would answer otherwise, and is not asked again.
void AskEachPredicateTwiceOfAChangingSystem()
{
    // system is the answer the scripted system gives the first time. The second time it answers
    // the opposite, and the predicate must still return the first answer without asking again.
    struct Row
    {
        const char* name;
        BOOL (*predicate)();
        BOOL system;   // what the system answers first
    };
    static const Row kRows[] = {
        {"server", &IsServerOs, TRUE},
        {"Windows 7 or later", &IsWindows7OrLater, FALSE},
        {"Windows XP", &IsWindowsXp, TRUE},
        {"Windows XP or later", &IsWindowsXpOrLater, FALSE},
        {"Server 2003", &IsWindowsServer2003, TRUE},
        {"Server 2008", &IsWindowsServer2008, FALSE},
    };
    ScriptedVersionSystem system;
    system.error = ERROR_OLD_WIN_VERSION;   // a plain "no", not a failure
    for (const Row& row : kRows) {
        system.calls.clear();
        // Each row clears the recorded calls and sets the answer before asking, so the call count
        // covers only that predicate.
        system.answer = row.system;
        EXPECT_EQ(row.system, row.predicate()) << row.name;
        EXPECT_EQ(1u, system.calls.size()) << row.name;
        system.answer = !row.system;
        EXPECT_EQ(row.system, row.predicate()) << row.name << ": asked again";
        EXPECT_EQ(1u, system.calls.size()) << row.name << ": asked again";
    }
}

// The fresh process's exit code, its failures written to its error output, which the exit test
// shows.
int ExitCodeShowingFailures()
{
    // The child process's gtest failures are not visible to the parent, so each part's message is
    // written to stderr and the exit code carries pass or fail.
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
        std::fprintf(stderr, "%s\n", result.GetTestPartResult(i).message());
    return result.Failed() ? 1 : 0;
}

} // namespace

TEST(WindowsVersionPredicates, AnswerAgreesWithTheSystemAndStaysTheSame)
{
    // The statement block runs in the child process. Exit code 0 means no expectation failed
    // there, and the empty pattern accepts any stderr.
    EXPECT_EXIT(
        {
            AskEachPredicateTwiceOfAChangingSystem();
            std::exit(ExitCodeShowingFailures());
        },
        testing::ExitedWithCode(0), "");
}

TEST(DialogTexts, ClusterSizeTextsComeFromTheirStrings)
{
    dialogtests::ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    struct Row
    {
        int size;
        UINT id;
    };
    // Eight sizes, from 512 bytes to 64K. Sizes outside the table (3000, 0 and 131072) give empty
    // text.
    static const Row kRows[] = {{512, IDS_CLUSTER_512},     {1024, IDS_CLUSTER_1024},  {2048, IDS_CLUSTER_2048},
                                {4096, IDS_CLUSTER_4096},   {8192, IDS_CLUSTER_8192},  {16384, IDS_CLUSTER_16K},
                                {32768, IDS_CLUSTER_32K},   {65536, IDS_CLUSTER_64K}};
    for (const Row& row : kRows)
        EXPECT_EQ(dialogtests::Text(row.id), std::wstring(ClusterSizeText(row.size))) << row.size;
    EXPECT_TRUE(ClusterSizeText(3000).IsEmpty());
    EXPECT_TRUE(ClusterSizeText(0).IsEmpty());
    EXPECT_TRUE(ClusterSizeText(131072).IsEmpty());
}

TEST(DialogTexts, OneClusterTableGivesListSummaryAndReadBack)
{
    dialogtests::ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    struct Row
    {
        int size;
        UINT listText;
        UINT summaryText;
    };
    // The lists name 4096 bytes with IDS_CLUSTER_4096; only the summaries use IDS_CLUSTER_DEFAULT.
    static const Row kRows[] = {{512, IDS_CLUSTER_512, IDS_CLUSTER_512},
                                {1024, IDS_CLUSTER_1024, IDS_CLUSTER_1024},
                                {2048, IDS_CLUSTER_2048, IDS_CLUSTER_2048},
                                {4096, IDS_CLUSTER_4096, IDS_CLUSTER_DEFAULT},
                                {8192, IDS_CLUSTER_8192, IDS_CLUSTER_8192},
                                {16384, IDS_CLUSTER_16K, IDS_CLUSTER_16K},
                                {32768, IDS_CLUSTER_32K, IDS_CLUSTER_32K},
                                {65536, IDS_CLUSTER_64K, IDS_CLUSTER_64K}};
    // The table must have exactly these eight entries, in this order.
    ASSERT_EQ(std::size(kRows), ClusterSizeTexts().size());
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        const CLUSTER_SIZE_TEXT& entry = ClusterSizeTexts()[i];
        EXPECT_EQ(row.size, entry.size) << i;
        EXPECT_EQ(row.listText, entry.listText) << row.size;
        EXPECT_EQ(row.summaryText, entry.summaryText) << row.size;
        EXPECT_EQ(dialogtests::Text(row.listText), std::wstring(ClusterSizeText(row.size))) << row.size;
        EXPECT_EQ(dialogtests::Text(row.summaryText), std::wstring(ClusterSummaryText(row.size))) << row.size;
        // Both the list text and the summary text must read back to the size. Text matching no
        // size returns the given default, 777.
        EXPECT_EQ(row.size, ClusterSizeFromText(CString(dialogtests::Text(row.listText).c_str()), 777)) << row.size;
        EXPECT_EQ(row.size, ClusterSizeFromText(CString(dialogtests::Text(row.summaryText).c_str()), 777))
            << row.size;
    }
    EXPECT_TRUE(ClusterSummaryText(3000).IsEmpty());
    EXPECT_EQ(777, ClusterSizeFromText(CString(L"no such size"), 777));

    // Reading a text back finds its size only while the nine texts differ from each other.
    std::vector<std::wstring> texts;
    // This loop assumes the ids from IDS_CLUSTER_DEFAULT to IDS_CLUSTER_64K are consecutive. It
    // requires every text to be non-empty and no two to be equal, because a duplicate would make
    // reading a text back ambiguous.
    for (UINT id = IDS_CLUSTER_DEFAULT; id <= IDS_CLUSTER_64K; ++id)
        texts.push_back(dialogtests::Text(id));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].empty()) << IDS_CLUSTER_DEFAULT + i;
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_NE(texts[i], texts[j]) << IDS_CLUSTER_DEFAULT + i << " " << IDS_CLUSTER_DEFAULT + j;
    }
}

TEST(DialogTexts, PercentTextIsRoundedToWholeNumbers)
{
    struct Row
    {
        LONGLONG total;
        LONGLONG part;
        const wchar_t* expected;
    };
    // part/total rounds to the nearest whole percent: 1/3 gives 33 and 2/3 gives 67. A total of 0
    // gives "0 %" whatever the part is.
    static const Row kRows[] = {
        {0x200, 0x100, L"50 %"},
        {3, 1, L"33 %"},
        {3, 2, L"67 %"},
        {0x10000000000LL, 0x10000000000LL, L"100 %"},
        {100, 0, L"0 %"},
        {0, 0, L"0 %"},
        {0, 0x100, L"0 %"},
    };
    for (const Row& row : kRows)
        EXPECT_EQ(std::wstring(row.expected), std::wstring(FormatPercentText(row.total, row.part)));
}
