// Roles of used spaces and the arithmetic of engine progress and prompts.
#include <gtest/gtest.h>
#include <set>
#include "CEal.h"
#include "ModelFixture.h"
#include "SpaceProgress.h"
#include "SpaceRoles.h"

using namespace hvdv;

namespace {

// The name ends in a backslash, so BootProbePath has to join it to a file name without doubling
// the separator.
const std::wstring kVolume = L"\\\\?\\Volume{1234}\\";

// Builds a probe that says yes to the volume's root and to each listed name joined through
// BootProbePath, and no to every other path. It records every path asked into the vector when one
// is given and ignores the bool argument.
FileProbe FilesOnVolume(const std::set<std::wstring>& names, std::vector<std::wstring>* asked = nullptr)
{
    // The names are captured by value and the vector by pointer, so the probe stays usable after
    // the caller's set goes out of scope.
    return [names, asked](const std::wstring& path, bool) {
        if (asked)
            asked->push_back(path);
        // FindRoleFlags opens the root first and stops when it fails, so every probe used here has
        // to accept the root.
        if (path == BootProbePath(kVolume, L""))
            return true;   // the volume's root opens
        for (const std::wstring& n : names)
            if (path == BootProbePath(kVolume, n))
                return true;
        return false;
    };
}

} // namespace

// The expectations combine the flags 0x4 for boot files, 0x8 for active, 0x10 for the Windows
// folder and 0x40 for the page file. The "everything" row is 0x4|0x8|0x10|0x40 = 0x5C. The boot
// flag needs bootmgr or ntldr together with boot.ini or BOOT\BCD, since either kind alone gives 0.
TEST(SpaceRoles, RoleTable)
{
    struct Case {
        const char* name;
        wchar_t letter;
        std::wstring windowsPath;
        std::set<std::wstring> files;
        std::vector<std::wstring> pageFiles;
        bool active;
        unsigned roles;
    };
    const std::vector<Case> cases = {
        {"boot.ini alone", L'C', L"", {L"boot.ini"}, {}, false, 0},
        {"boot.ini and bootmgr", L'C', L"", {L"boot.ini", L"bootmgr"}, {}, false, 0x4},
        {"BCD and ntldr", L'C', L"", {L"BOOT\\BCD", L"ntldr"}, {}, false, 0x4},
        {"bootmgr alone", L'C', L"", {L"bootmgr"}, {}, false, 0},
        {"page file with prefix", L'C', L"", {}, {L"\\??\\C:\\pagefile.sys"}, false, 0x40},
        {"page file lower case", L'c', L"", {}, {L"\\??\\C:\\pagefile.sys"}, false, 0x40},
        {"page file of another drive", L'D', L"", {}, {L"\\??\\C:\\pagefile.sys"}, false, 0},
        {"second page file", L'E', L"", {}, {L"C:\\pagefile.sys 16 32", L"E:\\pagefile.sys"}, false, 0x40},
        {"list ends at a short entry", L'E', L"", {}, {L"C:\\pagefile.sys", L"xy", L"E:\\pagefile.sys"}, false, 0},
        {"Windows folder", L'C', L"C:\\Windows", {}, {}, false, 0x10},
        {"Windows folder other case", L'c', L"C:\\Windows", {}, {}, false, 0x10},
        {"Windows elsewhere", L'D', L"C:\\Windows", {}, {}, false, 0},
        // A rescue environment without TARGET_ROOT: no path, and a space without a letter
        // must not match the end of the empty path.
        {"no letter, no path", 0, L"", {}, {}, false, 0},
        {"active", L'C', L"", {}, {}, true, 0x8},
        {"everything", L'C', L"C:\\WINDOWS", {L"BOOT\\BCD", L"bootmgr"}, {L"C:\\pagefile.sys"}, true, 0x5C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoleFacts f;
        f.driveLetter = c.letter;
        f.windowsPath = c.windowsPath;
        f.volumeUniqueName = kVolume;
        f.pageFiles = c.pageFiles;
        f.markedActive = c.active;
        // Only the facts and the probe decide the flags; each row builds fresh RoleFacts so no
        // state carries over between rows.
        EXPECT_EQ(c.roles, FindRoleFlags(f, FilesOnVolume(c.files)));
    }
}

TEST(SpaceRoles, BootProbePathHasASingleSeparator)
{
    EXPECT_EQ(L"\\\\?\\Volume{1234}\\boot.ini", BootProbePath(kVolume, L"boot.ini"));
    // The volume name is given here without its trailing backslash, and the result still has
    // exactly one separator.
    EXPECT_EQ(L"\\\\?\\Volume{1234}\\BOOT\\BCD", BootProbePath(L"\\\\?\\Volume{1234}", L"BOOT\\BCD"));
    std::vector<std::wstring> asked;
    RoleFacts f;
    f.volumeUniqueName = kVolume;
    // With no files present the root opens, so all four boot files are probed after it, giving
    // five paths.
    FindRoleFlags(f, FilesOnVolume({}, &asked));
    ASSERT_FALSE(asked.empty());
    ASSERT_EQ(5u, asked.size());   // the root, then the four boot files
    // "}\\\\" in source is a brace followed by two backslashes, which would mean the separator was
    // doubled after the volume name.
    for (const std::wstring& p : asked)
        EXPECT_EQ(std::wstring::npos, p.find(L"}\\\\")) << std::string(p.begin(), p.end());
}

TEST(SpaceRoles, AVolumeWhoseRootDoesNotOpenIsNotProbedFurther)
{
    std::vector<std::wstring> asked;
    RoleFacts f;
    f.volumeUniqueName = kVolume;
    const unsigned roles = FindRoleFlags(f, [&asked](const std::wstring& path, bool) {
        asked.push_back(path);
        return false;
    });
    EXPECT_EQ(0u, roles);
    // Only the root was asked, and with no letter, path or page file set the roles stay 0.
    EXPECT_EQ(1u, asked.size());
}

// One rule says which partition the computer starts from, for every question that tells so.
TEST(SpaceRoles, TheComputerStartsFromOnePlaceOverEveryDisk)
{
    const unsigned boot = role::BootFiles, active = role::Active, windows = role::WindowsFolder;
    struct Case {
        const char* name;
        std::vector<StartFacts> spaces;
        std::vector<bool> starts;
    };
    // By these rows, an active partition that holds boot files wins over one that only holds them.
    // Without boot files, the active partition of the disk holding Windows is chosen, and with no
    // Windows disk nothing starts. The result has one entry per input space, so an empty input
    // gives an empty result.
    const Case cases[] = {
        {"no boot files found: the active partition of the disk that holds Windows",
         {{1, active}, {1, windows}, {2, active}},
         {true, false, false}},
        {"an active partition of a data disk starts nothing", {{1, windows}, {2, active}}, {false, false}},
        {"the active partition that holds the boot files",
         {{1, active | boot}, {1, windows}, {1, boot}},
         {true, false, false}},
        {"boot files on a disk without Windows", {{0, active | boot}, {1, active}, {1, windows}}, {true, false, false}},
        {"boot files on no active partition", {{4, boot}, {2, windows}}, {true, false}},
        {"the EFI system partition (marked) beside Windows", {{0, active}, {0, windows}}, {true, false}},
        {"Windows found nowhere", {{1, active}, {2, 0}}, {false, false}},
        {"no space", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.starts, StartingSpaces(c.spaces));
    }
}

TEST(SpaceRoles, SplitMultiString)
{
    const wchar_t data[] = L"a:\\x\0bb\0\0ignored";
    // The count includes the literal's final NUL. Splitting stops at the empty string made by the
    // double NUL, so "ignored" is never read.
    const auto parts = SplitMultiString(data, sizeof(data) / sizeof(data[0]));
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(L"a:\\x", parts[0]);
    EXPECT_EQ(L"bb", parts[1]);
    EXPECT_TRUE(SplitMultiString(nullptr, 4).empty());
    const wchar_t unterminated[] = {L'a', L'b'};
    // The length bounds data without a terminator, so "ab" comes back as one part.
    ASSERT_EQ(1u, SplitMultiString(unterminated, 2).size());
    EXPECT_EQ(L"ab", SplitMultiString(unterminated, 2)[0]);
}

TEST(SpaceProgress, ContinueRuleTable)
{
    struct Case {
        // Per the table, going on needs running or busy to be true and cancel to be false.
        bool running, busy, cancel, go;
    } cases[] = {{true, false, false, true}, {false, true, false, true}, {true, true, false, true},
                 {false, false, false, false}, {true, true, true, false}, {false, true, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.go, ContinueRule(c.running, c.busy, c.cancel))
            << c.running << c.busy << c.cancel;
}

TEST(SpaceProgress, ThrottleAllowsOneRepaintPerInterval)
{
    CRepaintThrottle t(250);
    // The first call is always due; a call that is not due leaves Last unchanged, so 1251 is
    // measured from 1000 (251 > 250) and not from 1100.
    EXPECT_TRUE(t.Due(1000));
    EXPECT_FALSE(t.Due(1100));
    EXPECT_FALSE(t.Due(1250));   // exactly the interval is not more than it
    EXPECT_TRUE(t.Due(1251));
    EXPECT_EQ(1251u, t.Last());
    EXPECT_FALSE(t.Due(1300));
    t.Reset();
    EXPECT_TRUE(t.Due(1300));
    // The tick counter wraps after 49 days.
    CRepaintThrottle w(250);
    EXPECT_TRUE(w.Due(0xFFFFFF00u));
    EXPECT_FALSE(w.Due(0xFFFFFFF0u));
    // Unsigned subtraction bridges the wrap: 0x10 − 0xFFFFFF00 = 0x110 = 272, which is more than
    // 250. By contrast, 0xFFFFFFF0 − 0xFFFFFF00 = 240 is not.
    EXPECT_TRUE(w.Due(0x00000010u));
}

// Every row with work expects a·100/b truncated: 20/300 gives 6, 150/300 gives 50, and 2^61/2^62
// gives 50 without overflow. A 0 is raised to 1. When b or f is 0 the previous value is returned,
// and only all-zero input sets stop.
TEST(SpaceProgress, WipeSpacePercentTable)
{
    struct Case {
        const char* name;
        int previous;
        long long a, b, c, d;
        DWORD e, f;
        bool stop;
        int percent;
    } cases[] = {
        {"nothing to do", 40, 0, 0, 0, 0, 0, 0, true, 40},
        {"last pass", 0, 50, 100, 2, 3, 1, 1, false, 50},
        {"first of three passes: the whole wipe's percent", 1, 20, 300, 0, 3, 1, 1, false, 6},
        {"second of three passes", 6, 150, 300, 1, 3, 1, 1, false, 50},
        {"0 becomes 1", 0, 0, 100, 2, 3, 1, 1, false, 1},
        {"b is 0", 20, 5, 0, 0, 1, 1, 1, false, 20},
        {"f is 0", 20, 5, 10, 0, 1, 1, 0, false, 20},
        {"huge sizes", 0, 1LL << 61, 1LL << 62, 0, 1, 4000000000u, 4000000000u, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, because the function is expected to set stop only in the "nothing to
        // do" case.
        bool stop = false;
        const int p = WipeSpacePercent(c.previous, c.a, c.b, c.c, c.d, c.e, c.f, &stop);
        EXPECT_EQ(c.stop, stop);
        EXPECT_EQ(c.percent, p);
    }
}

// A wipe of several passes read through the space's rule from what the engine reports: the
// percent moves through every pass, the first pass already past 1 % and each pass further than
// the one before, up to 100 at the end.
class WipeAcrossPassesTest : public ModelTest { };

TEST_F(WipeAcrossPassesTest, ThePercentMovesThroughEveryPass)
{
    // Folds each engine report through WipeSpacePercent, using c as the pass index. For each pass
    // it keeps the last percent it saw.
    struct SReading : CEal {
        int percent = 0;
        std::vector<int> highestOfPass;
        int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long, int) override
        {
            bool stop = false;
            percent = WipeSpacePercent(percent, a, b, c, d, e, f, &stop);
            // Grows the list to c+1 entries so a pass can be recorded even if earlier passes never
            // reported.
            if (highestOfPass.size() < static_cast<size_t>(c + 1))
                highestOfPass.resize(static_cast<size_t>(c + 1), 0);
            highestOfPass[static_cast<size_t>(c)] = percent;
            // Tells the engine to stop with 0 when the rule sets stop, and to go on with 1
            // otherwise.
            return stop ? 0 : 1;
        }
    };
    struct SRow {
        EStorageWipeMethode method;
        size_t passes;
    } rows[] = {{eWipeDoD3, 3}, {eWipeSchneier, 7}};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.passes);
        SReading wipe;
        // The unallocated room at the end of basic disk 7.
        ASSERT_TRUE(wipe.ResetPointer(7, eBasicDrive, 1, eBasicUnallocated, 0));
        ASSERT_EQ(1, wipe.ScourRegion(row.method));
        ASSERT_EQ(row.passes, wipe.highestOfPass.size());
        EXPECT_GT(wipe.highestOfPass[0], 1);
        // The first pass may reach at most its share of the whole: 100/3+1 = 34 for three passes
        // and 100/7+1 = 15 for seven.
        EXPECT_LE(wipe.highestOfPass[0], static_cast<int>(100 / row.passes) + 1);
        for (size_t pass = 1; pass < row.passes; ++pass)
            EXPECT_GT(wipe.highestOfPass[pass], wipe.highestOfPass[pass - 1]) << pass;
        EXPECT_EQ(100, wipe.highestOfPass.back());
    }
}

TEST(SpaceProgress, WipeDiskAndEditorPercent)
{
    bool stop = false;
    EXPECT_EQ(100, WipeDiskPercent(1, 10, 0, 0, 0, 0, 1, &stop));
    EXPECT_FALSE(stop);
    // By this call's numbers, the first argument over the second gives the percent: 2 of 4 passes
    // done is 25 %.
    EXPECT_EQ(25, WipeDiskPercent(2, 4, 3, 10, 0, 6, 0, &stop));
    WipeDiskPercent(0, 0, 5, 0, 5, 0, 0, &stop);
    EXPECT_TRUE(stop);
    EXPECT_EQ(0, EditorPercent(0, 100));
    // Truncates, so 1 of 3 gives 33. A total of 0 gives 0 instead of dividing.
    EXPECT_EQ(33, EditorPercent(1, 3));
    EXPECT_EQ(100, EditorPercent(5, 5));
    EXPECT_EQ(0, EditorPercent(5, 0));
}

TEST(SpaceProgress, PromptTables)
{
    EXPECT_EQ(402u, PromptBoxFor(0).textId);
    // The low bits of the flags are MessageBox button styles: 0x2 is Abort/Retry/Ignore for reason
    // 0, and 0x6 is Cancel/Try Again/Continue for reason 1. An unknown reason gets text id 0.
    EXPECT_EQ(0x42u, PromptBoxFor(0).flags);
    EXPECT_EQ(337u, PromptBoxFor(1).textId);
    EXPECT_EQ(0x46u, PromptBoxFor(1).flags);
    EXPECT_EQ(0u, PromptBoxFor(2).textId);
    struct Case {
        int reason, button, answer;
    } cases[] = {
        {0, IDCANCEL, 3}, {0, IDABORT, 0}, {0, IDRETRY, 1}, {0, IDIGNORE, 0},
        {1, IDCANCEL, 3}, {1, IDTRYAGAIN, 1}, {1, IDCONTINUE, 2}, {1, IDOK, 0},
        {5, IDCANCEL, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, PromptAnswer(c.reason, c.button)) << c.reason << " " << c.button;
}
