// Every logical drive has its boot record before it, the first one's at the extended
// partition's start: a MiB on a disk laid out on MiB boundaries, one track (63 sectors) on a
// disk laid out on cylinders. The free space inside the extended partition leaves that room,
// and no logical drive is made, moved, grown or wiped over a record. A GPT disk's tail region
// is wiped up to its backup table only.
#include "DiskSetFixtures.h"
#include "EngineFixture.h"

using namespace hvdv;

namespace {

const __int64 kCylinder = 255 * 63 * 512;
const __int64 kTrack = 63 * 512;

// The layout of real-xp-cylinders.txt: the extended partition from cylinder 1305 to 6305, two
// logical drives of 2,500 cylinders, each 63 sectors into its slot.
const __int64 kXpExtendedStart = 1305 * kCylinder;
const __int64 kXpSlot = 2500 * kCylinder;
const __int64 kXpMusicStart = kXpExtendedStart + kXpSlot + kTrack;

// An extended partition from 100 MiB to 500 MiB on a disk laid out on MiB boundaries.
const wchar_t kOneDrive[] = L"disk number=1 type=basic capacity=1G\n"
                            L"extended start=100M size=400M\n"
                            L"logical start=101M size=99M fs=NTFS label=One letter=K\n";
const wchar_t kEmpty[] = L"disk number=1 type=basic capacity=1G\n"
                         L"extended start=100M size=400M\n";
const wchar_t kAtTheEnd[] = L"disk number=1 type=basic capacity=1G\n"
                            L"extended start=100M size=400M\n"
                            L"logical start=401M size=99M fs=NTFS label=Last letter=K\n";
const wchar_t kTwoDrives[] = L"disk number=1 type=basic capacity=1G\n"
                             L"extended start=100M size=400M\n"
                             L"logical start=101M size=99M fs=NTFS label=One letter=K\n"
                             L"logical start=301M size=100M fs=NTFS label=Two letter=L\n";

std::wstring XpDisk() { return testsupport::DiskSetFixtureText(L"real-xp-cylinders.txt"); }

struct SPlace {
    __int64 start, size;
    bool operator==(const SPlace& o) const { return start == o.start && size == o.size; }
};

inline void PrintTo(const SPlace& p, std::ostream* os) { *os << p.start << "+" << p.size; }

SPlace PlaceOf(int drive, EDeviceType kind, int index)
{
    CEal space;
    if (!space.ResetPointer(drive, eUnknown, index, kind, 0) || !space.CEal::CheckValidity())
        return {-1, -1};
    return {space.GetRegionStart(), space.GetRegionSize()};
}

class BootRecordRoomTest : public EngineTest {
protected:
    // The XP disk with its first logical drive (Data) shrunk by ten cylinders: free room
    // between it and Music.
    void LoadXpWithRoomAfterData()
    {
        const std::wstring text = XpDisk();
        ASSERT_FALSE(text.empty());
        Load(text.c_str());
        CRecordingEal data;
        ASSERT_TRUE(data.ResetPointer(0, eUnknown, 0, eLogical, 0));
        ASSERT_EQ(1, data.ResizePartition(0, -10 * kCylinder));
    }
};

} // namespace

TEST_F(BootRecordRoomTest, FreeSpaceLeavesTheRecordsAndANewLogicalDriveStartsAfterItsOwn)
{
    const __int64 dataEnd = kXpExtendedStart + kXpSlot - 10 * kCylinder;
    struct SRow {
        const char* name;
        const wchar_t* set; // null: the XP disk with room after Data
        int drive;
        SPlace free; // the one free space inside the extended partition
        SPlace made; // a logical drive of 50 MiB made at its start
    } rows[] = {
        {"after a drive that ends on a MiB boundary", kOneDrive, 1, {201 * MiB, 299 * MiB}, {201 * MiB, 50 * MiB}},
        {"an empty extended partition", kEmpty, 1, {101 * MiB, 399 * MiB}, {101 * MiB, 50 * MiB}},
        {"after EXCHANGE (F) on the built-in disk 1", L"", 1, {389224 * MiB, 71677 * MiB}, {389224 * MiB, 50 * MiB}},
        {"between two drives on cylinders",
         nullptr,
         0,
         {dataEnd + kTrack, 10 * kCylinder - kTrack},
         {(dataEnd + kTrack + MiB - 1) / MiB * MiB, 50 * MiB}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.set)
            LoadXpWithRoomAfterData();
        else
            Load(*row.set ? row.set : NEalControl::DefaultDiskSet().c_str());
        const std::vector<SRegion> expected = {{row.free.start, row.free.size}};
        EXPECT_EQ(expected, Regions(row.drive, eExtendedFree));
        CRecordingEal free;
        ASSERT_TRUE(free.ResetPointer(row.drive, eUnknown, 0, eExtendedFree, 0));
        int index = -1;
        ASSERT_EQ(1, free.CreatePartition(0, 50 * MiB, eLogical, 0, &index));
        EXPECT_EQ(row.made, PlaceOf(row.drive, eLogical, index));
        if (!row.set || *row.set)
            continue;
        // Filled, the built-in free space gives all of it to the drive, none of its record.
        Load(NEalControl::DefaultDiskSet().c_str());
        CRecordingEal all;
        ASSERT_TRUE(all.ResetPointer(row.drive, eUnknown, 0, eExtendedFree, 0));
        ASSERT_EQ(1, all.CreatePartition(0, row.free.size, eLogical, 0, &index));
        EXPECT_EQ(row.free, PlaceOf(row.drive, eLogical, index));
    }
}

TEST_F(BootRecordRoomTest, ALogicalDriveGrowsAndMovesNoFurtherThanTheRecordsAroundIt)
{
    const __int64 dataStart = kXpExtendedStart + kTrack;
    const __int64 dataSize = kXpSlot - kTrack - 10 * kCylinder;
    struct SRow {
        const char* name;
        const wchar_t* set; // null: the XP disk with room after Data
        int drive, index;
        __int64 move, change;
        long code; // 0: done
        SPlace after; // where the drive then lies
    } rows[] = {
        {"cylinders: grown to its largest, up to Music's record",
         nullptr,
         0,
         0,
         0,
         10 * kCylinder,
         0,
         {dataStart, dataSize + 10 * kCylinder}},
        {"cylinders: grown onto Music's record", nullptr, 0, 0, 0, 10 * kCylinder + kTrack, CEal::eNotEnoughSpace, {}},
        {"MiB: grown up to the next drive's record", kTwoDrives, 1, 0, 0, 100 * MiB, 0, {101 * MiB, 199 * MiB}},
        {"MiB: grown a sector into the next drive's record",
         kTwoDrives,
         1,
         0,
         0,
         100 * MiB + 512,
         CEal::eNotEnoughSpace,
         {}},
        {"moved to the extended partition's start: after the first record",
         kAtTheEnd,
         1,
         0,
         -301 * MiB,
         0,
         0,
         {101 * MiB, 99 * MiB}},
        {"moved back up to the record after the drive before it",
         kTwoDrives,
         1,
         1,
         -100 * MiB,
         0,
         0,
         {201 * MiB, 100 * MiB}},
        {"moved onto the end of the drive before it: after its record",
         kTwoDrives,
         1,
         1,
         -101 * MiB,
         0,
         0,
         {201 * MiB, 100 * MiB}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.set)
            LoadXpWithRoomAfterData();
        else
            Load(row.set);
        CRecordingEal drive;
        ASSERT_TRUE(drive.ResetPointer(row.drive, eUnknown, row.index, eLogical, 0));
        ExpectOutcome(
            drive, [&row](CRecordingEal& e) { return e.ResizePartition(row.move, row.change); }, row.code);
        if (!row.code)
            EXPECT_EQ(row.after, PlaceOf(row.drive, eLogical, row.index));
    }
}

TEST_F(BootRecordRoomTest, AWipeOfFreeRoomLeavesTheRecordsAndTheGptBackupTable)
{
    const __int64 kBuiltInGpt = 1000204886016LL;
    const __int64 backupEnd = 409717 * MiB + 300 * GiB;
    struct SRow {
        const char* name;
        const wchar_t* set; // empty: the built-in set
        int drive;
        EDeviceType kind;
        bool last; // the last region of the kind, else the first
        __int64 written;
    } rows[] = {
        {"the free space between two logical drives", kTwoDrives, 1, eExtendedFree, false, 99 * MiB},
        {"the tail region of the built-in GPT disk 0", L"", 0, eGptUnallocated, true, kBuiltInGpt - MiB - backupEnd},
        {"the tail region of an MBR disk, to its end", kTwoDrives, 1, eBasicUnallocated, true, GiB - 500 * MiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(*row.set ? row.set : NEalControl::DefaultDiskSet().c_str());
        const std::vector<SRegion> regions = Regions(row.drive, row.kind);
        ASSERT_FALSE(regions.empty());
        const int index = row.last ? (int)regions.size() - 1 : 0;
        CRecordingEal region;
        ASSERT_TRUE(region.ResetPointer(row.drive, eUnknown, index, row.kind, 0));
        ASSERT_EQ(1, region.ScourRegion(eWipeZeroes));
        EXPECT_EQ(row.written, region.lastWipe[1]);
        EXPECT_EQ(row.written, region.lastWipe[0]);
    }
}

TEST_F(BootRecordRoomTest, TheFirstLogicalDriveMadePrimaryLeavesTheNextDriveItsRecord)
{
    const wchar_t kBackToBack[] = L"disk number=1 type=basic capacity=1G\n"
                                  L"extended start=100M size=400M\n"
                                  L"logical start=101M size=99M fs=NTFS label=One letter=K\n"
                                  L"logical start=200M size=100M fs=NTFS label=Two letter=L\n";
    struct SRow {
        const char* name;
        const wchar_t* set;
        long code; // 0: switched
        __int64 extendedStart; // after the switch
    } rows[] = {
        {"the next drive starts where it ends", kBackToBack, CEal::eNotSupported, 0},
        {"free space between them", kTwoDrives, 0, 200 * MiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        CRecordingEal first;
        ASSERT_TRUE(first.ResetPointer(1, eUnknown, 0, eLogical, 0));
        ExpectOutcome(
            first, [](CRecordingEal& e) { return e.SwitchLogicalPrimary(); }, row.code);
        if (row.code)
            continue;
        EXPECT_EQ((SPlace{row.extendedStart, 300 * MiB}), PlaceOf(1, eExtended, 0));
        // The free space after the new primary leaves the next drive's record.
        const std::vector<SRegion> free = {{201 * MiB, 99 * MiB}, {402 * MiB, 98 * MiB}};
        EXPECT_EQ(free, Regions(1, eExtendedFree));
    }
}

namespace {

// A disk laid out on MiB boundaries: Sys (C), Data (D), then an extended partition whose first
// drive Media (E) starts a MiB into it (its record at 51200 MiB), then Docs (F). Data has a free
// sector before it, so it can become a logical drive: the extended partition then starts right
// before it, off a MiB boundary, and Media keeps its record where it lies.
const wchar_t kMediaDisk[] = L"disk number=1 type=basic capacity=100G\n"
                             L"partition start=1M size=30G fs=NTFS label=Sys letter=C used=10G\n"
                             L"partition start=30722M size=10G fs=NTFS label=Data letter=D used=2G\n"
                             L"extended start=51200M size=40G\n"
                             L"logical start=51201M size=20G fs=NTFS label=Media letter=E used=5G\n"
                             L"logical start=71682M size=20478M fs=NTFS label=Docs letter=F used=1G\n";
const __int64 kDataEnd = 40962 * MiB, kMediaRecord = 51200 * MiB;

// The XP disk of real-xp-cylinders.txt whose extended partition a later system grew to 70,000
// MiB and added Photos in, on MiB boundaries a MiB into its slot (its record at 59,999 MiB).
std::wstring XpWithPhotos()
{
    std::wstring text = XpDisk();
    const std::wstring ext = L"extended start=10733990400 size=41126400000";
    const size_t at = text.find(ext);
    if (at == std::wstring::npos)
        return L"";
    text.replace(at, ext.size(), L"extended start=10733990400 size=62666329600");
    return text + L"logical start=60000M size=9999M fs=NTFS label=Photos letter=J used=1G\n";
}
const __int64 kMusicEnd = kXpMusicStart + kXpSlot - kTrack, kPhotosRecord = 59999 * MiB;

} // namespace

TEST_F(BootRecordRoomTest, EachLogicalDriveKeepsTheRoomItsRecordHadWhateverTheOthersAre)
{
    struct SRow {
        const char* name;
        bool xp; // the XP disk with Photos, else the MiB disk with Data made a logical drive
        __int64 freeStart, record; // the free space before the drive whose record it leaves
    } rows[] = {
        {"Data made a logical drive before Media", false, kDataEnd + MiB, kMediaRecord},
        {"a MiB-laid drive after drives on cylinders", true, kMusicEnd + kTrack, kPhotosRecord},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int drive = row.xp ? 0 : 1;
        auto load = [&] {
            if (row.xp) {
                const std::wstring text = XpWithPhotos();
                ASSERT_FALSE(text.empty());
                Load(text.c_str());
                return;
            }
            Load(kMediaDisk);
            CRecordingEal data;
            ASSERT_TRUE(data.ResetPointer(1, eUnknown, 1, eBasicPrimary, 0));
            ASSERT_EQ(1, data.SwitchLogicalPrimary());
            ASSERT_EQ((SPlace{30722 * MiB - 512, 92160 * MiB - (30722 * MiB - 512)}), PlaceOf(1, eExtended, 0));
        };
        const SPlace free{row.freeStart, row.record - row.freeStart};

        // The free space ends at the record.
        load();
        EXPECT_EQ((std::vector<SRegion>{{free.start, free.size}}), Regions(drive, eExtendedFree));

        // A new logical drive as large as offered ends there.
        load();
        CRecordingEal space;
        ASSERT_TRUE(space.ResetPointer(drive, eUnknown, 0, eExtendedFree, 0));
        int index = -1;
        ASSERT_EQ(1, space.CreatePartition(0, free.size, eLogical, 0, &index));
        const SPlace made = PlaceOf(drive, eLogical, index);
        EXPECT_EQ(row.record, made.start + made.size);

        // A wipe of the free space writes up to the record.
        load();
        CRecordingEal wipe;
        ASSERT_TRUE(wipe.ResetPointer(drive, eUnknown, 0, eExtendedFree, 0));
        ASSERT_EQ(1, wipe.ScourRegion(eWipeZeroes));
        EXPECT_EQ(free.size, wipe.lastWipe[0]);

        // The drive before it (Data, Music) grows up to the record and no sector further.
        const __int64 before = row.xp ? kMusicEnd : kDataEnd;
        const int beforeIndex = row.xp ? 1 : 0;
        for (__int64 extra : {(__int64)512, (__int64)0}) {
            load();
            CRecordingEal grown;
            ASSERT_TRUE(grown.ResetPointer(drive, eUnknown, beforeIndex, eLogical, 0));
            ExpectOutcome(
                grown, [&](CRecordingEal& e) { return e.ResizePartition(0, row.record - before + extra); },
                extra ? CEal::eNotEnoughSpace : 0);
        }
        const SPlace grown = PlaceOf(drive, eLogical, beforeIndex);
        EXPECT_EQ(row.record, grown.start + grown.size);
    }
}

TEST_F(BootRecordRoomTest, AMovedDriveIsCheckedAtItsNewPlaceAndTheExtendedPartitionLeavesTheFirstRecord)
{
    // Three MiB from 100 MiB: A at 201 MiB, B at 301 MiB, free room before A.
    const wchar_t kBehind[] = L"disk number=1 type=basic capacity=1G\n"
                              L"extended start=100M size=400M\n"
                              L"logical start=201M size=50M fs=NTFS label=A letter=K\n"
                              L"logical start=301M size=100M fs=NTFS label=B letter=L\n";
    struct SRow {
        const char* name;
        const wchar_t* set;
        EDeviceType kind;
        int index;
        __int64 move, change;
        long code;
        SPlace after;
    } rows[] = {
        {"B moved past A to end on A's first sector", kBehind, eLogical, 1, -200 * MiB, 0, CEal::eNotEnoughSpace, {}},
        {"B moved past A, shrunk to end before A's record",
         kBehind,
         eLogical,
         1,
         -200 * MiB,
         -1 * MiB,
         0,
         {101 * MiB, 99 * MiB}},
        {"the extended partition moved onto its first drive's first sector",
         kOneDrive,
         eExtended,
         0,
         MiB,
         -MiB,
         CEal::eOverlap,
         {}},
        {"the extended partition shrunk at its end", kOneDrive, eExtended, 0, 0, -100 * MiB, 0, {100 * MiB, 300 * MiB}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        CRecordingEal entry;
        ASSERT_TRUE(entry.ResetPointer(1, eUnknown, row.index, row.kind, 0));
        ExpectOutcome(
            entry, [&row](CRecordingEal& e) { return e.ResizePartition(row.move, row.change); }, row.code);
        if (!row.code)
            EXPECT_EQ(row.after, PlaceOf(1, row.kind, row.kind == eLogical ? 0 : row.index));
    }
}
