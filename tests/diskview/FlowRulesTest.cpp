// The window-free decisions of the operation flows: what the new-partition wizard may offer,
// the properties' file-system details, the page-file value, and the format lock.
#include "CFormatLock.h"
#include "NewPartitionRules.h"
#include "SpaceProperties.h"
#include "SpaceRoles.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>

using namespace hvdv;

namespace {
// Sizes are in bytes, so each case below can be written in whole MiB and GiB.
const long long MiB = 1LL << 20;
const long long GiB = 1LL << 30;
} // namespace

// Four primaries leave no slot, and an existing extended partition takes one slot, so three
// primaries plus an extended partition also allow no primary. An extended partition is offered
// only when there is none yet, and logical is never allowed in any of these cases.
TEST(NewPartitionRules, AllowedTypesOverPrimariesAndExtended)
{
    struct Case {
        int primaries;
        bool extended;
        bool primary, allowExtended;
    } cases[] = {
        {0, false, true, true},  {1, false, true, true},  {2, false, true, true},
        {3, false, true, true},  {4, false, false, false}, {0, true, true, false},
        {1, true, true, false},  {2, true, true, false},  {3, true, false, false},
    };
    for (const Case& c : cases) {
        const AllowedPartitionTypes t = AllowedTypesInRegion(c.primaries, c.extended);
        EXPECT_EQ(c.primary, t.primary) << c.primaries << " " << c.extended;
        EXPECT_EQ(c.allowExtended, t.extended) << c.primaries << " " << c.extended;
        EXPECT_FALSE(t.logical);
    }
}

// Only a region whose start plus size equals the disk size loses space. Trace of the 8 MiB case:
// 10 GiB + 3 MiB is rounded down to 10 GiB, then 1 MiB is taken off, giving 10 GiB − 1 MiB. A
// region under 1 MiB gives 0, not a negative size.
TEST(NewPartitionRules, TheRegionAtTheEndOfTheDiskGivesUpItsLastMiB)
{
    struct Case {
        const char* name;
        long long start, size, disk, unit, maximum;
    } cases[] = {
        {"end of disk, 1 MiB unit", 80 * GiB, 20 * GiB, 100 * GiB, MiB, 20 * GiB - MiB},
        {"middle of the disk", 40 * GiB, 20 * GiB, 100 * GiB, MiB, 20 * GiB},
        {"end, unit 0 counts as 1", 80 * GiB, 20 * GiB + 5, 100 * GiB + 5, 0, 20 * GiB + 5 - MiB},
        {"end, rounded down to 8 MiB", 90 * GiB, 10 * GiB + 3 * MiB, 100 * GiB + 3 * MiB, 8 * MiB, 10 * GiB - MiB},
        {"end, smaller than a MiB", 100 * GiB, MiB / 2, 100 * GiB + MiB / 2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.maximum, NewPartitionMaximum(c.start, c.size, c.disk, c.unit)) << c.name;
}

TEST(SpaceProperties, FatDetailsTakeExactlyEightCharactersOfTheName)
{
    _SVolumeData data{};
    // Sixteen bytes are eight wide characters, so the copy stops before "XYZ" and leaves no
    // terminator in the tail.
    const wchar_t name[] = L"FAT32   XYZ";   // no terminator after eight characters
    std::memcpy(data.tail, name, 16);
    for (int i = 0; i < 9; ++i)
        data.value[i] = 1000 * (i + 1);
    // Each loaded text is its id followed by two %s slots, so each line shows which values filled
    // it. A slot without a value stays empty.
    const TextLoader text = [](unsigned id) { return std::to_wstring(id) + L":%s,%s"; };
    const SizeFormatter size = [](unsigned __int64 b) { return std::to_wstring(b); };
    EXPECT_EQ(L"FAT32   ", FatName(data));
    const VolumeDetails d = FatDetails(data, text, size);
    EXPECT_EQ(L"461:FAT32   ,", d.heading);
    EXPECT_EQ(L"1000", d.number);
    // The values pair up as 1–2 and 3–4, then 6 comes before 5. Values 7 and 8 each stand alone.
    EXPECT_EQ(L"460:2000,3000", d.lines[0]);
    EXPECT_EQ(L"459:4000,5000", d.lines[1]);
    EXPECT_EQ(L"458:7000,", d.lines[2]);
    EXPECT_EQ(L"457:6000,", d.lines[3]);
    EXPECT_EQ(L"450:8000,", d.lines[4]);
    EXPECT_EQ(L"448:9000,", d.lines[5]);
}

TEST(SpaceProperties, NtfsDetailsMultiplyByTheUnitAndSaturateOnCorruptCounts)
{
    _SVolumeData data{};
    // The two DWORDs of the tail give the version, read as 3.1.
    const DWORD version[2] = {3, 1};
    std::memcpy(data.tail, version, sizeof(version));
    data.value[1] = 100;          // total clusters
    data.value[2] = 512;          // bytes per sector
    data.value[3] = ULLONG_MAX;   // used clusters, corrupt
    data.value[4] = 100;
    data.value[7] = 4096;         // cluster size
    // Only the version text is a real format string; every other id echoes as "id:%s,%s".
    const TextLoader text = [](unsigned id) {
        return id == IDS_NTFS_VERSION ? std::wstring(L", version %d.%d") : std::to_wstring(id) + L":%s,%s";
    };
    const SizeFormatter size = [](unsigned __int64 b) { return std::to_wstring(b); };
    const VolumeDetails d = NtfsDetails(data, text, size);
    EXPECT_EQ(L", version 3.1", d.heading);
    // 100 clusters times 4096 bytes gives 409600. A used count of ULLONG_MAX times 4096 saturates
    // at ULLONG_MAX instead of wrapping.
    EXPECT_EQ(L"455:409600,512", d.lines[0]);
    EXPECT_EQ(L"454:" + std::to_wstring(ULLONG_MAX) + L",409600", d.lines[1]);
    EXPECT_EQ(L"450:4096,", d.lines[4]);
    // 2^40 × 2^30 is 2^70, which is past 64 bits and so is capped. Zero times anything is still 0.
    EXPECT_EQ(ULLONG_MAX, SaturatedProduct(1ULL << 40, 1ULL << 30));
    EXPECT_EQ(0u, SaturatedProduct(0, ULLONG_MAX));
}

TEST(SpaceProperties, FillTextsKeepsPercentSignsAndWidths)
{
    // Each %s takes the next string, and %% comes out as a single percent sign. %.8s and %I64u are
    // filled from strings too, and a slot with no argument is left empty.
    EXPECT_EQ(L"a 5 % b", FillTexts(L"a %s %% %s", {L"5", L"b"}));
    EXPECT_EQ(L"type FAT12", FillTexts(L"type %.8s", {L"FAT12"}));
    EXPECT_EQ(L"n=7 rest", FillTexts(L"n=%I64u rest", {L"7"}));
    EXPECT_EQ(L"missing: ", FillTexts(L"missing: %s", {}));
}

TEST(SpaceRoles, PageFileValueFollowsTheWindowsVersion)
{
    EXPECT_STREQ(L"ExistingPageFiles", PageFileValueName(true));
    EXPECT_STREQ(L"PagingFiles", PageFileValueName(false));
}

namespace {

// Holds a CFormatLock on a second thread: it signals taken once the lock is held, then keeps it
// until release is set or 10 seconds pass.
struct LockHolder {
    HANDLE taken = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~LockHolder()
    {
        ::CloseHandle(taken);
        ::CloseHandle(release);
    }
    static DWORD WINAPI Hold(void* context)
    {
        auto* self = static_cast<LockHolder*>(context);
        // This cancel query never gives up. The lock is released when Hold returns and the lock
        // goes out of scope.
        CFormatLock lock([] { return false; });
        ::SetEvent(self->taken);
        ::WaitForSingleObject(self->release, 10000);
        return 0;
    }
};

} // namespace

TEST(FormatLock, AWaiterStopsOnCancelAndTakesTheLockOnceItIsFree)
{
    LockHolder holder;
    HANDLE thread = ::CreateThread(nullptr, 0, &LockHolder::Hold, &holder, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(holder.taken, 10000));
    // IsBusy is static, so it sees the lock that the other thread holds.
    EXPECT_TRUE(CFormatLock::IsBusy());

    // Cancelled while waiting: no lock, the waiting callback ran once.
    int waits = 0, asks = 0;
    {
        // The cancel query answers true on its third call, so the waiter gives up with asks at 3.
        CFormatLock lock([&asks] { return ++asks >= 3; }, [&waits] { ++waits; });
        EXPECT_FALSE(lock.IsHeld());
    }
    EXPECT_EQ(1, waits);
    EXPECT_EQ(3, asks);

    // A waiter that is not cancelled gets the lock when the holder lets go.
    std::atomic<int> polls{0};
    ::SetEvent(holder.release);
    {
        // Once release is set the holder thread returns and frees the lock, so this waiter, which
        // never cancels, gets it.
        CFormatLock lock([&polls] { ++polls; return false; });
        EXPECT_TRUE(lock.IsHeld());
    }
    ::WaitForSingleObject(thread, 10000);
    ::CloseHandle(thread);
    EXPECT_FALSE(CFormatLock::IsBusy());

    // A free lock is taken at once, without the waiting callback.
    waits = 0;
    CFormatLock free([] { return false; }, [&waits] { ++waits; });
    EXPECT_TRUE(free.IsHeld());
    EXPECT_EQ(0, waits);
}
