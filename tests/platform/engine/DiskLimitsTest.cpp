// The limits a real disk keeps, which the engine keeps too: what an MBR table reaches, whole
// sectors and MiB-aligned starts, the GPT backup table at the end, unreadable file systems and
// the health of volumes over several disks.
#include "EngineFixture.h"

using namespace hvdv;

namespace {

// A 3 TB disk in the MBR layout: a system partition, then free room that runs past what the
// table addresses; and an uninitialised 3 TB disk.
const wchar_t kLargeMbr[] =
    L"disk number=0 type=basic capacity=3000592982016\n"
    L"partition start=1M size=500M fs=NTFS label=\"System Reserved\" used=30M active=1\n"
    L"partition start=501M size=1800G fs=NTFS label=Windows letter=C used=300G\n"
    L"disk number=1 type=raw capacity=3000592982016\n";

} // namespace

// The free room on the 3 TB MBR disk is cut into two regions at kMbrReach. The first region, from
// the end of Windows, takes a partition that ends exactly at the reach. The second region lies
// past what the table addresses, and any create there is refused as not supported with the set
// left untouched.
TEST_F(EngineTest, MbrRoomPastTheTableReachIsItsOwnRegionThatTakesNoPartition)
{
    Load(kLargeMbr);
    // Windows starts at 501 MiB and runs 1800 GiB, so this is where the free room begins; System
    // Reserved lies inside that span.
    const __int64 used = 501 * MiB + 1800 * GiB;
    // There are two regions rather than one because the room is split at the reach: a partition
    // made in the first can never cross it.
    const std::vector<SRegion> expected = {{used, kMbrReach - used}, {kMbrReach, kThreeTb - kMbrReach}};
    EXPECT_EQ(expected, Regions(0, eBasicUnallocated));

    // One create attempt. region is the index among the disk's unallocated regions, the offset is
    // taken from that region's start, created is the expected return and code is the expected
    // error, where 0 means success.
    struct SRow {
        const char* name;
        int region;
        __int64 offset, size;
        int created;
        long code;
    } rows[] = {
        {"100G at 2 TiB", 1, 0, 100 * GiB, 0, CEal::eNotSupported},
        {"a little past 2 TiB", 1, 10 * GiB, GiB, 0, CEal::eNotSupported},
        {"more than the reachable region", 0, 0, kMbrReach - used + GiB, 0, CEal::eNotEnoughSpace},
        {"all of the reachable region", 0, 0, kMbrReach - used, 1, 0},
    };
    for (const SRow& row : rows) {
        // Each row reloads the set so that a partition made by an earlier row cannot change the
        // regions this row sees.
        Load(kLargeMbr);
        // The fingerprint taken before the call lets a refused create be checked as having changed
        // nothing anywhere in the set.
        const std::wstring before = Fingerprint();
        CRecordingEal region;
        region.ResetPointer(0, eUnknown, row.region, eBasicUnallocated, 0);
        int index = -1;
        // The row "a little past 2 TiB" uses offset 10 GiB in region 1, which begins at the reach,
        // so the partition would begin 10 GiB beyond it.
        EXPECT_EQ(row.created, region.CreatePartition(row.offset, row.size, eBasicPrimary, 0, &index)) << row.name;
        // A refusal records exactly one error, whose second member carries the code, and leaves
        // the set exactly as it was before.
        if (row.code) {
            ASSERT_EQ(1u, region.errors.size()) << row.name;
            EXPECT_EQ(row.code, region.errors[0].second) << row.name;
            EXPECT_EQ(before, Fingerprint()) << row.name;
        } else {
            EXPECT_TRUE(region.errors.empty()) << row.name;
            CEal made;
            made.ResetPointer(0, eUnknown, index, eBasicPrimary, 0);
            // The filled region ends exactly at the reach. Its start, 501 MiB + 1800 GiB, is
            // already on a MiB boundary, so no alignment slack is taken off.
            EXPECT_EQ(kMbrReach, made.GetRegionStart() + made.GetRegionSize()) << row.name;
        }
    }
}

// A grow is held to the same limit as a create: Windows may grow only up to the reach, even though
// the disk goes on past it.
TEST_F(EngineTest, MbrPartitionsDoNotGrowPastTheTableReach)
{
    Load(kLargeMbr);
    CRecordingEal windows;
    windows.ResetPointer(0, eUnknown, 1, eBasicPrimary, 0);
    // This is the room between the end of Windows and the reach; growing by exactly this much ends
    // Windows at kMbrReach.
    const __int64 reachable = kMbrReach - (501 * MiB + 1800 * GiB);
    // One GiB more would cross the reach. It is refused as not supported, not as a lack of space,
    // although room exists beyond the reach.
    EXPECT_EQ(0, windows.ResizePartition(0, reachable + GiB));
    ASSERT_EQ(1u, windows.errors.size());
    EXPECT_EQ(CEal::eNotSupported, windows.errors[0].second);
    // The same object is reused after the refusal, and the exact fit then goes through.
    EXPECT_EQ(1, windows.ResizePartition(0, reachable));
}

// A raw disk bigger than the reach still takes an MBR table; its room is then cut at the reach,
// just like disk 0.
TEST_F(EngineTest, DiskLargerThanAnMbrTableReachesCanBeInitialisedAsMbr)
{
    Load(kLargeMbr);
    CRecordingEal disk;
    disk.ResetPointer(1, eUnknown);
    EXPECT_EQ(1, disk.ToMbr());
    EXPECT_TRUE(disk.errors.empty());
    EXPECT_EQ(eBasicDrive, CEal::GetDriveTypeW(1, 0));
    // The first region starts at 1 MiB, the first aligned start after the table, and ends at the
    // reach. The rest of the disk forms a second region that takes no partition.
    const std::vector<SRegion> expected = {{MiB, kMbrReach - MiB}, {kMbrReach, kThreeTb - kMbrReach}};
    EXPECT_EQ(expected, Regions(1, eBasicUnallocated));
}

// The parser refuses a part whose start or size is not a whole number of sectors for the disk's
// sector size, and an MBR part that reaches past 2 TiB.
TEST_F(EngineTest, DiskSetRefusesPartsOffWholeSectorsOrPastTheMbrReach)
{
    // Worked cases: 10.001M is truncated to 10486808 bytes, which is 24 bytes past 20482 sectors
    // of 512. 1.0001M becomes 1048680, which is 104 bytes past 1 MiB. 1049088 is 1 MiB + 512,
    // whole for 512-byte sectors but not for 4096-byte ones. 2047G + 2G ends at 2049 GiB, past 2
    // TiB.
    struct SRow {
        const wchar_t* text;
        const char* message;
    } rows[] = {
        {L"disk number=1 type=basic capacity=1G\npartition start=1048577 size=10M\n",
         "line 2: the start 1048577 is not a whole number of 512-byte sectors"},
        {L"disk number=1 type=basic capacity=1G\npartition start=1M size=1000\n",
         "line 2: the size 1000 is not a whole number of 512-byte sectors"},
        {L"disk number=1 type=gpt capacity=1G geometry=130,255,63,4096\npartition start=1049088 size=10M\n",
         "line 2: the start 1049088 is not a whole number of 4096-byte sectors"},
        {L"disk number=1 type=basic capacity=1G\nextended start=1M size=10.001M\n",
         "line 2: the size 10486808 is not a whole number of 512-byte sectors"},
        {L"volume id=v type=simple\ndisk number=1 type=dynamic capacity=1G\npart volume=v start=1M size=1.0001M\n",
         "line 3: the size 1048680 is not a whole number of 512-byte sectors"},
        {L"disk number=1 type=basic capacity=3T\npartition start=1M size=2T\n",
         "line 2: the partition reaches past byte 2199023255552, the end of what an MBR table addresses on disk 1"},
        {L"disk number=1 type=basic capacity=3T\npartition start=2T size=1G\n",
         "line 2: the partition reaches past byte 2199023255552, the end of what an MBR table addresses on disk 1"},
        {L"volume id=v type=simple\ndisk number=1 type=dynamic capacity=3T\npart volume=v start=2047G size=2G\n",
         "line 3: the part reaches past byte 2199023255552, the end of what an MBR table addresses on disk 1"},
    };
    // LoadDiskSet must return false and fill the error with exactly the row's text, so any change
    // of wording in the parser's messages has to be made here too.
    for (const SRow& row : rows) {
        std::wstring error;
        EXPECT_FALSE(NEalControl::LoadDiskSet(row.text, &error)) << row.message;
        EXPECT_EQ(row.message, Narrow(error));
    }
    // With 4096-byte sectors a table reaches 16 TiB; GPT disks have no such reach.
    Load(L"disk number=1 type=basic capacity=3T geometry=100,255,63,4096\npartition start=2T size=1G\n"
         L"disk number=2 type=gpt capacity=3T\npartition start=2T size=1G\n"
         L"volume id=v type=simple\ndisk number=3 type=dynamic capacity=3T geometry=100,255,63,4096\n"
         L"part volume=v start=2T size=1G\nvolume id=w type=simple\ndisk number=4 type=dynamic-gpt capacity=3T\n"
         L"part volume=w start=2T size=1G\n");
}

// A create puts a partition's start on the next MiB boundary at or after the requested place, both
// for an odd region start and for an odd offset. When the requested size fills the region, the
// alignment comes off the end, and a size that is not whole sectors is cut down.
TEST_F(EngineTest, CreatedPartitionsStartOnMebibyteBoundaries)
{
    // The first partition ends off a MiB boundary (whole sectors), so the room after it does too.
    Load(L"disk number=1 type=basic capacity=10G\npartition start=1M size=1000000512 fs=NTFS\n"
         L"extended start=5G size=2G\n");
    // The first partition is whole sectors (1000000512 = 1953126 × 512) and ends at 1001049088.
    // The next MiB boundary is 955 MiB = 1001390080, which is 340992 bytes later.
    const __int64 firstEnd = MiB + 1000000512;
    struct SRow {
        const char* name;
        EDeviceType where, kind;
        __int64 offset, size;
        // Starts and sizes are absolute, as read back from the made partition, while offset is
        // taken from the region's start.
        __int64 start, madeSize;
    } rows[] = {
        {"at the region's start", eBasicUnallocated, eBasicPrimary, 0, GiB, (firstEnd + MiB - 1) / MiB * MiB, GiB},
        {"at an odd offset", eBasicUnallocated, eBasicPrimary, 3 * MiB + 7, GiB,
         3 * MiB + (firstEnd + MiB - 1) / MiB * MiB, GiB},
        {"filling the region: the alignment comes off the end", eBasicUnallocated, eBasicPrimary, 0, 5 * GiB - firstEnd,
         (firstEnd + MiB - 1) / MiB * MiB, 5 * GiB - (firstEnd + MiB - 1) / MiB * MiB},
        {"a size off whole sectors, after its boot record", eExtendedFree, eLogical, 0, GiB + 100, 5 * GiB + MiB, GiB},
    };
    // The set is reloaded per row so that every row sees the same single region from firstEnd up
    // to the extended partition at 5 GiB.
    for (const SRow& row : rows) {
        Load(L"disk number=1 type=basic capacity=10G\npartition start=1M size=1000000512 fs=NTFS\n"
             L"extended start=5G size=2G\n");
        CRecordingEal region;
        region.ResetPointer(1, eUnknown, 0, row.where, 0);
        int index = -1;
        // For the odd offset, 1001049088 + 3 MiB + 7 = 1004194823 rounds up to 958 MiB, which is
        // the aligned start plus 3 MiB. For the logical drive, the start is 5 GiB + 1 MiB, after
        // its boot record, and GiB + 100 is cut to GiB.
        ASSERT_EQ(1, region.CreatePartition(row.offset, row.size, row.kind, 0, &index)) << row.name;
        CEal made;
        // The new partition is found by the index CreatePartition returned, among partitions of
        // its own kind.
        made.ResetPointer(1, eUnknown, index, row.kind == eLogical ? eLogical : eBasicPrimary, 0);
        EXPECT_EQ(row.start, made.GetRegionStart()) << row.name;
        // This checks the alignment itself, apart from the row's expected number.
        EXPECT_EQ(0, made.GetRegionStart() % MiB) << row.name;
        EXPECT_EQ(row.madeSize, made.GetRegionSize()) << row.name;
    }
}

// On a GPT disk the free region is listed up to the disk's last byte. A partition filling that
// region is refused, because the last MiB must stay free, as the created partition's end shows.
TEST_F(EngineTest, GptTailRegionReachesTheEndButNoPartitionTakesTheBackupTable)
{
    Load(L"disk number=8 type=gpt capacity=50G\npartition start=1M size=1G fs=NTFS\n");
    // The tail begins after the 1 GiB partition that starts at 1 MiB.
    const __int64 tailStart = MiB + GiB;
    const std::vector<SRegion> expected = {{tailStart, 50 * GiB - tailStart}};
    EXPECT_EQ(expected, Regions(8, eGptUnallocated));

    CRecordingEal region;
    region.ResetPointer(8, eUnknown, 0, eGptUnallocated, 0);
    int index = -1;
    // The whole listed region is refused as not enough space, not as unsupported.
    EXPECT_EQ(0, region.CreatePartition(0, 50 * GiB - tailStart, eGptPrimary, 0, &index));
    ASSERT_EQ(1u, region.errors.size());
    EXPECT_EQ(CEal::eNotEnoughSpace, region.errors[0].second);
    // What the program offers for a tail region: its size less the last MiB.
    EXPECT_EQ(1, region.CreatePartition(0, 50 * GiB - tailStart - MiB, eGptPrimary, 0, &index));
    CEal made;
    made.ResetPointer(8, eUnknown, index, eGptPrimary, 0);
    // The partition that goes through ends one MiB short of the 50 GiB end.
    EXPECT_EQ(50 * GiB - MiB, made.GetRegionStart() + made.GetRegionSize());
    // That last MiB is not counted as a free region once the partition is made.
    EXPECT_EQ(0, CountOf(8, eGptUnallocated));
}

// A RAW partition reports no free space, reports its whole size as used and as its minimum, and
// refuses any shrink. An NTFS partition keeps the figures the set gives it.
TEST_F(EngineTest, RawFileSystemHasNoKnownFreeSpaceAndCannotShrink)
{
    Load(L"disk number=1 type=basic capacity=100G\n"
         L"partition start=1M size=20G fs=NTFS label=Windows letter=C used=12G\n"
         L"partition start=20481M size=30G fs=RAW\n"
         L"partition start=51201M size=4G fs=RAW used=1G\n");
    // Indexes 1 and 2 are the two RAW partitions. The used=1G given for the second one makes no
    // difference: both report their whole size as used.
    for (int index : {1, 2}) {
        CRecordingEal raw;
        raw.ResetPointer(1, eUnknown, index, eBasicPrimary, 0);
        const __int64 size = raw.GetRegionSize();
        EXPECT_EQ(0, raw.GetSizeFree()) << index;
        EXPECT_EQ(size, raw.GetUsedBytes()) << index;
        EXPECT_EQ(size, raw.GetVolumeMinSize()) << index;
        __int64 first = 0, second = 0;
        // The first contingent also equals the whole size for RAW.
        raw.GetVolumeContingents(&first, &second);
        EXPECT_EQ(size, first) << index;
        // The minimum size equals the current size, so shrinking by even one MiB is refused as too
        // small.
        EXPECT_EQ(0, raw.ResizePartition(0, -MiB)) << index;
        ASSERT_EQ(1u, raw.errors.size()) << index;
        EXPECT_EQ(CEal::eTooSmall, raw.errors[0].second) << index;
    }
    // A file system the engine reads keeps its figures.
    CEal ntfs;
    ntfs.ResetPointer(1, eUnknown, 0, eBasicPrimary, 0);
    // 20 GiB with used=12G leaves 8 GiB free.
    EXPECT_EQ(8 * GiB, ntfs.GetSizeFree());
}

namespace {

// Three volumes over dynamic disks, one disk of each failing in a different way.
const wchar_t kFileServer[] =
    L"volume id=sys type=mirrored fs=NTFS label=System letter=C used=40G\n"
    L"volume id=data type=raid5 fs=NTFS label=Data letter=D used=100G\n"
    L"volume id=span type=spanned fs=NTFS label=Archive letter=E used=10G\n"
    L"volume id=fine type=raid5 fs=NTFS label=Fine letter=F used=1G\n"
    L"disk number=0 type=dynamic capacity=500G\npart volume=sys start=1M size=100G\n"
    L"disk number=1 type=dynamic capacity=500G drivestate=7\npart volume=sys start=1M size=100G\n"
    L"disk number=2 type=dynamic capacity=1T\npart volume=data start=1M size=200G\n"
    L"part volume=span start=210000M size=50G\npart volume=fine start=300G size=10G\n"
    L"disk number=3 type=dynamic capacity=1T\npart volume=data start=1M size=200G\n"
    L"part volume=fine start=300G size=10G\n"
    L"disk number=4 type=dynamic capacity=1T state=3\npart volume=data start=1M size=200G\n"
    L"disk number=5 type=dynamic capacity=1T\npart volume=span start=1M size=50G\npart volume=fine start=300G size=10G\n";

// Returns the state of the part at the given index on a dynamic disk. The result of ResetPointer
// is not checked here, so callers pass indexes that exist in the set.
EDeviceState PartState(int drive, int index)
{
    CEal part;
    part.ResetPointer(drive, eUnknown, index, eVolumePart, 0);
    return part.GetState();
}

} // namespace

// Every part of a volume with a failed or missing member reads failed, including parts on healthy
// disks. Other volumes on those same disks stay healthy.
TEST_F(EngineTest, VolumeOverSeveralDisksFailsWithAMemberOnEveryPart)
{
    Load(kFileServer);
    struct SRow {
        const char* name;
        int drive, index;
        EDeviceState state;
    } rows[] = {
        {"mirror, healthy member", 0, 0, eStateFailed},
        {"mirror, missing member", 1, 0, eStateFailed},
        {"RAID-5, first member", 2, 0, eStateFailed},
        {"RAID-5, second member", 3, 0, eStateFailed},
        {"RAID-5, failed member", 4, 0, eStateFailed},
        {"healthy RAID-5", 3, 1, eStateHealthy},
        {"healthy RAID-5 on the disk of a failed one", 2, 2, eStateHealthy},
        {"healthy spanned", 5, 0, eStateHealthy},
    };
    // Disk 2 holds Data, Archive and Fine in that order. Only Data reads failed, because its
    // member on disk 4 failed, while Fine at index 2 stays healthy.
    for (const SRow& row : rows) EXPECT_EQ(row.state, PartState(row.drive, row.index)) << row.name;
}

// Each call reuses one object and checks its errors in turn, so the order matters: the refusals
// come first, then ConnectAgain, then the reconnect that goes through.
TEST_F(EngineTest, ReactivatingAVolumeWaitsForItsMemberDisk)
{
    Load(kFileServer);
    // The volume cannot come back while a member is missing: the engine says it is not healthy.
    CRecordingEal mirror;
    mirror.ResetPointer(0, eUnknown, 0, eVolumePart, 0);
    // The mirror's other half is on disk 1, whose drive state reads missing, so the restart is
    // refused.
    EXPECT_EQ(0, mirror.RestartVolume());
    ASSERT_EQ(1u, mirror.errors.size());
    EXPECT_EQ(CEal::eNotHealthy, mirror.errors[0].second);
    EXPECT_EQ(eStateFailed, PartState(0, 0));

    // A disk still missing is not there to reactivate: refused as not healthy, and nothing
    // changes.
    CRecordingEal disk;
    disk.ResetPointer(1, eUnknown);
    // A reconnect of a disk still missing is refused, and its drive state and the mirror's state
    // stay as they were.
    EXPECT_EQ(0, disk.ReconnectDisk());
    ASSERT_EQ(1u, disk.errors.size());
    EXPECT_EQ(CEal::eNotHealthy, disk.errors[0].second);
    EXPECT_EQ(eStateMissing, disk.GetDriveState());
    EXPECT_EQ(eStateFailed, PartState(0, 0));
    // A zero-length wait succeeding shows that the refused reconnect left no resync running.
    EXPECT_EQ(1, NEalControl::WaitForResyncs(0));
    // The errors are cleared so that the following check on the same object sees only what the
    // next reconnect records.
    disk.errors.clear();

    // Once connected again, reactivating it brings the volume back on both parts, once the
    // returning half is brought up to date.
    ConnectAgain(1);
    EXPECT_EQ(1, disk.ReconnectDisk());
    EXPECT_TRUE(disk.errors.empty());
    // The wait allows up to 10000 for the returning half to be brought up to date. Checking both
    // parts before that could find the volume not yet healthy.
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    EXPECT_EQ(eStateHealthy, PartState(0, 0));
    EXPECT_EQ(eStateHealthy, PartState(1, 0));

    // The RAID-5 volume's failed disk cannot be reactivated: it stays failed.
    CRecordingEal raid;
    raid.ResetPointer(2, eUnknown, 0, eVolumePart, 0);
    // Disk 4's failed state is not changed by reconnecting disk 1, so the RAID-5 volume stays
    // refused.
    EXPECT_EQ(0, raid.RestartVolume());
    ASSERT_EQ(1u, raid.errors.size());
    EXPECT_EQ(CEal::eNotHealthy, raid.errors[0].second);
}

namespace {

// Volumes over dynamic disks of which disk 1 is missing and disk 2 failed; every volume has a
// part on disk 0, listed there in this order: spanned, striped, mirror, RAID-5 that lost one
// member, RAID-5 that lost two.
const wchar_t kLostMembers[] = L"volume id=span type=spanned fs=NTFS label=Span letter=E used=1G\n"
                               L"volume id=stripe type=striped fs=NTFS label=Stripe letter=F used=1G\n"
                               L"volume id=mirror type=mirrored fs=NTFS label=Mirror letter=G used=1G\n"
                               L"volume id=raid type=raid5 fs=NTFS label=Raid letter=H used=1G\n"
                               L"volume id=raid2 type=raid5 fs=NTFS label=Raid2 letter=I used=1G\n"
                               L"disk number=0 type=dynamic capacity=100G\n"
                               L"part volume=span start=1M size=10G\npart volume=stripe start=11G size=10G\n"
                               L"part volume=mirror start=21G size=10G\npart volume=raid start=31G size=10G\n"
                               L"part volume=raid2 start=41G size=10G\n"
                               L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
                               L"part volume=span start=1M size=10G\npart volume=mirror start=21G size=10G\n"
                               L"part volume=raid2 start=41G size=10G\n"
                               L"disk number=2 type=dynamic capacity=100G state=3\n"
                               L"part volume=stripe start=11G size=10G\npart volume=raid start=31G size=10G\n"
                               L"part volume=raid2 start=41G size=10G\n"
                               L"disk number=3 type=dynamic capacity=100G\n"
                               L"part volume=raid start=31G size=10G\n";

} // namespace

// A format or wipe goes through only where the remaining parts still hold all the data. A spanned
// or striped volume that lost a part, and a RAID-5 volume that lost two members, are refused as
// not healthy.
TEST_F(EngineTest, AVolumeThatLostDataNoPartHoldsTakesNoFormatOrWipe)
{
    struct SRow {
        const char* name;
        int index; // of the volume's part on the healthy disk 0
        long code; // 0: the operation goes through
    };
    // The indexes follow the order of the parts on disk 0 in kLostMembers: span, stripe, mirror,
    // raid, raid2.
    static const SRow rows[] = {
        {"spanned, a part on a missing disk", 0, CEal::eNotHealthy},
        {"striped, a part on a failed disk", 1, CEal::eNotHealthy},
        {"mirror, one half missing: the other holds everything", 2, 0},
        {"RAID-5, one member failed: the others hold everything", 3, 0},
        {"RAID-5, two members lost", 4, CEal::eNotHealthy},
    };
    struct SOperation {
        const char* name;
        int (*run)(CRecordingEal&);
    };
    // Captureless lambdas convert to the plain function pointers the rows hold.
    static const SOperation operations[] = {
        {"format", [](CRecordingEal& e) { return e.Format(L"New", L"NTFS", 0, 1, 0, 0); }},
        {"wipe", [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 0); }},
        {"wipe free space", [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 1); }},
    };
    // Every operation is crossed with every row, making 15 cases, each on a freshly loaded set.
    for (const SOperation& operation : operations)
        for (const SRow& row : rows) {
            SCOPED_TRACE(std::string(operation.name) + ": " + row.name);
            Load(kLostMembers);
            CRecordingEal part;
            ASSERT_TRUE(part.ResetPointer(0, eUnknown, row.index, eVolumePart, 0));
            // The fixture's ExpectOutcome compares what the run does with the row's expected code.
            ExpectOutcome(part, operation.run, row.code);
        }
}

// A dynamic disk that leaves the machine takes its parts with it: the volumes that keep parts
// on other disks have lost a member, as when the disk is missing, and do not read as whole.
TEST_F(EngineTest, AVolumeThatLostAPartWithItsDiskReadsAsHavingLostIt)
{
    // Both volumes have a part on each of disks 0 and 1, and disk 1 is then removed.
    const wchar_t kSet[] = L"volume id=mirror type=mirrored fs=NTFS label=Mirror letter=G used=1G\n"
                           L"volume id=span type=spanned fs=NTFS label=Span letter=E used=1G\n"
                           L"disk number=0 type=dynamic capacity=100G\n"
                           L"part volume=mirror start=1M size=10G\npart volume=span start=11G size=10G\n"
                           L"disk number=1 type=dynamic capacity=100G\n"
                           L"part volume=mirror start=1M size=10G\npart volume=span start=11G size=10G\n";
    struct SOperation {
        const char* name;
        int (*run)(CRecordingEal&);
    };
    static const SOperation kFormat
        = {"format", [](CRecordingEal& e) { return e.Format(L"New", L"NTFS", 0, 1, 0, 0); }};
    static const SOperation kRestart = {"restart", [](CRecordingEal& e) { return e.RestartVolume(); }};
    struct SRow {
        const char* name;
        int index; // of the volume's part on disk 0
        SOperation operation;
        long code;
    } rows[] = {
        {"mirror: the other half holds everything", 0, kFormat, 0},
        {"mirror: no restart without its half", 0, kRestart, CEal::eNotHealthy},
        {"spanned: its data on the disk are gone", 1, kFormat, CEal::eNotHealthy},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        // The removal only takes effect at the rescan, after which a single drive remains.
        NEalControl::QueueDiskRemoval(1);
        ASSERT_EQ(1, CEal::Rescan(0));
        ASSERT_EQ(1, CEal::GetDriveCount());
        // Both volumes read failed, even though only the spanned one has actually lost data.
        EXPECT_EQ(eStateFailed, PartState(0, row.index));
        CRecordingEal part;
        ASSERT_TRUE(part.ResetPointer(0, eUnknown, row.index, eVolumePart, 0));
        ExpectOutcome(part, row.operation.run, row.code);
    }
}

namespace {

// Files are open on a partition and on a simple volume.
const wchar_t kOpenFiles[] = L"volume id=v type=simple fs=NTFS label=Busy letter=V used=1G inuse=1\n"
                             L"disk number=0 type=basic capacity=100G\n"
                             L"partition start=1M size=10G fs=NTFS label=Open letter=D used=1G inuse=1\n"
                             L"disk number=1 type=dynamic capacity=100G\n"
                             L"part volume=v start=1M size=10G\n";

} // namespace

// Open files refuse anything that deletes, wipes or moves the data. A grow in place and a wipe of
// free space still go through.
TEST_F(EngineTest, AVolumeWithOpenFilesIsNeitherDeletedNorWipedNorMoved)
{
    struct SRow {
        const char* name;
        int drive;
        EDeviceType kind;
        int (*run)(CRecordingEal&);
        long code; // 0: goes through (in place, or through the file system)
    };
    static const SRow rows[] = {
        {"delete the partition", 0, eBasicPrimary, [](CRecordingEal& e) { return e.DeletePartition(); }, CEal::eBusy},
        {"delete the volume", 1, eVolumePart, [](CRecordingEal& e) { return e.DeleteVolume(); }, CEal::eBusy},
        {"wipe the partition", 0, eBasicPrimary, [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 0); },
         CEal::eBusy},
        {"wipe the volume", 1, eVolumePart, [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 0); },
         CEal::eBusy},
        {"move the partition", 0, eBasicPrimary, [](CRecordingEal& e) { return e.ResizePartition(GiB, 0); },
         CEal::eBusy},
        {"wipe the partition's disk", 0, eUnknown, [](CRecordingEal& e) { return e.ScourDisk(eWipeZeroes); },
         CEal::eBusy},
        {"grow the partition in place", 0, eBasicPrimary, [](CRecordingEal& e) { return e.ResizePartition(0, GiB); },
         0},
        {"wipe the partition's free space", 0, eBasicPrimary,
         [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 1); }, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kOpenFiles);
        CRecordingEal target;
        // A row with kind eUnknown targets the whole disk, so the shorter ResetPointer selects the
        // disk rather than a space on it.
        ASSERT_TRUE(row.kind == eUnknown ? target.ResetPointer(row.drive, eUnknown)
                                         : target.ResetPointer(row.drive, eUnknown, 0, row.kind, 0));
        ExpectOutcome(target, row.run, row.code);
    }
}

namespace {

// A disk in each state that takes no changes, and a healthy one.
const wchar_t kDiskStates[] = L"disk number=0 type=basic capacity=100G\n"
                              L"disk number=1 type=basic capacity=32G state=1 bus=7\n"
                              L"disk number=2 type=basic capacity=1000204886016 state=8\n"
                              L"disk number=3 type=basic capacity=100G state=2\n";

} // namespace

// Disks with no medium or no readable contents show no regions, while a disk still initialising
// shows its region. Every disk except the healthy one refuses wipes.
TEST_F(EngineTest, ADiskWithoutAMediumOrUnreadableShowsNoRoomAndNoDiskTakesChangesUnlessHealthy)
{
    Load(kDiskStates);
    struct SRow {
        const char* name;
        int drive;
        size_t regions;
        long wipeRegion, wipeDisk; // 0: goes through
    };
    static const SRow rows[] = {
        {"healthy", 0, 1, 0, 0},
        {"no medium", 1, 0, CEal::eNoEntry, CEal::eNotHealthy},
        {"unreadable", 2, 0, CEal::eNoEntry, CEal::eNotHealthy},
        {"initialising", 3, 1, CEal::eNotHealthy, CEal::eNotHealthy},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.regions, Regions(row.drive, eBasicUnallocated).size());
        CRecordingEal disk;
        ASSERT_TRUE(disk.ResetPointer(row.drive, eUnknown));
        // A shown region covers the whole disk less its first MiB; a disk with no regions reports
        // no free size.
        EXPECT_EQ(row.regions ? disk.GetMediaCapacity() - MiB : 0, disk.GetDiskFreeSize());
        CRecordingEal region;
        // For the disks with no region, this selection finds nothing, and the region wipe then
        // fails with eNoEntry rather than eNotHealthy.
        region.ResetPointer(row.drive, eUnknown, 0, eBasicUnallocated, 0);
        EXPECT_EQ(row.wipeRegion ? 0 : 1, region.ScourRegion(eWipeZeroes));
        // The error code is read from the first recorded error, or 0 when none was recorded.
        EXPECT_EQ(row.wipeRegion, region.errors.empty() ? 0 : region.errors[0].second);
        EXPECT_EQ(row.wipeDisk ? 0 : 1, disk.ScourDisk(eWipeZeroes));
        EXPECT_EQ(row.wipeDisk, disk.errors.empty() ? 0 : disk.errors[0].second);
    }

    // A card put into the reader is found at the next rescan, and taken out again.
    NEalControl::QueueDriveState(1, eStateHealthy, eStateHealthy);
    // The queued state applies only at the rescan. After it, the card's disk shows its single
    // region, and the next state change with a rescan takes the region away again.
    CEal::Rescan(0);
    EXPECT_EQ(1u, Regions(1, eBasicUnallocated).size());
    NEalControl::QueueDriveState(1, eStateNoMedia, eStateHealthy);
    CEal::Rescan(0);
    EXPECT_EQ(0u, Regions(1, eBasicUnallocated).size());
}
