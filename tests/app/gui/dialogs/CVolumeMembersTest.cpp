#include "CVolumeMembers.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

namespace {

const LONGLONG kMiB = 1048576;
const LONGLONG kGiB = 1024 * kMiB;

_DISK_INFO_ADV Disk(int number, LONGLONG freeSpace, LONGLONG memberSize = 0, int chosen = 0)
{
    _DISK_INFO_ADV disk{};
    disk.nDiskNumber = number;
    disk.llFree = freeSpace;
    disk.llMemberSize = memberSize;
    disk.nChosen = chosen;
    disk.nRowIndex = number + 100;
    return disk;
}

CVolumeMembers NewVolume(CVolumeMembers::EVolumeKind kind, std::initializer_list<LONGLONG> freeSpaces)
{
    std::vector<_DISK_INFO_ADV> disks;
    int number = 1;
    for (LONGLONG freeSpace : freeSpaces)
        disks.push_back(Disk(number++, freeSpace));
    CVolumeMembers members;
    members.Load(kind, CVolumeMembers::ESizeMode::Create, disks, {});
    return members;
}

} // namespace

TEST(VolumeMembers, KindsFollowTheCaption)
{
    EXPECT_EQ(1, CVolumeMembers::KindOfCaption(IDS_NEW_SPANNED_VOLUME));
    EXPECT_EQ(2, CVolumeMembers::KindOfCaption(IDS_NEW_STRIPED_VOLUME));
    EXPECT_EQ(3, CVolumeMembers::KindOfCaption(IDS_NEW_MIRRORED_VOLUME));
    EXPECT_EQ(4, CVolumeMembers::KindOfCaption(IDS_NEW_RAID5_VOLUME));
    EXPECT_EQ(0, CVolumeMembers::KindOfCaption(IDS_VOLUME_WIZARD));
}

TEST(VolumeMembers, StripedMembersAreCutToTheSmallestDisk)
{
    CVolumeMembers members = NewVolume(CVolumeMembers::kStriped, {10 * kGiB, 20 * kGiB});
    EXPECT_EQ(0, members.VolumeSize());
    ASSERT_TRUE(members.Add(0));
    EXPECT_FALSE(members.HasEnoughMembers());
    ASSERT_TRUE(members.Add(0));
    ASSERT_EQ(2u, members.m_members.size());
    EXPECT_EQ(10 * kGiB, members.m_members[0].llMemberSize);
    EXPECT_EQ(0, members.m_members[0].llFree);
    EXPECT_EQ(10 * kGiB, members.m_members[1].llMemberSize);
    EXPECT_EQ(10 * kGiB, members.m_members[1].llFree);
    EXPECT_EQ(20 * kGiB, members.VolumeSize());
    EXPECT_EQ(10 * kGiB, members.MemberSize(-1));
    EXPECT_EQ(20 * kGiB, members.FreeRoom(-1)); // the largest the two take: two of the smaller disk's room
    EXPECT_TRUE(members.m_handBack.empty());
    EXPECT_EQ(102, members.m_members[1].nRowIndex);   // the other words are carried
}

TEST(VolumeMembers, VolumeSizeByKind)
{
    struct Row
    {
        const char* name;
        CVolumeMembers::EVolumeKind kind;
        int added;
        LONGLONG expected;
    };
    const Row rows[] = {
        {"spanned, none", CVolumeMembers::kSpanned, 0, -1},
        {"spanned sums", CVolumeMembers::kSpanned, 3, 6 * kGiB},
        {"any kind sums", CVolumeMembers::kAnyKind, 2, 3 * kGiB},
        {"striped", CVolumeMembers::kStriped, 3, 3 * kGiB}, // three members of the smallest, 1 GiB
        {"mirrored", CVolumeMembers::kMirrored, 2, 1 * kGiB},
        {"RAID-5 with two", CVolumeMembers::kRaid5, 2, 0},
        {"RAID-5 with three", CVolumeMembers::kRaid5, 3, 2 * kGiB},
    };
    for (const Row& row : rows) {
        CVolumeMembers members = NewVolume(row.kind, {1 * kGiB, 2 * kGiB, 3 * kGiB});
        for (int i = 0; i < row.added; ++i)
            members.Add(0);
        EXPECT_EQ(row.expected, members.VolumeSize()) << row.name;
    }
}

// Once the chosen disks hold the whole volume, the largest available space of a new volume is
// the largest those disks take, never the room their shares leave (0 when every disk is used):
// each kind by its own rule, a smaller share chosen or not, for the spanned volume the selected
// disk's free room.
TEST(VolumeMembers, TheLargestAvailableSpaceOfANewVolumeIsWhatItsDisksTake)
{
    struct Row {
        const char* name;
        CVolumeMembers::EVolumeKind kind;
        int added;
        LONGLONG chosenSize; // typed for the members (0: as added)
        LONGLONG expected;
    };
    const Row rows[] = {
        {"spanned, the selected disk", CVolumeMembers::kSpanned, 3, 0, 2 * kGiB},
        {"spanned, a smaller share", CVolumeMembers::kSpanned, 3, kGiB / 2, 2 * kGiB},
        {"striped over every disk", CVolumeMembers::kStriped, 3, 0, 3 * kGiB},
        {"striped, a smaller share", CVolumeMembers::kStriped, 3, kGiB / 2, 3 * kGiB},
        {"mirrored", CVolumeMembers::kMirrored, 2, 0, kGiB},
        {"RAID-5 over every disk", CVolumeMembers::kRaid5, 3, 0, 2 * kGiB},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVolumeMembers members = NewVolume(row.kind, {1 * kGiB, 2 * kGiB, 3 * kGiB});
        for (int i = 0; i < row.added; ++i)
            ASSERT_TRUE(members.Add(0));
        if (row.chosenSize > 0)
            members.SetMemberSize(1, row.chosenSize);
        EXPECT_EQ(row.expected, members.FreeRoom(1));
    }
}

TEST(VolumeMembers, MirrorTakesNoThirdDisk)
{
    CVolumeMembers members = NewVolume(CVolumeMembers::kMirrored, {kGiB, kGiB, kGiB});
    EXPECT_TRUE(members.Add(0));
    EXPECT_TRUE(members.CanAdd());
    EXPECT_TRUE(members.Add(0));
    EXPECT_FALSE(members.CanAdd());
    EXPECT_FALSE(members.Add(0));
    EXPECT_EQ(1u, members.m_available.size());
}

TEST(VolumeMembers, RemovedDisksGetTheirFreeSpaceBack)
{
    CVolumeMembers members = NewVolume(CVolumeMembers::kStriped, {10 * kGiB, 20 * kGiB, 30 * kGiB});
    members.Add(0);
    members.Add(0);
    members.Remove(1);   // the 20 GiB disk
    ASSERT_EQ(2u, members.m_available.size());
    EXPECT_EQ(2, members.m_available[1].nDiskNumber);
    EXPECT_EQ(20 * kGiB, members.m_available[1].llFree);
    EXPECT_EQ(0, members.m_available[1].llMemberSize);
    EXPECT_EQ(2u, members.m_handBack.size());

    members.RemoveAll();
    EXPECT_TRUE(members.m_members.empty());
    EXPECT_EQ(3u, members.m_available.size());
    EXPECT_EQ(3u, members.m_handBack.size());
    EXPECT_EQ(10 * kGiB, members.m_available[2].llFree);
}

TEST(VolumeMembers, TypedSizesStayWithinWhatTheDisksHold)
{
    struct Row
    {
        const char* name;
        CVolumeMembers::EVolumeKind kind;
        LONGLONG typed;
        LONGLONG expectedFirst;
        LONGLONG expectedFirstFree;
    };
    const Row rows[] = {
        {"spanned, smaller", CVolumeMembers::kSpanned, 4 * kGiB, 4 * kGiB, 6 * kGiB},
        {"spanned, negative", CVolumeMembers::kSpanned, -5, 0, 10 * kGiB},
        {"spanned, too large", CVolumeMembers::kSpanned, 50 * kGiB, 10 * kGiB, 0},
        {"striped, smaller", CVolumeMembers::kStriped, 3 * kGiB, 3 * kGiB, 7 * kGiB},
        {"striped, zero changes nothing", CVolumeMembers::kStriped, -5, 10 * kGiB, 0},
        {"striped, too large", CVolumeMembers::kStriped, 50 * kGiB, 10 * kGiB, 0},
    };
    for (const Row& row : rows) {
        CVolumeMembers members = NewVolume(row.kind, {10 * kGiB, 20 * kGiB});
        members.Add(0);
        members.Add(0);
        members.SetMemberSize(0, row.typed);
        EXPECT_EQ(row.expectedFirst, members.m_members[0].llMemberSize) << row.name;
        EXPECT_EQ(row.expectedFirstFree, members.m_members[0].llFree) << row.name;
        if (row.kind == 2) {
            // The second disk keeps its own free room beyond the volume's share.
            EXPECT_EQ(row.expectedFirst, members.m_members[1].llMemberSize) << row.name;
            EXPECT_EQ(20 * kGiB - row.expectedFirst, members.m_members[1].llFree) << row.name;
        }
    }
}

TEST(VolumeMembers, StepsMoveMegabytesBetweenMemberAndFreeSpace)
{
    CVolumeMembers spanned = NewVolume(CVolumeMembers::kSpanned, {10 * kGiB});
    spanned.Add(0);
    spanned.Step(0, 3);   // shrink by 3 MiB
    EXPECT_EQ(10 * kGiB - 3 * kMiB, spanned.m_members[0].llMemberSize);
    EXPECT_EQ(3 * kMiB, spanned.m_members[0].llFree);
    spanned.Step(0, -5);  // grow by at most what is free
    EXPECT_EQ(10 * kGiB, spanned.m_members[0].llMemberSize);
    EXPECT_EQ(0, spanned.m_members[0].llFree);

    // Striped members step alike and never grow past the smallest disk.
    CVolumeMembers striped = NewVolume(CVolumeMembers::kStriped, {10 * kGiB, 20 * kGiB});
    striped.Add(0);
    striped.Add(0);
    striped.Step(-1, 1);
    EXPECT_EQ(10 * kGiB - kMiB, striped.m_members[0].llMemberSize);
    EXPECT_EQ(10 * kGiB - kMiB, striped.m_members[1].llMemberSize);
    striped.Step(-1, -10);
    EXPECT_EQ(10 * kGiB, striped.m_members[0].llMemberSize);
    EXPECT_EQ(10 * kGiB, striped.m_members[1].llMemberSize);
    EXPECT_EQ(10 * kGiB, striped.m_members[1].llFree);
}

TEST(VolumeMembers, SizeModesKeepTheStartingRecords)
{
    // Extending a volume: the member starts with its current size and may only grow.
    CVolumeMembers extend;
    extend.Load(CVolumeMembers::kAnyKind, CVolumeMembers::ESizeMode::Extend, {}, {Disk(4, 6 * kGiB, 2 * kGiB, 1)});
    EXPECT_EQ(2 * kGiB, extend.VolumeSize());
    extend.SetMemberSize(0, kGiB);
    EXPECT_EQ(2 * kGiB, extend.m_members[0].llMemberSize);
    extend.SetMemberSize(0, 5 * kGiB);
    EXPECT_EQ(5 * kGiB, extend.m_members[0].llMemberSize);
    EXPECT_EQ(3 * kGiB, extend.m_members[0].llFree);
    extend.SetMemberSize(0, 20 * kGiB);
    EXPECT_EQ(8 * kGiB, extend.m_members[0].llMemberSize);

    // Disks marked as members in the available list join on loading.
    CVolumeMembers marked;
    marked.Load(CVolumeMembers::kSpanned, CVolumeMembers::ESizeMode::Create, {Disk(1, kGiB), Disk(2, 2 * kGiB, 0, 1)},
                {});
    ASSERT_EQ(1u, marked.m_members.size());
    EXPECT_EQ(2, marked.m_members[0].nDiskNumber);
    EXPECT_EQ(1u, marked.m_handBack.size());
}

TEST(VolumeMembers, MegabytesAreRoundedToTwoDecimals)
{
    EXPECT_DOUBLE_EQ(1.0, CVolumeMembers::RoundedMiB(kMiB));
    EXPECT_DOUBLE_EQ(1.5, CVolumeMembers::RoundedMiB(kMiB + kMiB / 2));
    EXPECT_DOUBLE_EQ(0.01, CVolumeMembers::RoundedMiB(10486));   // 0.0100002 MiB
    EXPECT_DOUBLE_EQ(0.0, CVolumeMembers::RoundedMiB(5000));
}

TEST(VolumeMembers, ADiskIsAddedByItsNumberWhereverItsLineIs)
{
    // After a removal the available disks are no longer in number order: disk 3 is first.
    CVolumeMembers members;
    members.Load(CVolumeMembers::kSpanned, CVolumeMembers::ESizeMode::Create,
                 {Disk(3, 4 * kGiB), Disk(5, 2 * kGiB), Disk(9, kGiB)}, {});
    ASSERT_TRUE(members.AddDisk(9));
    ASSERT_EQ(1u, members.m_members.size());
    EXPECT_EQ(9, members.m_members[0].nDiskNumber);
    EXPECT_EQ(kGiB, members.m_members[0].llMemberSize);
    ASSERT_TRUE(members.AddDisk(3));
    EXPECT_EQ(3, members.m_members[1].nDiskNumber);
    EXPECT_FALSE(members.AddDisk(42));
    EXPECT_EQ(2u, members.m_members.size());

    // Removed by number too: disk 3 is the second member, not the third.
    ASSERT_TRUE(members.RemoveDisk(3));
    ASSERT_EQ(1u, members.m_members.size());
    EXPECT_EQ(9, members.m_members[0].nDiskNumber);
    EXPECT_EQ(3, members.m_available.back().nDiskNumber);
    EXPECT_EQ(4 * kGiB, members.m_available.back().llFree);
    EXPECT_FALSE(members.RemoveDisk(42));
    EXPECT_EQ(1u, members.m_members.size());
}

TEST(VolumeMembers, ADiskChosenBeforeANewVolumeTakesItsFreeRoom)
{
    _DISK_INFO_ADV chosen = Disk(1, 6 * kGiB, 0, 1);
    CVolumeMembers members;
    members.Load(CVolumeMembers::kSpanned, CVolumeMembers::ESizeMode::Create, {Disk(2, 4 * kGiB)}, {chosen});
    ASSERT_EQ(1u, members.m_members.size());
    EXPECT_EQ(1, members.m_members[0].nDiskNumber);
    EXPECT_EQ(6 * kGiB, members.m_members[0].llMemberSize);
    EXPECT_EQ(0, members.m_members[0].llFree);
    ASSERT_EQ(1u, members.m_available.size());
    EXPECT_EQ(2, members.m_available[0].nDiskNumber);
    EXPECT_EQ(6 * kGiB, members.VolumeSize());
}

TEST(VolumeMembers, AVolumeOfUnknownContentsKeepsEveryMembersSizeWhenResized)
{
    struct Row {
        const char* name;
        void (*act)(CVolumeMembers&);
        bool shrinks; // what it does to a volume whose file system is known
    };
    const Row rows[] = {
        {"typed 1 MiB", [](CVolumeMembers& m) { m.SetMemberSize(0, kMiB); }, true},
        {"typed nothing", [](CVolumeMembers& m) { m.SetMemberSize(0, 0); }, true},
        {"a step down", [](CVolumeMembers& m) { m.Step(0, 1); }, true},
        {"a large step down", [](CVolumeMembers& m) { m.Step(0, 2048); }, true},
        {"removed", [](CVolumeMembers& m) { m.Remove(0); }, false},
        {"removed by its number", [](CVolumeMembers& m) { m.RemoveDisk(1); }, false},
        {"all removed", [](CVolumeMembers& m) { m.RemoveAll(); }, false},
    };
    for (const Row& row : rows) {
        for (bool unknown : {true, false}) {
            CVolumeMembers members;
            members.KeepSizes(unknown);
            // Disk 1 holds the volume's last extent: the one that can give up room.
            members.SetShrinkRoom(1, 2 * kGiB);
            members.Load(CVolumeMembers::kSpanned, CVolumeMembers::ESizeMode::Resize, {},
                         {Disk(1, 6 * kGiB, 2 * kGiB, 1), Disk(2, kGiB, 3 * kGiB, 1)});
            // The disks that hold the volume stay members either way.
            EXPECT_FALSE(members.CanRemove(0)) << row.name;
            EXPECT_FALSE(members.CanRemoveAny()) << row.name;
            row.act(members);
            ASSERT_EQ(2u, members.m_members.size()) << row.name;
            if (unknown || !row.shrinks) {
                EXPECT_EQ(2 * kGiB, members.m_members[0].llMemberSize) << row.name;
                EXPECT_EQ(5 * kGiB, members.VolumeSize()) << row.name;
            } else {
                // A volume whose file system is known may become smaller.
                EXPECT_GT(5 * kGiB, members.VolumeSize()) << row.name;
            }
        }
    }
}

TEST(VolumeMembers, AResizedVolumeGivesUpRoomOnlyOnTheDiskOfItsLastExtent)
{
    struct Row {
        const char* name;
        int lastExtentDisk;
        LONGLONG room;
        LONGLONG typed; // for the member on disk 1 (2 GiB now)
        LONGLONG expected;
    };
    const Row rows[] = {
        {"the last extent elsewhere", 2, 3 * kGiB, kMiB, 2 * kGiB}, {"no disk gives up room", -1, 0, kMiB, 2 * kGiB},
        {"within the room", 1, kGiB, 3 * kGiB / 2, 3 * kGiB / 2},   {"past the room", 1, kGiB, kMiB, kGiB},
        {"the room larger than the member", 1, 5 * kGiB, 0, 0},
    };
    for (const Row& row : rows) {
        CVolumeMembers members;
        members.SetShrinkRoom(row.lastExtentDisk, row.room);
        members.Load(CVolumeMembers::kAnyKind, CVolumeMembers::ESizeMode::Resize, {},
                     {Disk(1, 6 * kGiB, 2 * kGiB, 1), Disk(2, kGiB, 3 * kGiB, 1)});
        members.SetMemberSize(0, row.typed);
        EXPECT_EQ(row.expected, members.m_members[0].llMemberSize) << row.name;
        EXPECT_EQ(row.expected + 3 * kGiB, members.VolumeSize()) << row.name;
        // A step below the smallest size is refused as a whole.
        const LONGLONG before = members.m_members[0].llMemberSize;
        members.Step(0, 4096);
        EXPECT_EQ(before, members.m_members[0].llMemberSize) << row.name;
    }
}

TEST(VolumeMembers, ExtendingAVolumeLetsOnlyTheDisksAddedInTheWizardGoBack)
{
    CVolumeMembers members;
    members.Load(CVolumeMembers::kAnyKind, CVolumeMembers::ESizeMode::Extend, {Disk(5, 4 * kGiB)},
                 {Disk(1, 0, 2 * kGiB, 1), Disk(2, kGiB, 3 * kGiB, 1)});
    EXPECT_FALSE(members.RemoveDisk(1));
    EXPECT_FALSE(members.CanRemoveAny());
    ASSERT_TRUE(members.AddDisk(5));
    members.SetMemberSize(2, kGiB);
    EXPECT_EQ(6 * kGiB, members.VolumeSize());
    EXPECT_TRUE(members.CanRemove(2));
    members.RemoveAll();
    ASSERT_EQ(2u, members.m_members.size());
    EXPECT_EQ(5 * kGiB, members.VolumeSize());
    // The added disk goes back with its whole free room, as it came.
    ASSERT_EQ(1u, members.m_available.size());
    EXPECT_EQ(5, members.m_available[0].nDiskNumber);
    EXPECT_EQ(4 * kGiB, members.m_available[0].llFree);
    EXPECT_EQ(0, members.m_available[0].llMemberSize);
}

// Resize Volume makes a volume larger or smaller: a member grows into the room after its share
// as in Extend, typed or stepped, up to all its disk holds for the volume.
TEST(VolumeMembers, TheResizeWizardGrowsAMemberAsExtendDoes)
{
    // Logs (L): 20480 MB with 14878.06 MB free after it.
    const LONGLONG share = 20480 * kMiB, room = 14878 * kMiB + 63 * 1024;
    const struct {
        const char* name;
        void (*act)(CVolumeMembers&);
        LONGLONG expected;
    } rows[] = {
        {"typed larger", [](CVolumeMembers& m) { m.SetMemberSize(0, 30000 * kMiB); }, 30000 * kMiB},
        {"typed past the room", [](CVolumeMembers& m) { m.SetMemberSize(0, 40000 * kMiB); }, share + room},
        {"a step up", [](CVolumeMembers& m) { m.Step(0, -1); }, share + kMiB},
        {"a large step up", [](CVolumeMembers& m) { m.Step(0, -20000); }, share + room},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVolumeMembers members;
        members.Load(CVolumeMembers::kAnyKind, CVolumeMembers::ESizeMode::Resize, {}, {Disk(1, room, share, 1)});
        LONGLONG low = 0, high = 0;
        ASSERT_TRUE(members.SizeRange(0, &low, &high));
        EXPECT_EQ(share, low); // no room to give up: the disk holds no last extent that shrinks
        EXPECT_EQ(share + room, high);
        row.act(members);
        EXPECT_EQ(row.expected, members.m_members[0].llMemberSize);
        EXPECT_EQ(share + room - row.expected, members.m_members[0].llFree);
        EXPECT_EQ(row.expected, members.VolumeSize());
    }
}

// The figures the page shows (two decimals of MB) typed back are the exact values behind them:
// the room's end, the smallest, the size now; any other figure is taken as typed.
TEST(VolumeMembers, AFigureTypedBackAsShownIsTheExactSizeBehindIt)
{
    const LONGLONG share = 20480 * kMiB + 4096, room = 14878 * kMiB + 63 * 1024;
    CVolumeMembers members;
    members.SetShrinkRoom(1, 5 * kGiB + 3 * 1024);
    members.Load(CVolumeMembers::kAnyKind, CVolumeMembers::ESizeMode::Resize, {}, {Disk(1, room, share, 1)});
    auto typed = [](double megabytes) { return static_cast<LONGLONG>(megabytes * 1048576.0 + 0.5); };
    const struct {
        double typedMiB;
        LONGLONG expected;
    } rows[] = {
        {35358.07, share + room},
        {15360.00, share - 5 * kGiB - 3 * 1024},
        {20480.00, share},
        {30000.00, 30000 * kMiB},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typedMiB);
        EXPECT_EQ(row.expected, members.TypedSize(0, typed(row.typedMiB)));
    }
}
