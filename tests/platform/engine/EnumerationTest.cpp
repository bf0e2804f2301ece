/*
 * Checks what the engine enumerates and reads back from its built-in disk set and from a loaded
 * disk-set file, using the EngineTest fixture. Static calls on CEal (drive count, number and type
 * by index) are compared with a table. CEal objects are then bound with ResetPointer to a drive,
 * or to a region of a given kind, before any getter is read. Further tests cover GPT, dynamic,
 * optical and raw disks, file-system records, cluster-size tables and the bounded call log.
 */
#include "EngineFixture.h"

using namespace hvdv;

namespace {

// One expected row per drive index. The six trailing counts are what CountOf reports on that disk
// for each region kind, in the order the loop checks them.
struct SDriveRow {
    int number;
    EDeviceType type;
    __int64 capacity;
    int bus;
    int primaries, logicals, extended, free, unallocated, volumes;
};

// What the built-in disk set must show, drive index by drive index: listed by disk number, as
// a system enumerates its disks.
static const SDriveRow kDefaultDrives[] = {
    {0, eGptDrive, 1000204886016LL, 11, 4, 0, 0, 0, 1, 0},
    {1, eBasicDrive, 500107862016LL, 11, 3, 2, 1, 1, 2, 0},
    {2, eDynamicDrive, 1000204886016LL, 11, 0, 0, 0, 0, 1, 2},
    {3, eDynamicDrive, 2000398934016LL, 11, 0, 0, 0, 0, 1, 3},
    {4, eRawDrive, 62763565056LL, 7, 0, 0, 0, 0, 1, 0},
    {5, eOpticalWriter, 4706074624LL, 2, 1, 0, 0, 0, 0, 0},
};

} // namespace

TEST_F(EngineTest, DefaultSetEnumeratesEveryKindOfDrive)
{
    // Asserted before the loop so that a count larger than the table stops the test before
    // kDefaultDrives is read past its six rows.
    ASSERT_EQ((int)(sizeof kDefaultDrives / sizeof kDefaultDrives[0]), CEal::GetDriveCount());
    for (int i = 0; i < CEal::GetDriveCount(); ++i) {
        const SDriveRow& row = kDefaultDrives[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.number, CEal::GetDriveNumber(i, 0));
        EXPECT_EQ(row.type, CEal::GetDriveTypeW(i, 0));
        CEal drive;
        // A drive bound by number and type alone gives the drive-level getters below. Every read
        // that follows depends on this bind, hence ASSERT rather than EXPECT.
        ASSERT_TRUE(drive.ResetPointer(row.number, row.type));
        EXPECT_EQ(row.capacity, drive.GetMediaCapacity());
        EXPECT_EQ(row.bus, drive.GetDeviceBusType());
        EXPECT_NE(nullptr, drive.GetDeviceCaption());
        // For drive 1 the counts are 3 primaries, 2 logicals, 1 extended, 1 free and 2 unallocated
        // regions.
        EXPECT_EQ(row.primaries, CountOf(row.number, eBasicPrimary));
        EXPECT_EQ(row.logicals, CountOf(row.number, eLogical));
        EXPECT_EQ(row.extended, CountOf(row.number, eExtended));
        EXPECT_EQ(row.free, CountOf(row.number, eExtendedFree));
        EXPECT_EQ(row.unallocated, CountOf(row.number, eBasicUnallocated));
        EXPECT_EQ(row.volumes, CountOf(row.number, eVolumePart));
    }
    // Index 6 is one past the last of the six drives and yields eUnknown. A negative index gives
    // -1 as the drive number.
    EXPECT_EQ(eUnknown, CEal::GetDriveTypeW(6, 0));
    EXPECT_EQ(-1, CEal::GetDriveNumber(-1, 0));
}

TEST_F(EngineTest, DefaultBasicDiskReadsLikeARealOne)
{
    CEal c;
    ASSERT_TRUE(c.ResetPointer(1, eBasicDrive, 1, eBasicPrimary, 0));
    EXPECT_EQ(L'C', c.GetDriveLetter());
    EXPECT_STREQ(L"NTFS", c.GetFileSystemType());
    EXPECT_STREQ(L"Windows", c.GetVolumeLabel());
    EXPECT_EQ(eStateHealthy, c.GetState());
    EXPECT_GT(c.GetUsedBytes(), 0);
    // Free space is derived as volume size minus used bytes, not reported separately.
    EXPECT_EQ(c.GetVolumeSize() - c.GetUsedBytes(), c.GetSizeFree());
    EXPECT_EQ(1, c.GetRegionPosition());
    EXPECT_NE(nullptr, c.GetVolumeUniqueName());

    CEal reserved;
    ASSERT_TRUE(reserved.ResetPointer(1, eBasicDrive, 0, eBasicPrimary, 0));
    EXPECT_TRUE(reserved.IsMarkedAsActivePartition());
    EXPECT_EQ(0, reserved.GetDriveLetter());

    CEal drive;
    drive.ResetPointer(1, eBasicDrive);
    const DWORD* smart = drive.GetSMART();
    ASSERT_NE(nullptr, smart);
    EXPECT_EQ(34u, smart[0]);
    // Geometry is read by index. Index 3 is 512 on this drive and 2048 on the optical drive.
    EXPECT_EQ(255, drive.GetGeometry(1));
    EXPECT_EQ(512, drive.GetGeometry(3));
    EXPECT_EQ(nullptr, drive.GetDriveLayout());

    // Positions: system, C, D, the gap, the extended partition, the tail gap.
    CEal gap, extended, tail;
    ASSERT_TRUE(gap.ResetPointer(1, eBasicDrive, 0, eBasicUnallocated, 0));
    ASSERT_TRUE(extended.ResetPointer(1, eBasicDrive, 0, eExtended, 0));
    ASSERT_TRUE(tail.ResetPointer(1, eBasicDrive, 1, eBasicUnallocated, 0));
    // The positions number every region on the disk in order: system 0, C 1, D 2, gap 3, extended
    // 4, tail 5. Indexes count within one kind only, so unallocated 0 and 1 sit at positions 3 and
    // 5.
    EXPECT_EQ(3, gap.GetRegionPosition());
    EXPECT_EQ(4, extended.GetRegionPosition());
    EXPECT_EQ(5, tail.GetRegionPosition());
    EXPECT_EQ(10 * 1024LL * 1024 * 1024, gap.GetRegionSize());
    // The tail gap runs to the end of the media, so its start plus its size equals the capacity.
    EXPECT_EQ(drive.GetMediaCapacity(), tail.GetRegionStart() + tail.GetRegionSize());
    // The free space after EXCHANGE leaves the MiB of a new drive's boot record.
    EXPECT_EQ(gap.GetRegionSize() + tail.GetRegionSize() + 71677LL * 1024 * 1024, drive.GetDiskFreeSize());
}

TEST_F(EngineTest, PositionBindingFindsTheRegionBesideAPartition)
{
    // The resize flow probes "the unallocated region at position + 1" of partition D.
    CEal d;
    // D is primary index 2 and sits at region position 2.
    ASSERT_TRUE(d.ResetPointer(1, eBasicDrive, 2, eBasicPrimary, 0));
    CEal after, before;
    // With the last argument 1, the third argument is read as a region position instead of an
    // index. Position 2 + 1 = 3 is the 10 GiB gap, which starts where D ends.
    EXPECT_TRUE(after.ResetPointer(1, eBasicDrive, d.GetRegionPosition() + 1, eBasicUnallocated, 1));
    EXPECT_EQ(d.GetRegionStart() + d.GetRegionSize(), after.GetRegionStart());
    // Position 1 is C, not an unallocated region, so the bind fails. The object is left invalid
    // and reports a region size of 0.
    EXPECT_FALSE(before.ResetPointer(1, eBasicDrive, d.GetRegionPosition() - 1, eBasicUnallocated, 1));
    EXPECT_FALSE(before.CheckValidity());
    EXPECT_EQ(0, before.GetRegionSize());
}

TEST_F(EngineTest, GptReservedPartitionIsNotShown)
{
    CEal msr, projects;
    ASSERT_TRUE(msr.ResetPointer(0, eGptDrive, 1, eGptPrimary, 0));
    ASSERT_TRUE(projects.ResetPointer(0, eGptDrive, 2, eGptPrimary, 0));
    // The reserved partition has no region position. The next partition takes position 1, directly
    // after primary 0.
    EXPECT_EQ(-1, msr.GetRegionPosition());
    EXPECT_EQ(1, projects.GetRegionPosition());
    std::vector<std::wstring> paths;
    CEal backup;
    backup.ResetPointer(0, eGptDrive, 3, eGptPrimary, 0);
    // This partition is reached through a folder path on C rather than through a drive letter.
    paths = backup.GetDrivePaths();
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ(L"C:\\Backup", paths[0]);
}

TEST_F(EngineTest, DynamicVolumesShareUniqueNumbersAcrossDisks)
{
    CEal archiveA, archiveB, mirrorA, mirrorB, scratch;
    // Extent 0 on disk 3 and extent 0 on disk 2 belong to one spanned volume. Extent 1 on each
    // disk belongs to one mirror.
    ASSERT_TRUE(archiveA.ResetPointer(3, eDynamicDrive, 0, eVolumePart, 0));
    ASSERT_TRUE(archiveB.ResetPointer(2, eDynamicDrive, 0, eVolumePart, 0));
    ASSERT_TRUE(mirrorA.ResetPointer(3, eDynamicDrive, 1, eVolumePart, 0));
    ASSERT_TRUE(mirrorB.ResetPointer(2, eDynamicDrive, 1, eVolumePart, 0));
    ASSERT_TRUE(scratch.ResetPointer(3, eDynamicDrive, 2, eVolumePart, 0));

    struct SRow { CEal* part; EDeviceType type; int poly; int first; } rows[] = {
        {&archiveA, eSpannedVolume, 1, 0}, {&archiveB, eSpannedVolume, 1, 1},
        {&mirrorA, eMirroredVolume, 1, 0}, {&mirrorB, eMirroredVolume, 1, 1},
        {&scratch, eVolumePart, 0, 1}};
    for (const SRow& row : rows) {
        EXPECT_EQ(row.type, row.part->GetDVolumeType());
        EXPECT_EQ(row.poly, row.part->IsPolyVolume());
        EXPECT_EQ(row.first, row.part->IsPolyVolumeFirst());
        // Every unique number keeps its low 16 bits zero and is never 0 as a whole. The scratch
        // volume, which is not multi-disk, still has one.
        EXPECT_EQ(0u, row.part->GetPolyVolumeUnique() & 0xFFFF);
        EXPECT_NE(0u, row.part->GetPolyVolumeUnique());
    }
    EXPECT_EQ(archiveA.GetPolyVolumeUnique(), archiveB.GetPolyVolumeUnique());
    EXPECT_NE(archiveA.GetPolyVolumeUnique(), mirrorA.GetPolyVolumeUnique());
    // The archive spans 900 GiB, of which 600 GiB lie on disk 3, which leaves 300 GiB on disk 2.
    EXPECT_EQ(900LL << 30, archiveA.GetVolumeSize());
    EXPECT_EQ(600LL << 30, archiveA.GetRegionSize());
    EXPECT_EQ(200LL << 30, mirrorB.GetVolumeSize());
    // Although the two extents share a unique number, Compare does not treat them as the same.
    EXPECT_FALSE(archiveA.Compare(&archiveB));
}

TEST_F(EngineTest, OpticalAndRawDrives)
{
    CEal medium, optical, raw, rawRegion;
    ASSERT_TRUE(medium.ResetPointer(5, eOpticalWriter, 0, eOpticalPrimary, 0));
    EXPECT_STREQ(L"UDF", medium.GetFileSystemType());
    EXPECT_EQ(L'R', medium.GetDriveLetter());
    optical.ResetPointer(5, eOpticalWriter);
    EXPECT_EQ(eStateHealthy, optical.GetState());
    EXPECT_EQ(2048, optical.GetGeometry(3));
    raw.ResetPointer(4, eRawDrive);
    // The raw drive cannot be converted and cannot become dynamic. Its single unallocated region
    // covers the whole media from byte 0.
    EXPECT_EQ(eStateNotConvertible, raw.GetDriveState());
    EXPECT_FALSE(raw.DoSupportDynamicDisk());
    ASSERT_TRUE(rawRegion.ResetPointer(4, eRawDrive, 0, eBasicUnallocated, 0));
    EXPECT_EQ(raw.GetMediaCapacity(), rawRegion.GetRegionSize());
    EXPECT_EQ(0, rawRegion.GetRegionStart());
}

TEST_F(EngineTest, FileSystemRecords)
{
    _SVolumeData data;
    CEal exchange, media;
    ASSERT_TRUE(exchange.ResetPointer(1, eBasicDrive, 1, eLogical, 0));
    ASSERT_TRUE(media.ResetPointer(1, eBasicDrive, 0, eLogical, 0));
    EXPECT_FALSE(exchange.FillNtfsInfos(&data));
    ASSERT_TRUE(exchange.FillFatInfos(&data));
    // FAT gives bytes, NTFS clusters where the program multiplies by the cluster size.
    EXPECT_EQ(32768u, data.value[7]);
    EXPECT_EQ((unsigned __int64)(40LL << 30), data.value[1]);
    EXPECT_EQ((unsigned __int64)exchange.GetSizeFree(), data.value[2]);
    // Of the record's values, entry 4 is the sum of entries 3 and 5.
    EXPECT_EQ(data.value[3] + data.value[5], data.value[4]);
    // The tail compares 16 bytes, which are 8 wide characters.
    EXPECT_EQ(0, memcmp(data.tail, L"MSDOS5.0", 16));
    EXPECT_FALSE(media.FillFatInfos(&data));
    ASSERT_TRUE(media.FillNtfsInfos(&data));
    EXPECT_EQ(4096u, data.value[7]);
    // For NTFS the size is in clusters: 60 GiB / 4096 = 15728640.
    EXPECT_EQ((unsigned __int64)(60LL << 30) / 4096, data.value[1]);
    EXPECT_EQ((unsigned __int64)media.GetSizeFree(), data.value[2]);
    DWORD version[2];
    memcpy(version, data.tail, sizeof version);
    EXPECT_EQ(3u, version[0]);
}

TEST_F(EngineTest, ClusterSizeTables)
{
    EXPECT_EQ(4096, NEal::GetNtfsDefaultClusterSize(100LL << 30));
    EXPECT_EQ(32768, NEal::GetFat32DefaultClusterSize(40LL << 30));
    // 0 means no valid cluster size, as for 5 GiB under FAT16.
    EXPECT_EQ(0, NEal::GetFat16DefaultClusterSize(5LL << 30));
    // Enumeration from 0 to 0, in increasing order, each one valid for the size.
    std::vector<long> fat16;
    // Passing 0 returns the first valid size and passing the previous size returns the next one. A
    // return of 0 ends the loop.
    for (long c = NEal::GetFat16AllValidClusterSize(2LL << 30, 0); c; c = NEal::GetFat16AllValidClusterSize(2LL << 30, c))
        fat16.push_back(c);
    // 2 GiB in 32 KiB clusters would be 65536 clusters, past what FAT16 can address.
    EXPECT_EQ((std::vector<long>{65536}), fat16);
    EXPECT_EQ(65536, NEal::GetFat16DefaultClusterSize(2LL << 30));
    // 1536 MiB / 32 KiB = 49152 clusters, which is within reach, so 32 KiB is the default here.
    EXPECT_EQ(32768, NEal::GetFat16DefaultClusterSize(1536LL << 20));
    int ntfs = 0;
    for (long c = NEal::GetNtfsAllValidClusterSize(1LL << 30, 0); c; c = NEal::GetNtfsAllValidClusterSize(1LL << 30, c))
        ++ntfs;
    // The 13 sizes are 512 times 2^k for k from 0 to 12.
    EXPECT_EQ(13, ntfs);  // 512 bytes to 2 MiB
    // At 16 MiB FAT32 has no valid size at all.
    EXPECT_EQ(0, NEal::GetFat32AllValidClusterSize(16LL << 20, 0));
}

// A disk-set file lists its disks in the order it is written in, whatever their numbers.
TEST_F(EngineTest, ADiskSetFileKeepsItsOwnOrder)
{
    // Load replaces the built-in set. The listing order (7, 3, 5) is kept even though it is not
    // sorted by disk number.
    Load(L"disk number=7 type=basic capacity=10G\n"
         L"disk number=3 type=raw capacity=10G\n"
         L"disk number=5 type=gpt capacity=10G\n");
    const int expected[] = {7, 3, 5};
    ASSERT_EQ(3, CEal::GetDriveCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i], CEal::GetDriveNumber(i, 0)) << i;
}

// The call log holds the most recent calls only: a program that runs on the engine for hours
// never reads it, and it must not grow with every operation.
TEST_F(EngineTest, TheCallLogKeepsItsMostRecentCallsOnly)
{
    const size_t kLogLimit = 1024; // as platform/engine/README.md states
    NEalControl::ClearCallLog();
    for (size_t call = 0; call < kLogLimit + 100; ++call)
        ASSERT_EQ(1, CEal::Rescan(0));
    ASSERT_EQ(1, CEal::Rescan(1));
    const std::vector<NEalControl::SCall> log = NEalControl::CallLog();
    ASSERT_EQ(kLogLimit, log.size());
    EXPECT_EQ(L"mode=1", log.back().arguments);
    EXPECT_EQ(L"mode=0", log.front().arguments);
}
