/*
 * Exercises the engine's change operations on disk sets loaded from text: creating, deleting,
 * resizing and switching partitions, building, growing, mirroring and removing dynamic volumes,
 * converting and wiping disks, and coping with disks that go missing. Each test loads a set with
 * Load, binds CRecordingEal objects to a drive, or to a region by drive number, kind and index,
 * through ResetPointer, runs one operation, and reads the outcome back through fresh CEal objects
 * or the fixture's CountOf. A CRecordingEal keeps its reports in errors and its callback texts in
 * calls, so a test can check both what a call returned and how many reports it made. Refusal tests
 * compare Fingerprint before and after a call to show that nothing changed. NEalControl injects
 * failures, notices and drive states, and waits for resyncs running in the background.
 */
#include "EngineFixture.h"
#include "HeldStep.h"

#include <functional>

using namespace hvdv;

namespace {

// A basic disk with room: one primary, a gap, an extended partition with a logical drive and
// free room, and unallocated space at the end; a second, empty basic disk; a GPT disk; two
// dynamic disks with a simple volume.
const wchar_t kRoomy[] =
    L"disk number=4 type=basic capacity=100G\n"
    L"partition start=1M size=10G fs=NTFS label=Sys letter=C used=5G system=1 active=1\n"
    L"partition start=20G size=10G fs=NTFS label=Data letter=D used=2G\n"
    L"extended start=40G size=20G\n"
    L"logical start=40961M size=5G fs=NTFS label=Log letter=E used=1G\n"
    L"disk number=6 type=basic capacity=50G\n"
    L"disk number=8 type=gpt capacity=50G\n"
    L"partition start=1M size=1G fs=FAT32 letter=G used=10M\n"
    L"volume id=s type=simple fs=NTFS letter=S used=1G\n"
    L"disk number=1 type=dynamic capacity=40G\n"
    L"part volume=s start=1M size=10G\n"
    L"disk number=3 type=dynamic capacity=40G\n"
    L"disk number=0 type=optical\n"
    L"medium size=700M fs=CDFS label=AUDIO letter=Z used=650M\n";

// One row of the refusal table: a label for SCOPED_TRACE, the operation to run on a fresh
// recording object, and the code that its single report must carry.
struct SRefusal {
    const char* name;
    std::function<int(CRecordingEal&)> run;
    long code;
};

// Binds the object to the index-th region of the given kind on the drive and returns it, so the
// operation can be chained in one expression. The bind result is not checked here, so a row that
// names a region that does not exist is left to fail in the operation itself.
CRecordingEal& Space(CRecordingEal& eal, int drive, EDeviceType kind, int index)
{
    eal.ResetPointer(drive, eUnknown, index, kind, 0);
    return eal;
}

// Binds the object to the whole drive rather than to one region, for disk-level calls such as
// ScourDisk, ToBasic or EraseDiskFromDatabase, and chains the same way Space does.
CRecordingEal& Drive(CRecordingEal& eal, int drive)
{
    eal.ResetPointer(drive, eUnknown);
    return eal;
}

} // namespace

TEST_F(EngineTest, RefusedOperationsReportOnceAndChangeNothing)
{
    // Worked regions on disk 4: unallocated index 0 is the gap from the end of C at 10 GiB + 1 MiB
    // up to D at 20 GiB, just under 10 GiB, so 11 GiB does not fit. D spans 20 to 30 GiB, so
    // growing it by 11 GiB reaches the extended partition at 40 GiB, and moving it by -15 GiB
    // lands on C. Shrinking D by 9 GiB leaves 1 GiB, less than its 2 GiB of data. Moving it by 75
    // GiB would end it at 105 GiB, past the 100 GiB disk.
    static const SRefusal kRefusals[] = {
        {"primary larger than the region", [](CRecordingEal& e) { int i; return Space(e, 4, eBasicUnallocated, 0).CreatePartition(0, 11 * GiB, eBasicPrimary, 0, &i); }, CEal::eNotEnoughSpace},
        {"offset past the region", [](CRecordingEal& e) { int i; return Space(e, 4, eBasicUnallocated, 0).CreatePartition(10 * GiB, MiB * 2, eBasicPrimary, 0, &i); }, CEal::eNotEnoughSpace},
        {"primary inside the extended", [](CRecordingEal& e) { int i; return Space(e, 4, eExtendedFree, 0).CreatePartition(0, GiB, eBasicPrimary, 0, &i); }, CEal::eInvalidArgument},
        {"second extended", [](CRecordingEal& e) { int i; return Space(e, 4, eBasicUnallocated, 0).CreatePartition(0, GiB, eExtended, 0, &i); }, CEal::eExtendedExists},
        {"letter in use", [](CRecordingEal& e) { int i; return Space(e, 4, eExtendedFree, 0).CreatePartition(0, GiB, eLogical, L'D', &i); }, CEal::eLetterInUse},
        {"create on a partition", [](CRecordingEal& e) { int i; return Space(e, 4, eBasicPrimary, 1).CreatePartition(0, GiB, eBasicPrimary, 0, &i); }, CEal::eInvalidArgument},
        {"simple volume on a basic disk", [](CRecordingEal& e) { DWORD id; return Space(e, 4, eBasicUnallocated, 0).CreateSimpleVolume(GiB, 0, &id); }, CEal::eNotSupported},
        {"extended with logicals", [](CRecordingEal& e) { return Space(e, 4, eExtended, 0).DeletePartition(); }, CEal::eNotEmpty},
        {"system partition", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 0).DeletePartition(); }, CEal::eBusy},
        {"grow into the extended", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).ResizePartition(0, 11 * GiB); }, CEal::eOverlap},
        {"move onto the system", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).ResizePartition(-15 * GiB, 0); }, CEal::eOverlap},
        {"shrink below the data", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).ResizePartition(0, -9 * GiB); }, CEal::eTooSmall},
        {"logical out of the extended", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).ResizePartition(-2 * GiB, 0); }, CEal::eNotEnoughSpace},
        {"past the end of the disk", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).ResizePartition(75 * GiB, 0); }, CEal::eNotEnoughSpace},
        {"wipe method 5", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).ScourPartition((EStorageWipeMethode)5, 0); }, CEal::eBadWipeMethod},
        {"wipe method 7", [](CRecordingEal& e) { return Space(e, 4, eBasicUnallocated, 0).ScourRegion((EStorageWipeMethode)7); }, CEal::eBadWipeMethod},
        {"wipe a disk with the system", [](CRecordingEal& e) { return Drive(e, 4).ScourDisk(eWipeZeroes); }, CEal::eBusy},
        {"assign a taken letter", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).AssignDriveLetter(L'd'); }, CEal::eLetterInUse},
        {"assign a floppy letter", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).AssignDriveLetter(L'A'); }, CEal::eInvalidArgument},
        {"mount folder on FAT", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).AddDrivePaths(L"G:\\mnt"); }, CEal::eFsNotSupported},
        {"relative mount folder", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).AddDrivePaths(L"mnt\\x"); }, CEal::eInvalidArgument},
        {"remove an unknown folder", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).RemDrivePaths(L"C:\\nothing"); }, CEal::eInvalidArgument},
        {"FAT label too long", [](CRecordingEal& e) { return Space(e, 8, eGptPrimary, 0).SetVolumeLabelW(L"TWELVE CHARS"); }, CEal::eInvalidArgument},
        {"active logical", [](CRecordingEal& e) { return Space(e, 4, eLogical, 0).SetPartitionActive(1); }, CEal::eNotSupported},
        {"basic disk to basic", [](CRecordingEal& e) { return Drive(e, 4).ToBasic(); }, CEal::eNotSupported},
        {"dynamic disk with volumes to basic", [](CRecordingEal& e) { return Drive(e, 1).ToBasic(); }, CEal::eNotEmpty},
        {"GPT with partitions to MBR", [](CRecordingEal& e) { return Drive(e, 8).ToMbr(); }, CEal::eNotEmpty},
        {"import a disk that is not foreign", [](CRecordingEal& e) { return Drive(e, 1).ImportDynamicDisk(); }, CEal::eInvalidArgument},
        {"restart a healthy volume", [](CRecordingEal& e) { return Space(e, 1, eVolumePart, 0).RestartVolume(); }, CEal::eInvalidArgument},
        {"break a simple volume", [](CRecordingEal& e) { return Space(e, 1, eVolumePart, 0).BreakMirroredVolume(); }, CEal::eNotSupported},
        {"mirror onto its own disk", [](CRecordingEal& e) { CEal v; v.ResetPointer(1, eDynamicDrive, 0, eVolumePart, 0); DWORD id; return e.AddMirrorToVolume(1, v.GetPolyVolumeUnique(), &id); }, CEal::eInvalidArgument},
        {"mirror of three", [](CRecordingEal& e) { DWORD id; return e.CreateMirroredVolume({{1, eDynamicDrive, GiB}, {3, eDynamicDrive, GiB}, {4, eBasicDrive, GiB}}, GiB, 0, &id); }, CEal::eInvalidArgument},
        {"spanned onto a basic disk", [](CRecordingEal& e) { DWORD id; return e.CreateSpannedVolume({{1, eDynamicDrive, GiB}, {4, eBasicDrive, GiB}}, 2 * GiB, 0, &id); }, CEal::eNotSupported},
        {"striped larger than the room", [](CRecordingEal& e) { DWORD id; return e.CreateStripedVolume({{1, eDynamicDrive, 35 * GiB}, {3, eDynamicDrive, 35 * GiB}}, 70 * GiB, 0, &id); }, CEal::eNotEnoughSpace},
        {"grow by a wrong total", [](CRecordingEal& e) { return Space(e, 1, eVolumePart, 0).GrowVolume({{3, eDynamicDrive, GiB}}, 2 * GiB); }, CEal::eInvalidArgument},
        {"unbound object", [](CRecordingEal& e) { return e.DeletePartition(); }, CEal::eNoEntry},
        {"format with an unknown file system", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).Format(L"x", L"ZFS", 0, 1, 0, 1); }, CEal::eFsNotSupported},
        {"compressed FAT32", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).Format(L"x", L"FAT32", 0, 1, 1, 1); }, CEal::eInvalidArgument},
        {"cluster of 3000 bytes", [](CRecordingEal& e) { return Space(e, 4, eBasicPrimary, 1).Format(L"x", L"NTFS", 3000, 1, 0, 1); }, CEal::eInvalidArgument},
    };
    // Loaded once for all rows. A row that did change the set would also fail every later
    // fingerprint check, so the first failing row is the one to look at.
    Load(kRoomy);
    // Fingerprint is compared after every row: equality shows that a refused call left the loaded
    // state exactly as it was.
    const std::wstring before = Fingerprint();
    for (const SRefusal& row : kRefusals) {
        SCOPED_TRACE(row.name);
        // A fresh recorder for each row, so that errors holds only this row's reports.
        CRecordingEal eal;
        EXPECT_EQ(0, row.run(eal));
        // Exactly one report is required. A call that reported twice, or that returned 0 without
        // any report, fails here before its code is compared.
        ASSERT_EQ(1u, eal.errors.size());
        // The first element of the report must be CEal::eResult for every refusal. The second
        // element must be the row's code.
        EXPECT_EQ(CEal::eResult, eal.errors[0].first);
        EXPECT_EQ(row.code, eal.errors[0].second);
        EXPECT_EQ(before, Fingerprint());
    }
}

TEST_F(EngineTest, FormatProblemsAreToldThroughTheirCallback)
{
    // Each row formats one region and names the single callback text it expects. When notice is
    // set, it is injected before the call to force that text.
    struct SRow {
        const char* name;
        int drive;
        EDeviceType kind;
        int index;
        const wchar_t* fs;
        long cluster;
        const wchar_t* notice;
        const wchar_t* expected;
    } rows[] = {
        {"unknown file system", 4, eBasicPrimary, 1, L"HFS", 0, nullptr, L"FsNotSupported"},
        {"FAT on 10 GiB", 4, eBasicPrimary, 1, L"FAT", 0, nullptr, L"VolumeTooBig"},
        {"512-byte FAT32 clusters on 10 GiB", 4, eBasicPrimary, 1, L"FAT32", 512, nullptr, L"ClusterSizeTooSmall"},
        {"the running system", 4, eBasicPrimary, 0, L"NTFS", 0, nullptr, L"VolumeInUse"},
        {"rights injected", 4, eBasicPrimary, 1, L"NTFS", 0, L"InsufficientRights", L"InsufficientRights"},
        {"optical medium", 0, eOpticalPrimary, 0, L"NTFS", 0, nullptr, L"FsNotSupported"},
    };
    Load(kRoomy);
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without a notice relies on the engine's own checks. For example, the 10 GiB D
        // partition is expected to be too big for FAT.
        if (row.notice) NEalControl::InjectNotice(row.notice);
        CRecordingEal eal;
        eal.ResetPointer(row.drive, eUnknown, row.index, row.kind, 0);
        EXPECT_EQ(0, eal.Format(L"L", row.fs, row.cluster, 1, 0, 1));
        // calls must hold exactly the one problem text. The single entry in errors is the failed
        // result itself.
        EXPECT_EQ(std::vector<std::wstring>{row.expected}, eal.calls);
        EXPECT_EQ(1u, eal.errors.size());
    }
}

TEST_F(EngineTest, InjectedFailureFailsOnceWithTheGivenCodes)
{
    Load(kRoomy);
    // Arms a failure for the next DeletePartition. Only the engine code shows up in errors below;
    // the system code is not checked here.
    NEalControl::InjectFailure(L"DeletePartition", CEal::eSystemError, ERROR_ACCESS_DENIED);
    CRecordingEal data;
    // Index 1 among the primaries of disk 4 is D.
    data.ResetPointer(4, eBasicDrive, 1, eBasicPrimary, 0);
    EXPECT_EQ(0, data.DeletePartition());
    // The whole report list is compared: one entry, whose first element is 0 and whose second is
    // the injected engine code.
    EXPECT_EQ((std::vector<std::pair<int, long>>{{0, CEal::eSystemError}}), data.errors);
    // The injected failure leaves the partition in place and the object still bound to it.
    EXPECT_TRUE(data.CheckValidity());
    // The injection is used up by the first call, so the same call now succeeds and the partition
    // is gone.
    EXPECT_EQ(1, data.DeletePartition());
    EXPECT_FALSE(data.CheckValidity());
}

TEST_F(EngineTest, CreatePartitionsAndVolumes)
{
    Load(kRoomy);
    // Primary in the gap between C and D, with a letter the caller reserved first.
    ASSERT_TRUE(CEal::PreSaveUnusedDriveLetter(L'K'));
    CRecordingEal gap;
    // Unallocated index 0 on disk 4 is the gap between C, which ends at 10 GiB + 1 MiB, and D,
    // which starts at 20 GiB.
    ASSERT_TRUE(gap.ResetPointer(4, eBasicDrive, 0, eBasicUnallocated, 0));
    int index = -1;
    // Offset 0 places the new 4 GiB primary at the start of the gap. The error count is streamed
    // to help when the call fails.
    ASSERT_EQ(1, gap.CreatePartition(0, 4 * GiB, eBasicPrimary, L'K', &index)) << gap.errors.size();
    EXPECT_EQ(1, index);  // between C (index 0) and D
    CEal created;
    created.ResetPointer(4, eBasicDrive, index, eBasicPrimary, 0);
    EXPECT_EQ(L'K', created.GetDriveLetter());
    // The start equals the end of C: 1 MiB + 10 GiB.
    EXPECT_EQ(MiB + 10 * GiB, created.GetRegionStart());
    // A new partition has no file system until it is formatted.
    EXPECT_EQ(nullptr, created.GetFileSystemType());
    // The rest of the gap stays the same region object: it only shrank.
    EXPECT_TRUE(gap.CheckValidity());
    // The start of the gap moved by the 4 GiB taken: 1 MiB + 10 GiB + 4 GiB = 1 MiB + 14 GiB.
    EXPECT_EQ(MiB + 14 * GiB, gap.GetRegionStart());
    std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
    // K is now in use, so it is no longer offered as an unused letter.
    EXPECT_EQ(free.end(), std::find(free.begin(), free.end(), L'K'));
    // The successful create used up the reservation, so none is left held.
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);

    // Now four table entries: a fifth primary is refused, and the letter reserved for it is
    // free again, although the caller frees reservations only after a success.
    ASSERT_TRUE(CEal::PreSaveUnusedDriveLetter(L'J'));
    CRecordingEal tail;
    // Unallocated index 2 is the space after the extended partition, from 60 GiB to the end of the
    // disk. C, the new primary, D and the extended partition already fill the four MBR table
    // entries.
    tail.ResetPointer(4, eBasicDrive, 2, eBasicUnallocated, 0);
    EXPECT_EQ(0, tail.CreatePartition(0, GiB, eBasicPrimary, L'J', &index));
    // The code is read from the first report; at() fails the test instead of crashing if there is
    // no report.
    EXPECT_EQ(CEal::eTooManyPrimaries, tail.errors.at(0).second);
    // The failed create released J itself, so no reservation is left for the caller to free.
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    free = CEal::GetUnusedDriveLetter();
    EXPECT_NE(free.end(), std::find(free.begin(), free.end(), L'J'));

    // Logical drive in the free room of the extended partition.
    CRecordingEal room;
    // Free room index 0 of the extended partition. The new 2 GiB logical drive becomes logical
    // index 1, next to Log (E).
    room.ResetPointer(4, eBasicDrive, 0, eExtendedFree, 0);
    ASSERT_EQ(1, room.CreatePartition(0, 2 * GiB, eLogical, 0, &index));
    EXPECT_EQ(1, index);
    // Log and the new logical drive.
    EXPECT_EQ(2, CountOf(4, eLogical));

    // Extended partition and GPT partition on other disks.
    CRecordingEal empty, gpt;
    empty.ResetPointer(6, eBasicDrive, 0, eBasicUnallocated, 0);
    // Creating an extended partition on the empty disk 6 also produces its inner free room, as one
    // eExtendedFree region.
    ASSERT_EQ(1, empty.CreatePartition(0, 20 * GiB, eExtended, 0, &index));
    EXPECT_EQ(1, CountOf(6, eExtendedFree));
    gpt.ResetPointer(8, eGptDrive, 0, eGptUnallocated, 0);
    // The partition is requested as eBasicPrimary but read back as eGptPrimary. Index 1 follows
    // the existing FAT32 partition at index 0.
    ASSERT_EQ(1, gpt.CreatePartition(0, 5 * GiB, eBasicPrimary, 0, &index));
    CEal gptPart;
    gptPart.ResetPointer(8, eGptDrive, index, eGptPrimary, 0);
    EXPECT_EQ(1, index);

    // Simple volume; then a spanned volume over both dynamic disks.
    CRecordingEal dyn;
    // Disk 3 holds no volumes, so its unallocated index 0 is the whole 40 GiB.
    dyn.ResetPointer(3, eDynamicDrive, 0, eDynamicUnallocated, 0);
    DWORD id = 0;
    ASSERT_EQ(1, dyn.CreateSimpleVolume(3 * GiB, L'V', &id));
    // The test requires the low 16 bits of a new volume's id to be zero.
    EXPECT_EQ(0u, id & 0xFFFF);
    CEal vol;
    vol.ResetPointer(3, eDynamicDrive, 0, eVolumePart, 0);
    // The id returned by the create is the one read back through the volume's part.
    EXPECT_EQ(id, vol.GetPolyVolumeUnique());
    CRecordingEal bridge;
    DWORD spanned = 0;
    // The per-disk sizes must add up to the total: 2 GiB + 4 GiB = 6 GiB. Disk 1 already holds S
    // at index 0 and disk 3 now holds V there, so each new part is index 1.
    ASSERT_EQ(1, bridge.CreateSpannedVolume({{1, eDynamicDrive, 2 * GiB}, {3, eDynamicDrive, 4 * GiB}}, 6 * GiB, L'W', &spanned));
    CEal first, second;
    first.ResetPointer(1, eDynamicDrive, 1, eVolumePart, 0);
    second.ResetPointer(3, eDynamicDrive, 1, eVolumePart, 0);
    EXPECT_EQ(spanned, first.GetPolyVolumeUnique());
    EXPECT_EQ(spanned, second.GetPolyVolumeUnique());
    // Only the part named first in the list counts as the volume's first part.
    EXPECT_TRUE(first.IsPolyVolumeFirst());
    EXPECT_FALSE(second.IsPolyVolumeFirst());
    // The volume size is the whole span, 6 GiB, even when it is read through the 4 GiB part.
    EXPECT_EQ(6 * GiB, second.GetVolumeSize());
    EXPECT_EQ(eSpannedVolume, second.GetDVolumeType());
    // Deleting the volume through one part removes every part.
    CRecordingEal del;
    del.ResetPointer(3, eDynamicDrive, 1, eVolumePart, 0);
    // Deleting through the part on disk 3 must also invalidate the object bound to the part on
    // disk 1.
    ASSERT_EQ(1, del.DeleteVolume());
    EXPECT_FALSE(first.CheckValidity());
    // Disk 1 keeps only S.
    EXPECT_EQ(1, CountOf(1, eVolumePart));
}

TEST_F(EngineTest, ResizeMovesWithinTheFreeRoom)
{
    Load(kRoomy);
    CRecordingEal d;
    // D is a 10 GiB primary at 20 GiB holding 2 GiB. The gap before it starts at 10 GiB + 1 MiB.
    d.ResetPointer(4, eBasicDrive, 1, eBasicPrimary, 0);
    // Move D down by 5 GiB into the gap before it and grow it by 2 GiB.
    ASSERT_EQ(1, d.ResizePartition(-5 * GiB, 2 * GiB));
    EXPECT_EQ(15 * GiB, d.GetRegionStart());
    EXPECT_EQ(12 * GiB, d.GetRegionSize());
    EXPECT_EQ(2 * GiB, d.GetUsedBytes());
    ASSERT_FALSE(d.calls.empty());
    // The last callback text must be the one the move ends with.
    EXPECT_EQ(L"Moved 100", d.calls.back());
    // A logical drive moves inside its extended partition.
    CRecordingEal e;
    // Log (E) starts at 40 GiB + 1 MiB, inside the extended partition that begins at 40 GiB.
    e.ResetPointer(4, eBasicDrive, 0, eLogical, 0);
    ASSERT_EQ(1, e.ResizePartition(GiB, 0));
    // Moved by +1 GiB, to 41 GiB + 1 MiB.
    EXPECT_EQ(41 * GiB + MiB, e.GetRegionStart());
    // The move opens free room before E while the room after it remains, so the extended partition
    // now has two free regions.
    EXPECT_EQ(2, CountOf(4, eExtendedFree));
}

TEST_F(EngineTest, LettersLabelsPathsAndTheActiveMark)
{
    Load(kRoomy);
    // e is the logical drive Log, d the Data primary, and c the system primary.
    CRecordingEal e, d, c;
    e.ResetPointer(4, eBasicDrive, 0, eLogical, 0);
    d.ResetPointer(4, eBasicDrive, 1, eBasicPrimary, 0);
    c.ResetPointer(4, eBasicDrive, 0, eBasicPrimary, 0);
    ASSERT_EQ(1, e.SetVolumeLabelW(L"Renamed"));
    EXPECT_STREQ(L"Renamed", e.GetVolumeLabel());
    ASSERT_EQ(1, e.AssignDriveLetter(0));
    EXPECT_EQ(0, e.GetDriveLetter());
    // A lowercase letter is accepted and stored in uppercase.
    ASSERT_EQ(1, e.AssignDriveLetter(L'q'));
    EXPECT_EQ(L'Q', e.GetDriveLetter());
    // Every letter in use is collected. The expected string lists them alphabetically: C, D, G on
    // the GPT disk, Q now on Log, S on the dynamic disk and Z on the optical medium.
    std::vector<_MOUNTPOINT> points = CollectVolumesDriveLetter_s();
    std::wstring letters;
    for (const _MOUNTPOINT& p : points) {
        letters += p.letter;
        EXPECT_EQ(1, p.inUse);
    }
    EXPECT_EQ(L"CDGQSZ", letters);
    // The trailing backslash is dropped when the path is stored.
    ASSERT_EQ(1, e.AddDrivePaths(L"C:\\Mount\\E\\"));
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\Mount\\E"}, e.GetDrivePaths());
    // The same folder spelled in lowercase is refused for a second volume. Folder names compare
    // without regard to case, and one folder holds one volume.
    EXPECT_EQ(0, d.AddDrivePaths(L"c:\\mount\\e"));  // one folder, one volume
    ASSERT_EQ(1, e.RemDrivePaths(L"C:\\Mount\\E"));
    EXPECT_TRUE(e.GetDrivePaths().empty());
    // Marking D active takes the mark off C, which kRoomy loads as active.
    ASSERT_EQ(1, d.SetPartitionActive(1));
    EXPECT_TRUE(d.IsMarkedAsActivePartition());
    EXPECT_FALSE(c.IsMarkedAsActivePartition());
    // Passing 0 clears the mark from the partition that holds it.
    ASSERT_EQ(1, d.SetPartitionActive(0));
    EXPECT_FALSE(d.IsMarkedAsActivePartition());
}

TEST_F(EngineTest, SwitchLogicalAndPrimary)
{
    Load(kRoomy);
    CRecordingEal logical;
    // Log (E) is the only logical drive in the extended partition of disk 4.
    logical.ResetPointer(4, eBasicDrive, 0, eLogical, 0);
    ASSERT_EQ(1, logical.SwitchLogicalPrimary());
    EXPECT_EQ(0, CountOf(4, eLogical));
    // An extended partition left without logical drives is removed as part of the switch.
    EXPECT_EQ(0, CountOf(4, eExtended));  // its only logical left it
    // C, D and the former logical drive E.
    EXPECT_EQ(3, CountOf(4, eBasicPrimary));
    EXPECT_TRUE(logical.CheckValidity());  // the same entry, now a primary
    CRecordingEal data;
    // Primary index 1 is still D at 20 GiB, because the former E sits after it at 40 GiB + 1 MiB.
    data.ResetPointer(4, eBasicDrive, 1, eBasicPrimary, 0);
    ASSERT_EQ(1, data.SwitchLogicalPrimary());
    EXPECT_EQ(1, CountOf(4, eLogical));
    CEal ext;
    ASSERT_TRUE(ext.ResetPointer(4, eBasicDrive, 0, eExtended, 0));
    // D becomes the first logical drive, so the new extended partition starts 512 bytes before D's
    // start at 20 GiB. That sector holds D's boot record.
    EXPECT_EQ(20 * GiB - 512, ext.GetRegionStart()); // with the logical drive's boot record
}

// A logical drive is preceded by its boot record (the first one by the extended partition's):
// a primary partition becomes one only with a free sector right before it, on the disk or
// inside the extended partition it joins; otherwise the record would overwrite the partition's
// start or the one before it, and the switch is refused with nothing changed.
TEST_F(EngineTest, APrimaryBecomesALogicalDriveOnlyWithRoomForItsBootRecord)
{
    // C starts at byte 32256 and ends exactly at 20 GiB (32256 + 21474804224 = 21474836480), so D
    // has no free sector before it. E at 41 GiB has 1 GiB free after D, which ends at 40 GiB.
    const wchar_t kOldPc[] = L"disk number=1 type=basic capacity=80G\n"
                             L"partition start=32256 size=21474804224 fs=NTFS label=WinXP letter=C\n"
                             L"partition start=20G size=20G fs=FAT32 label=DATA letter=D\n"
                             L"partition start=41G size=10G fs=NTFS label=Spare letter=E\n";
    // Log ends at 20481 MiB + 10239 MiB = 30720 MiB = 30 GiB, exactly where Next begins. First has
    // free room before it, and the extended partition lies after it.
    const wchar_t kAfterLogical[] = L"disk number=1 type=basic capacity=80G\n"
                                    L"partition start=1M size=10G fs=NTFS label=First letter=C\n"
                                    L"extended start=20G size=10G\n"
                                    L"logical start=20481M size=10239M fs=NTFS label=Log letter=L\n"
                                    L"partition start=30G size=10G fs=NTFS label=Next letter=N\n";
    // Log ends at 20481 MiB + 5 GiB = 25601 MiB. That leaves free room at the end of the extended
    // partition, up to 30 GiB, right before Next.
    const wchar_t kFreeTail[] = L"disk number=1 type=basic capacity=80G\n"
                                L"extended start=20G size=10G\n"
                                L"logical start=20481M size=5G fs=NTFS label=Log letter=L\n"
                                L"partition start=30G size=10G fs=NTFS label=Next letter=N\n";
    // extendedStart is read only for accepted rows. E on kOldPc gets a new extended partition at
    // 41 GiB - 512. First joining the extended partition moves that partition's start down to 1
    // MiB - 512. With room inside the extended partition, the start stays at 20 GiB.
    struct SRow {
        const char* name;
        const wchar_t* set;
        int index; // of the primary partition
        long code; // 0: switched
        __int64 extendedStart; // after the switch
    } rows[] = {
        {"begins where the partition before it ends", kOldPc, 1, CEal::eNotSupported, 0},
        {"begins at the first sector a partition takes", kOldPc, 0, CEal::eNotSupported, 0},
        {"begins where the logical drive before it ends", kAfterLogical, 1, CEal::eNotSupported, 0},
        {"room before it, no extended partition", kOldPc, 2, 0, 41 * GiB - 512},
        {"room before it, joining the extended partition after it", kAfterLogical, 0, 0, MiB - 512},
        {"room in the free end of the extended partition before it", kFreeTail, 0, 0, 20 * GiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        CRecordingEal primary;
        // The index counts primaries only, so on kFreeTail index 0 is Next.
        ASSERT_TRUE(primary.ResetPointer(1, eBasicDrive, row.index, eBasicPrimary, 0));
        // ExpectOutcome is given the row's code, which is 0 for an accepted switch.
        ExpectOutcome(
            primary, [](CRecordingEal& e) { return e.SwitchLogicalPrimary(); }, row.code);
        if (row.code)
            continue;
        CEal ext;
        // MBR allows only one extended partition, so index 0 reaches it.
        ASSERT_TRUE(ext.ResetPointer(1, eBasicDrive, 0, eExtended, 0));
        EXPECT_EQ(row.extendedStart, ext.GetRegionStart());
    }
}

TEST_F(EngineTest, ConversionsChangeTheDriveKind)
{
    Load(kRoomy);
    // The rows run in order on one loaded set, so each conversion of disk 6 starts from the result
    // of the one before: basic to GPT, GPT to dynamic GPT, back to basic GPT, then GPT to MBR
    // basic.
    struct SRow {
        int drive;
        int (CEal::*convert)();
        EDeviceType result;
    } rows[] = {
        {6, &CEal::ToGpt, eGptDrive},        {6, &CEal::ToDynamic, eDynamicGptDrive},
        {6, &CEal::ToBasic, eGptDrive},      {6, &CEal::ToMbr, eBasicDrive},
        {3, &CEal::ToBasic, eBasicDrive},    {4, &CEal::ToDynamic, eDynamicDrive},
    };
    for (const SRow& row : rows) {
        CRecordingEal drive;
        drive.ResetPointer(row.drive, eUnknown);
        // A pointer-to-member call. The drive number is streamed to tell rows apart, because there
        // is no SCOPED_TRACE here.
        ASSERT_EQ(1, (drive.*row.convert)()) << row.drive;
        int index = 0;
        while (CEal::GetDriveNumber(index, 0) != row.drive) ++index;
        EXPECT_EQ(row.result, CEal::GetDriveTypeW(index, 0));
        // Every conversion ends with the same last callback text.
        EXPECT_EQ(L"Wait 100", drive.calls.back());
    }
    // The basic disk's partitions became simple volumes that keep their letters.
    CEal c;
    // After ToDynamic, the first volume part on disk 4 is the former C partition.
    ASSERT_TRUE(c.ResetPointer(4, eDynamicDrive, 0, eVolumePart, 0));
    EXPECT_EQ(L'C', c.GetDriveLetter());
    // C, D and Log each became a simple volume, and the extended partition does not remain as an
    // entry of its own.
    EXPECT_EQ(3, CountOf(4, eVolumePart));
    EXPECT_EQ(0, CountOf(4, eExtended));
}

TEST_F(EngineTest, MirrorsAddBreakAndRemove)
{
    Load(kRoomy);
    // S, the 10 GiB simple volume on disk 1, is read again after each change.
    CEal simple;
    simple.ResetPointer(1, eDynamicDrive, 0, eVolumePart, 0);
    CRecordingEal bridge;
    DWORD id = 0;
    CRecordingEal mirror;
    {
        // The new half is brought up to date from the volume first: until then the mirror is
        // not split.
        HeldStep resync(L"Resynchronise", 3);
        ASSERT_EQ(1, bridge.AddMirrorToVolume(3, simple.GetPolyVolumeUnique(), &id));
        // Adding a mirror keeps the volume's id.
        EXPECT_EQ(simple.GetPolyVolumeUnique(), id);
        EXPECT_EQ(eMirroredVolume, simple.GetDVolumeType());
        ASSERT_TRUE(mirror.ResetPointer(3, eDynamicDrive, 0, eVolumePart, 0));
        EXPECT_EQ(id, mirror.GetPolyVolumeUnique());
        // A mirror's size is that of one half, 10 GiB, not the sum of both.
        EXPECT_EQ(10 * GiB, mirror.GetVolumeSize());
        // Waits until the resync has reached the held step, so the break below is tried in the
        // middle of the resync.
        ASSERT_TRUE(resync.WaitHeld());
        // Breaking while the new half is not yet current is refused as not healthy, and the volume
        // stays mirrored.
        EXPECT_EQ(0, mirror.BreakMirroredVolume());
        ASSERT_EQ(1u, mirror.errors.size());
        EXPECT_EQ(CEal::eNotHealthy, mirror.errors[0].second);
        EXPECT_EQ(eMirroredVolume, simple.GetDVolumeType());
        // Cleared so that later calls on mirror start with no reports.
        mirror.errors.clear();
    }
    // Leaving the block releases the step. This waits, with a limit of 10000, for the resyncs to
    // finish and must report success.
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    ASSERT_EQ(1, mirror.BreakMirroredVolume());
    EXPECT_EQ(eVolumePart, simple.GetDVolumeType());
    // The broken-off half becomes a volume of its own, with a different id and no letter, while S
    // keeps its letter.
    EXPECT_NE(simple.GetPolyVolumeUnique(), mirror.GetPolyVolumeUnique());
    EXPECT_EQ(L'S', simple.GetDriveLetter());
    EXPECT_EQ(0, mirror.GetDriveLetter());
    // Mirror again, then remove the mirror from the second disk once it is current.
    ASSERT_EQ(1, bridge.AddMirrorToVolume(3, simple.GetPolyVolumeUnique(), &id));
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    CRecordingEal part;
    // The broken-off half still occupies index 0 on disk 3, so the new mirror half is index 1.
    part.ResetPointer(3, eDynamicDrive, 1, eVolumePart, 0);
    ASSERT_EQ(id, part.GetPolyVolumeUnique());
    // Removing the mirror through its own half deletes that part and turns S back into a one-part
    // volume.
    ASSERT_EQ(1, part.RemoveMirrorFromVolume());
    EXPECT_FALSE(part.CheckValidity());
    EXPECT_EQ(eVolumePart, simple.GetDVolumeType());
}

TEST_F(EngineTest, GrowVolumeAddsAndGivesBackExtents)
{
    Load(kRoomy);
    CRecordingEal volume;
    // S is 10 GiB at the start of disk 1, which has 30 GiB free after it.
    volume.ResetPointer(1, eDynamicDrive, 0, eVolumePart, 0);
    // Extents of 2 GiB on disk 1 and 3 GiB on disk 3 must add up to the 5 GiB total. The volume
    // grows to 10 + 5 = 15 GiB.
    ASSERT_EQ(1, volume.GrowVolume({{1, eDynamicDrive, 2 * GiB}, {3, eDynamicDrive, 3 * GiB}}, 5 * GiB));
    EXPECT_EQ(15 * GiB, volume.GetVolumeSize());
    // The 2 GiB on the volume's own disk is added to its existing part (10 + 2 = 12 GiB) instead
    // of becoming a second part there.
    EXPECT_EQ(12 * GiB, volume.GetRegionSize());  // grown in place
    EXPECT_EQ(eSpannedVolume, volume.GetDVolumeType());
    EXPECT_TRUE(volume.IsPolyVolume());
    // Negative sizes give back the extent on disk 3. With it gone, the volume lies on one disk
    // only and reads as a plain volume part again.
    ASSERT_EQ(1, volume.GrowVolume({{3, eDynamicDrive, -3 * GiB}}, -3 * GiB));
    EXPECT_EQ(eVolumePart, volume.GetDVolumeType());
    EXPECT_EQ(0, CountOf(3, eVolumePart));
}

TEST_F(EngineTest, DynamicUpkeepFollowsTheDriveStates)
{
    Load(kRoomy);
    // After the next Rescan, disk 3 must read foreign and disk 1 must read not healthy, as the
    // checks below require.
    NEalControl::QueueDriveState(3, eStateHealthy, eStateForeign);
    NEalControl::QueueDriveState(1, eStateOffline, eStateHealthy);
    ASSERT_EQ(1, CEal::Rescan(0));
    CRecordingEal foreign, offline;
    foreign.ResetPointer(3, eUnknown);
    offline.ResetPointer(1, eUnknown);
    EXPECT_EQ(eStateForeign, foreign.GetDriveState());
    // Importing the foreign disk makes it healthy again.
    ASSERT_EQ(1, foreign.ImportDynamicDisk());
    EXPECT_EQ(eStateHealthy, foreign.GetDriveState());
    // A wipe is refused while disk 1 is not healthy. ReconnectDisk then brings the disk back.
    EXPECT_EQ(0, offline.ScourDisk(eWipeZeroes));  // not healthy
    EXPECT_EQ(CEal::eNotHealthy, offline.errors.at(0).second);
    ASSERT_EQ(1, offline.ReconnectDisk());
    EXPECT_EQ(eStateHealthy, offline.GetState());
    // Disk 1 is to go missing at the next rescan while S still lives on it.
    NEalControl::QueueDriveState(1, eStateHealthy, eStateMissing);
    CEal::Rescan(0);
    // The missing disk still holds the simple volume S: it stays listed until S is deleted.
    ASSERT_EQ(0, offline.EraseDiskFromDatabase());
    EXPECT_EQ(CEal::eNotEmpty, offline.errors.back().second);
    CRecordingEal simple;
    ASSERT_TRUE(simple.ResetPointer(1, eDynamicDrive, 0, eVolumePart, 0));
    ASSERT_EQ(1, simple.DeleteVolume());
    ASSERT_EQ(1, offline.EraseDiskFromDatabase());
    EXPECT_FALSE(offline.CheckValidity());
    // kRoomy lists six disks (4, 6, 8, 1, 3 and 0), so erasing disk 1 leaves five.
    EXPECT_EQ(5, CEal::GetDriveCount());
}

// A mirror and a RAID-5 volume that lost a member on a missing disk keep their readable parts:
// the missing disk is not removed while it holds parts, the mirror's readable copy is not the
// one a removal takes, and removing the missing half leaves the volume on the healthy disk.
TEST_F(EngineTest, VolumesThatLostAMissingDiskKeepTheirReadableParts)
{
    // Disk 2 must read missing, as checked below. It holds the second half of mirror V and one
    // RAID-5 member; disk 3 holds the third RAID-5 member.
    Load(L"volume id=m type=mirrored fs=NTFS label=Data letter=V used=5G\n"
         L"volume id=r type=raid5 fs=NTFS label=Shares letter=R used=2G\n"
         L"disk number=1 type=dynamic capacity=40G\n"
         L"part volume=m start=1M size=10G\n"
         L"part volume=r start=11G size=5G\n"
         L"disk number=2 type=dynamic capacity=40G drivestate=7\n"
         L"part volume=m start=1M size=10G\n"
         L"part volume=r start=11G size=5G\n"
         L"disk number=3 type=dynamic capacity=40G\n"
         L"part volume=r start=1M size=5G\n");
    const std::wstring before = Fingerprint();
    CRecordingEal missing, healthyHalf;
    Drive(missing, 2);
    ASSERT_EQ(eStateMissing, missing.GetDriveState());
    // A missing disk that still holds parts is not erased, and the set stays exactly as loaded.
    EXPECT_EQ(0, missing.EraseDiskFromDatabase());
    ASSERT_EQ(1u, missing.errors.size());
    EXPECT_EQ(CEal::eNotEmpty, missing.errors[0].second);
    EXPECT_EQ(before, Fingerprint());
    EXPECT_EQ(3, CEal::GetDriveCount());

    Space(healthyHalf, 1, eVolumePart, 0);
    ASSERT_EQ(L'V', healthyHalf.GetDriveLetter());
    // Removing the readable half would leave only the copy on the missing disk, so it is refused
    // as not healthy.
    EXPECT_EQ(0, healthyHalf.RemoveMirrorFromVolume());
    ASSERT_EQ(1u, healthyHalf.errors.size());
    EXPECT_EQ(CEal::eNotHealthy, healthyHalf.errors[0].second);
    EXPECT_EQ(before, Fingerprint());
    // Nor is the mirror split: one half has no copy to give.
    EXPECT_EQ(0, healthyHalf.BreakMirroredVolume());
    EXPECT_EQ(CEal::eNotHealthy, healthyHalf.errors.back().second);
    EXPECT_EQ(before, Fingerprint());

    CRecordingEal lostHalf;
    Space(lostHalf, 2, eVolumePart, 0);
    ASSERT_EQ(healthyHalf.GetPolyVolumeUnique(), lostHalf.GetPolyVolumeUnique());
    // Removing through the missing half drops that half and leaves V as a 10 GiB one-part volume
    // on disk 1, with its letter.
    ASSERT_EQ(1, lostHalf.RemoveMirrorFromVolume());
    EXPECT_TRUE(healthyHalf.CheckValidity());
    EXPECT_EQ(eVolumePart, healthyHalf.GetDVolumeType());
    EXPECT_EQ(L'V', healthyHalf.GetDriveLetter());
    EXPECT_EQ(10 * GiB, healthyHalf.GetVolumeSize());
    EXPECT_EQ(eStateHealthy, healthyHalf.GetState());
    EXPECT_EQ(2, CountOf(1, eVolumePart)); // the volume and the RAID-5 member beside it
    EXPECT_EQ(1, CountOf(2, eVolumePart)); // the RAID-5 member on the missing disk

    // The RAID-5 volume still has a part there: the disk stays, the volume keeps both good members.
    EXPECT_EQ(0, missing.EraseDiskFromDatabase());
    EXPECT_EQ(CEal::eNotEmpty, missing.errors.back().second);
    EXPECT_EQ(1, CountOf(3, eVolumePart));
    CRecordingEal raid;
    Space(raid, 2, eVolumePart, 0);
    ASSERT_EQ(eRaid5Volume, raid.GetDVolumeType());
    // Deleting the RAID-5 volume through its part on the missing disk removes the last part there,
    // so the erase below succeeds and two disks remain.
    ASSERT_EQ(1, raid.DeleteVolume());
    ASSERT_EQ(1, missing.EraseDiskFromDatabase());
    EXPECT_EQ(2, CEal::GetDriveCount());
    EXPECT_EQ(L'V', healthyHalf.GetDriveLetter());
}

TEST_F(EngineTest, WipingADiskLeavesItRaw)
{
    Load(kRoomy);
    CRecordingEal gpt;
    // Disk 8 is the GPT disk that holds the FAT32 partition G.
    gpt.ResetPointer(8, eGptDrive);
    ASSERT_EQ(1, gpt.ScourDisk(eWipeRandom));
    ASSERT_FALSE(gpt.calls.empty());
    // The single random pass must end with this callback text.
    EXPECT_EQ(L"Wipe pass 0/1 last", gpt.calls.back());
    // The second recorded wipe value must equal the disk's capacity.
    EXPECT_EQ(gpt.lastWipe[1], gpt.GetMediaCapacity());
    // The test expects position 2 in the drive list to be disk 8, the third disk kRoomy lists.
    // That disk is now raw, with no partitions and one unallocated region.
    EXPECT_EQ(eRawDrive, CEal::GetDriveTypeW(2, 0));
    EXPECT_EQ(0, CountOf(8, eBasicPrimary));
    EXPECT_EQ(1, CountOf(8, eBasicUnallocated));
    std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
    // G is freed along with its partition.
    EXPECT_NE(free.end(), std::find(free.begin(), free.end(), L'G'));
    // A volume that lies on the wiped disk alone goes with it (volumes that reach other disks
    // lose their parts here only: WholeDiskReachTest.cpp).
    CRecordingEal dynamic;
    dynamic.ResetPointer(1, eDynamicDrive);
    // Disk 1 holds only S, which lies on that disk alone, so S is gone after the wipe. The test
    // expects disk 1 at list position 3.
    ASSERT_EQ(1, dynamic.ScourDisk(eWipeZeroes));
    EXPECT_EQ(0, CountOf(1, eVolumePart));
    EXPECT_EQ(eRawDrive, CEal::GetDriveTypeW(3, 0));
}

// Every operation on an object bound to nothing, with null pointers where pointers go, fails
// with exactly one report and changes nothing.
TEST_F(EngineTest, OperationsOnNothingFailCleanly)
{
    typedef std::function<int(CEal&)> FOp;
    // Each entry calls one operation with null where a pointer goes, or with drive numbers that do
    // not exist.
    static const FOp kOps[] = {
        [](CEal& e) { return e.CreatePartition(0, GiB, eBasicPrimary, 0, nullptr); },
        [](CEal& e) { return e.CreateSimpleVolume(GiB, 0, nullptr); },
        [](CEal& e) { return e.DeletePartition(); }, [](CEal& e) { return e.DeleteVolume(); },
        [](CEal& e) { return e.ResizePartition(GiB, GiB); },
        [](CEal& e) { return e.Format(nullptr, nullptr, 0, 1, 0, 1); },
        [](CEal& e) { return e.CheckDisk(); }, [](CEal& e) { return e.Defrag(); },
        [](CEal& e) { return e.ScourDisk(eWipeZeroes); }, [](CEal& e) { return e.ScourPartition(eWipeZeroes, 0); },
        [](CEal& e) { return e.ScourRegion(eWipeZeroes); }, [](CEal& e) { return e.EjectMedia(); },
        [](CEal& e) { return e.RefreshVolume(); }, [](CEal& e) { return e.SetVolumeLabelW(nullptr); },
        [](CEal& e) { return e.AssignDriveLetter(L'X'); }, [](CEal& e) { return e.AddDrivePaths(nullptr); },
        [](CEal& e) { return e.RemDrivePaths(nullptr); }, [](CEal& e) { return e.SetPartitionActive(1); },
        [](CEal& e) { return e.SwitchLogicalPrimary(); }, [](CEal& e) { return e.ToBasic(); },
        [](CEal& e) { return e.ToDynamic(); }, [](CEal& e) { return e.ToMbr(); }, [](CEal& e) { return e.ToGpt(); },
        [](CEal& e) { return e.InitAsBasicGpt(); }, [](CEal& e) { return e.InitAsDynamicGpt(); },
        [](CEal& e) { return e.ImportDynamicDisk(); }, [](CEal& e) { return e.EraseDiskFromDatabase(); },
        [](CEal& e) { return e.ReconnectDisk(); }, [](CEal& e) { return e.RestartVolume(); },
        [](CEal& e) { return e.BreakMirroredVolume(); }, [](CEal& e) { return e.RemoveMirrorFromVolume(); },
        [](CEal& e) { return e.CreateSpannedVolume({}, GiB, 0, nullptr); },
        [](CEal& e) { return e.CreateRaid5Volume({{99, eDynamicDrive, GiB}, {98, eDynamicDrive, GiB}, {97, eDynamicDrive, GiB}}, 2 * GiB, 0, nullptr); },
        [](CEal& e) { return e.AddMirrorToVolume(1, 12345, nullptr); },
        [](CEal& e) { return e.GrowVolume({}, 0); },
    };
    Load(kRoomy);
    const std::wstring before = Fingerprint();
    int row = 0;
    for (const FOp& op : kOps) {
        CRecordingEal unbound, vanished;
        // Disk 4 has two primaries, so index 7 reaches nothing.
        vanished.ResetPointer(4, eBasicDrive, 7, eBasicPrimary, 0);
        // row streams the entry's position, because the lambdas have no names.
        EXPECT_EQ(0, op(unbound)) << row;
        EXPECT_EQ(1u, unbound.errors.size()) << row;
        EXPECT_EQ(0, op(vanished)) << row;
        EXPECT_EQ(1u, vanished.errors.size()) << row;
        // An operation on nothing is refused before any callback text is sent.
        EXPECT_TRUE(unbound.calls.empty()) << row;
        ++row;
    }
    // All the calls together must leave the set unchanged.
    EXPECT_EQ(before, Fingerprint());
    // Queries on nothing answer nothing.
    CEal nothing;
    _SVolumeData data;
    // Both outputs start at 1, so a sum of zero shows that the call overwrote them.
    __int64 first = 1, second = 1;
    EXPECT_EQ(nullptr, nothing.GetDeviceName());
    EXPECT_EQ(nullptr, nothing.GetSMART());
    EXPECT_EQ(0, nothing.GetRegionSize());
    // Nothing bound gives position -1 but size 0.
    EXPECT_EQ(-1, nothing.GetRegionPosition());
    EXPECT_EQ(0, nothing.GetVolumeContingents(&first, &second));
    EXPECT_EQ(0, first + second);
    EXPECT_EQ(0, nothing.FillNtfsInfos(&data));
    EXPECT_TRUE(nothing.GetDrivePaths().empty());
    // Comparing an unbound object with itself gives 0.
    EXPECT_EQ(0, nothing.Compare(&nothing));
}

TEST_F(EngineTest, ALogicalDriveCannotBeMovedOverTheLogicalDriveBeforeIt)
{
    // Two logical drives with free room between and after them: the second may move back into
    // the gap, never onto the first.
    Load(L"disk number=4 type=basic capacity=100G\n"
         L"extended start=40G size=30G\n"
         L"logical start=40961M size=5G fs=NTFS label=One letter=E used=1G\n"
         L"logical start=50G size=5G fs=NTFS label=Two letter=F used=1G\n");
    // Taken once, before the loop. Each row reloads the same text, so a refused row must match
    // this fingerprint.
    const std::wstring before = Fingerprint();
    struct SRow {
        const char* name;
        __int64 move;
        __int64 delta;
        long code;   // 0: accepted
    } rows[] = {
        {"into the gap before it", -3 * GiB, 0, 0},
        {"back onto the first drive", -8 * GiB, 0, CEal::eOverlap},
        {"grown backwards over the first drive", -8 * GiB, 8 * GiB, CEal::eOverlap},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Reloaded for each row, so that the accepted move in the first row does not shift the
        // later rows.
        Load(L"disk number=4 type=basic capacity=100G\n"
             L"extended start=40G size=30G\n"
             L"logical start=40961M size=5G fs=NTFS label=One letter=E used=1G\n"
             L"logical start=50G size=5G fs=NTFS label=Two letter=F used=1G\n");
        CRecordingEal eal;
        // Logical index 1 is Two, at 50 GiB. One ends at 40961 MiB + 5 GiB = 45 GiB + 1 MiB.
        Space(eal, 4, eLogical, 1);
        EXPECT_STREQ(L"Two", eal.GetVolumeLabel());
        // -3 GiB moves Two to 47 GiB, inside the gap. -8 GiB would start it at 42 GiB, on top of
        // One, with or without the 8 GiB growth.
        const int result = eal.ResizePartition(row.move, row.delta);
        if (row.code == 0) {
            EXPECT_NE(0, result);
            EXPECT_TRUE(eal.errors.empty());
            // 50 GiB - 3 GiB.
            EXPECT_EQ(47LL * GiB, eal.GetRegionStart());
        } else {
            EXPECT_EQ(0, result);
            ASSERT_EQ(1u, eal.errors.size());
            EXPECT_EQ(row.code, eal.errors[0].second);
            EXPECT_EQ(before, Fingerprint());
        }
    }
}

// A whole-disk wipe stopped by its callback ends cancelled with the disk as a finished wipe
// leaves it, whatever kind of disk it is: its table went with the first step. It is idle and
// healthy again, without the layout text of the running wipe.
TEST_F(EngineTest, AStoppedDiskWipeLeavesTheDiskAsAFinishedOne)
{
    // One disk of each kind from kRoomy.
    const int drives[] = {6, 8, 1};   // basic, GPT, dynamic
    for (int drive : drives) {
        SCOPED_TRACE(drive);
        // Loaded twice per disk: first a wipe runs to the end to record the finished state, then a
        // fresh load is wiped and stopped.
        Load(kRoomy);
        CRecordingEal finishing;
        ASSERT_EQ(1, Drive(finishing, drive).ScourDisk(eWipeZeroes));
        const std::wstring finished = Fingerprint();
        Load(kRoomy);
        CRecordingEal eal;
        // With stopAtProgress set to 1, the recorder stops the wipe from its callback, and the
        // wipe then fails with eCancelled.
        eal.stopAtProgress = 1;
        EXPECT_EQ(0, Drive(eal, drive).ScourDisk(eWipeZeroes));
        ASSERT_EQ(1u, eal.errors.size());
        EXPECT_EQ(CEal::eCancelled, eal.errors[0].second);
        // The cancelled wipe must leave exactly the state that the finished wipe left.
        EXPECT_EQ(finished, Fingerprint());
        CEal after;
        after.ResetPointer(drive, eUnknown);
        EXPECT_EQ(eStateHealthy, after.GetState());
        // No layout text remains once the wipe has stopped.
        EXPECT_EQ(nullptr, after.GetDriveLayout());
    }
}

namespace {

// Disk 1 starts the computer from its active partition, disk 2 from its EFI system partition;
// disk 3 is a USB disk, disk 4 an SD card and disk 5 an empty USB disk.
const wchar_t kStartingDisks[] = L"disk number=1 type=basic capacity=100G\n"
                                 L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" active=1\n"
                                 L"partition start=101M size=50G fs=NTFS letter=C\n"
                                 L"disk number=2 type=gpt capacity=100G\n"
                                 L"partition start=1M size=100M fs=FAT32 label=EFI efi=1\n"
                                 L"partition start=117M size=50G fs=NTFS letter=D\n"
                                 L"disk number=3 type=basic capacity=5T bus=7\n"
                                 L"partition start=1M size=1T fs=NTFS letter=E\n"
                                 L"disk number=4 type=basic capacity=32G bus=13\n"
                                 L"disk number=5 type=raw capacity=64G bus=7\n";

} // namespace

// The conversion to dynamic leaves the partition the computer starts from marked: the disk
// still starts. Disks that may be gone at the next start are never made dynamic.
TEST_F(EngineTest, ToDynamicKeepsTheStartingPartitionAndRefusesUsbAndCardDisks)
{
    Load(kStartingDisks);
    struct SRow {
        const char* name;
        int drive;
        int (CEal::*convert)();
        long code; // 0: converted
        // Counted over volume parts, so a disk that stays basic counts 0.
        int activeParts; // parts marked active afterwards
    } rows[] = {
        {"active partition of an MBR disk", 1, &CEal::ToDynamic, 0, 1},
        {"EFI system partition of a GPT disk", 2, &CEal::ToDynamic, 0, 1},
        {"USB disk", 3, &CEal::ToDynamic, CEal::eNotSupported, 0},
        {"SD card", 4, &CEal::ToDynamic, CEal::eNotSupported, 0},
        {"empty USB disk as dynamic GPT", 5, &CEal::InitAsDynamicGpt, CEal::eNotSupported, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CRecordingEal drive;
        ASSERT_TRUE(drive.ResetPointer(row.drive, eUnknown));
        // A pointer-to-member call, so one row type covers both ToDynamic and InitAsDynamicGpt.
        const int result = (drive.*row.convert)();
        if (row.code == 0) {
            ASSERT_EQ(1, result);
            EXPECT_TRUE(drive.errors.empty());
        } else {
            EXPECT_EQ(0, result);
            // The whole report list must be the single entry {0, code}.
            EXPECT_EQ((std::vector<std::pair<int, long>>{{0, row.code}}), drive.errors);
        }
        int active = 0;
        // On refused disks CountOf gives 0, so the loop body does not run.
        for (int i = 0; i < CountOf(row.drive, eVolumePart); ++i) {
            CEal part;
            ASSERT_TRUE(part.ResetPointer(row.drive, eUnknown, i, eVolumePart, 0));
            // Adds 1 for each part still marked active: the former active partition on disk 1, and
            // the EFI system partition on disk 2.
            active += part.IsMarkedAsActivePartition();
        }
        EXPECT_EQ(row.activeParts, active);
    }
}
