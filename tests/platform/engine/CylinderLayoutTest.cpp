// Disks partitioned by older systems: the first partition at sector 63, partitions ending on
// cylinders (255 heads x 63 sectors x 512 bytes), the extended partition on a cylinder and each
// logical drive 63 sectors into its slot. The engine reads them, keeps their starts when they
// are resized in place, puts what it creates or moves on a MiB boundary and offers free room
// beside them only where a partition fits.
#include "DiskSetFixtures.h"
#include "EngineFixture.h"

using namespace hvdv;

namespace {

const __int64 kCylinder = 255 * 63 * 512;
const __int64 kSector63 = 63 * 512;

// The layout of bin/fixtures/disksets/real-xp-cylinders.txt: an 80 GB disk of 9,729 cylinders
// and a part of one; the system partition up to cylinder 1305, the extended partition from
// there to cylinder 6305 with two logical drives of 2,500 cylinders, free room to the end.
const __int64 kCapacity = 80026361856LL;
const __int64 kExtendedStart = 1305 * kCylinder;
const __int64 kExtendedEnd = 6305 * kCylinder;
const __int64 kSlot = 2500 * kCylinder;

__int64 NextBoundary(__int64 offset) { return (offset + MiB - 1) / MiB * MiB; }

struct SSpace {
    __int64 start, size;
    bool operator==(const SSpace& o) const { return start == o.start && size == o.size; }
};

inline void PrintTo(const SSpace& s, std::ostream* os) { *os << s.start << "+" << s.size; }

SSpace SpaceOf(int drive, EDeviceType kind, int index)
{
    CEal space;
    if (!space.ResetPointer(drive, eUnknown, index, kind, 0) || !space.CEal::CheckValidity())
        return {-1, -1};
    return {space.GetRegionStart(), space.GetRegionSize()};
}

class CylinderLayoutTest : public EngineTest {
protected:
    void LoadOldDisk()
    {
        const std::wstring text = testsupport::DiskSetFixtureText(L"real-xp-cylinders.txt");
        ASSERT_FALSE(text.empty());
        Load(text.c_str());
    }
};

} // namespace

TEST_F(CylinderLayoutTest, ADiskPartitionedOnCylindersIsReadWithItsSizesAndFreeRoom)
{
    LoadOldDisk();
    EXPECT_EQ((SSpace{kSector63, kExtendedStart - kSector63}), SpaceOf(0, eBasicPrimary, 0));
    EXPECT_EQ((SSpace{kExtendedStart, kExtendedEnd - kExtendedStart}), SpaceOf(0, eExtended, 0));
    EXPECT_EQ((SSpace{kExtendedStart + kSector63, kSlot - kSector63}), SpaceOf(0, eLogical, 0));
    EXPECT_EQ((SSpace{kExtendedStart + kSlot + kSector63, kSlot - kSector63}), SpaceOf(0, eLogical, 1));
    // The 63 sectors before each logical drive are no free space; the room after the extended
    // partition, up to the disk's last byte, is the one region.
    EXPECT_EQ(0, CountOf(0, eExtendedFree));
    const std::vector<SRegion> tail = {{kExtendedEnd, kCapacity - kExtendedEnd}};
    EXPECT_EQ(tail, Regions(0, eBasicUnallocated));
    CEal disk;
    disk.ResetPointer(0, eUnknown);
    EXPECT_EQ(kCapacity - kExtendedEnd, disk.GetDiskFreeSize());
    CEal system;
    system.ResetPointer(0, eUnknown, 0, eBasicPrimary, 0);
    EXPECT_EQ(kExtendedStart - kSector63 - 6 * GiB, system.GetSizeFree());
}

TEST_F(CylinderLayoutTest, TheParserTakesPartitionsFromSector63OnMbrDisksOnly)
{
    struct SRow {
        const wchar_t* text;
        const char* message; // empty: the set loads
    } rows[] = {
        {L"disk number=1 type=basic capacity=1G\npartition start=32256 size=100M\n", ""},
        {L"disk number=1 type=basic capacity=1G\nextended start=32256 size=100M\nlogical start=64512 size=50M\n", ""},
        {L"volume id=v type=simple\ndisk number=1 type=dynamic capacity=1G\npart volume=v start=32256 size=100M\n", ""},
        {L"disk number=1 type=basic capacity=1G geometry=32,255,63,4096\npartition start=258048 size=100M\n", ""},
        {L"disk number=1 type=basic capacity=1G\npartition start=31744 size=100M\n",
         "line 2: the partition does not fit between 32256 and 1073741824 on disk 1"},
        {L"disk number=1 type=basic capacity=1G geometry=32,255,63,4096\npartition start=32768 size=100M\n",
         "line 2: the partition does not fit between 258048 and 1073741824 on disk 1"},
        {L"disk number=1 type=gpt capacity=1G\npartition start=32256 size=100M\n",
         "line 2: the partition does not fit between 1048576 and 1072693248 on disk 1"},
        {L"volume id=v type=simple\ndisk number=1 type=dynamic-gpt capacity=1G\npart volume=v start=32256 size=100M\n",
         "line 3: the partition does not fit between 1048576 and 1072693248 on disk 1"},
    };
    for (const SRow& row : rows) {
        std::wstring error;
        const bool loaded = NEalControl::LoadDiskSet(row.text, &error) != 0;
        EXPECT_EQ(!*row.message, loaded) << Narrow(row.text);
        EXPECT_EQ(row.message, Narrow(error)) << Narrow(row.text);
    }
}

TEST_F(CylinderLayoutTest, AResizeInPlaceKeepsAStartOffAMebibyteBoundary)
{
    struct SRow {
        const char* name;
        EDeviceType kind;
        int index;
        __int64 change;
    } rows[] = {
        {"the system partition at sector 63 shrinks", eBasicPrimary, 0, -GiB},
        {"the first logical drive shrinks", eLogical, 0, -2 * GiB},
        {"the extended partition grows into the free room", eExtended, 0, 5 * GiB},
    };
    for (const SRow& row : rows) {
        LoadOldDisk();
        const SSpace before = SpaceOf(0, row.kind, row.index);
        CRecordingEal space;
        space.ResetPointer(0, eUnknown, row.index, row.kind, 0);
        EXPECT_EQ(1, space.ResizePartition(0, row.change)) << row.name;
        EXPECT_TRUE(space.errors.empty()) << row.name;
        EXPECT_EQ((SSpace{before.start, before.size + row.change}), SpaceOf(0, row.kind, row.index)) << row.name;
    }
    // Shrunk and grown back: the logical drive is where it was.
    LoadOldDisk();
    CRecordingEal data;
    data.ResetPointer(0, eUnknown, 0, eLogical, 0);
    ASSERT_EQ(1, data.ResizePartition(0, -2 * GiB));
    ASSERT_EQ(1, data.ResizePartition(0, 2 * GiB));
    EXPECT_EQ((SSpace{kExtendedStart + kSector63, kSlot - kSector63}), SpaceOf(0, eLogical, 0));
}

TEST_F(CylinderLayoutTest, WhatTheEngineCreatesOnAnOldDiskStartsOnAMebibyteBoundary)
{
    const __int64 tailStart = NextBoundary(kExtendedEnd);
    struct SRow {
        const char* name;
        bool deleteMusic; // the second logical drive deleted first, leaving free space
        EDeviceType where, kind, made;
        __int64 size;
        SSpace expected;
    } rows[] = {
        {"a primary partition in the free room",
         false,
         eBasicUnallocated,
         eBasicPrimary,
         eBasicPrimary,
         10 * GiB,
         {tailStart, 10 * GiB}},
        {"a primary partition filling it: the slack comes off its end",
         false,
         eBasicUnallocated,
         eBasicPrimary,
         eBasicPrimary,
         kCapacity - kExtendedEnd,
         {tailStart, kCapacity - tailStart}},
        {"a logical drive where one was deleted",
         true,
         eExtendedFree,
         eLogical,
         eLogical,
         4 * GiB,
         {NextBoundary(kExtendedStart + kSlot), 4 * GiB}},
    };
    for (const SRow& row : rows) {
        LoadOldDisk();
        if (row.deleteMusic) {
            CRecordingEal music;
            music.ResetPointer(0, eUnknown, 1, eLogical, 0);
            ASSERT_EQ(1, music.DeletePartition()) << row.name;
            // Its slot, less the new drive's boot record at its start.
            const std::vector<SRegion> freed = {{kExtendedStart + kSlot + kSector63, kSlot - kSector63}};
            EXPECT_EQ(freed, Regions(0, eExtendedFree)) << row.name;
        }
        CRecordingEal region;
        region.ResetPointer(0, eUnknown, 0, row.where, 0);
        int index = -1;
        ASSERT_EQ(1, region.CreatePartition(0, row.size, row.kind, 0, &index)) << row.name;
        EXPECT_EQ(row.expected, SpaceOf(0, row.made, index)) << row.name;
    }
}

TEST_F(CylinderLayoutTest, AMovedPartitionStartsOnAMebibyteBoundary)
{
    // The second logical drive, 4 GiB smaller, has room after it inside the extended partition.
    const __int64 musicStart = kExtendedStart + kSlot + kSector63;
    const __int64 musicSize = kSlot - kSector63 - 4 * GiB;
    struct SRow {
        const char* name;
        __int64 offset;
        __int64 expectedStart;
    } rows[] = {
        {"a little up: the next boundary", GiB + 12345 * 512, NextBoundary(musicStart + GiB + 12345 * 512)},
        {"to the end of the room: the boundary before", kExtendedEnd - musicSize - musicStart,
         (kExtendedEnd - musicSize) / MiB * MiB},
    };
    for (const SRow& row : rows) {
        LoadOldDisk();
        CRecordingEal music;
        music.ResetPointer(0, eUnknown, 1, eLogical, 0);
        ASSERT_EQ(1, music.ResizePartition(0, -4 * GiB)) << row.name;
        ASSERT_EQ((SSpace{musicStart, musicSize}), SpaceOf(0, eLogical, 1)) << row.name;
        EXPECT_EQ(1, music.ResizePartition(row.offset, 0)) << row.name;
        EXPECT_TRUE(music.errors.empty()) << row.name;
        EXPECT_EQ((SSpace{row.expectedStart, musicSize}), SpaceOf(0, eLogical, 1)) << row.name;
    }
}

TEST_F(CylinderLayoutTest, FreeRoomBesideAPartitionEndingOffABoundaryIsARegionOnlyWhereAPartitionFits)
{
    // A partition from sector 63 to cylinder 5 ends 816,640 bytes before a MiB boundary: a
    // partition put after it starts on that boundary.
    const __int64 end5 = 5 * kCylinder;
    const __int64 slack = NextBoundary(end5) - end5;
    ASSERT_EQ(816640, slack);
    struct SRow {
        const char* name;
        __int64 gap; // room between the partition and the next one
        bool offered;
    } rows[] = {
        {"1.5 MiB: less than a MiB from the boundary", 3 * MiB / 2, false},
        {"a MiB and the slack: a MiB from the boundary", MiB + slack, true},
        {"2 MiB", 2 * MiB, true},
    };
    for (const SRow& row : rows) {
        const std::wstring text = L"disk number=1 type=basic capacity=1G\n"
                                  L"partition start=32256 size="
            + std::to_wstring(end5 - kSector63)
            + L"\n"
              L"partition start="
            + std::to_wstring(end5 + row.gap) + L" size=100M\n";
        Load(text.c_str());
        const std::vector<SRegion> regions = Regions(1, eBasicUnallocated);
        ASSERT_FALSE(regions.empty()) << row.name; // the room at the end of the disk
        const bool offered = regions.front().start == end5;
        EXPECT_EQ(row.offered, offered) << row.name;
        if (offered) {
            EXPECT_EQ(row.gap, regions.front().size) << row.name;
            // The region takes what it offers: a partition of a MiB, the least there is.
            CRecordingEal region;
            region.ResetPointer(1, eUnknown, 0, eBasicUnallocated, 0);
            int index = -1;
            EXPECT_EQ(1, region.CreatePartition(0, MiB, eBasicPrimary, 0, &index)) << row.name;
            EXPECT_EQ((SSpace{NextBoundary(end5), MiB}), SpaceOf(1, eBasicPrimary, index)) << row.name;
        }
    }
    // The same inside an extended partition: the 1.5 MiB between two logical drives that end on
    // cylinders is no free space.
    Load(L"disk number=1 type=basic capacity=1G\n"
         L"extended start=8225280 size=400M\n"
         L"logical start=8257536 size=32868864\n" // cylinders 1 to 5
         L"logical start=42699264 size=100M\n"); // 1.5 MiB after cylinder 5
    EXPECT_EQ(1, CountOf(1, eExtendedFree));
    EXPECT_NE(end5, SpaceOf(1, eExtendedFree, 0).start);
}
