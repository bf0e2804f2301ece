// A volume's members as the disk database holds them: how many, in the volume's order, each on
// its disk or gone, and the state of each; GetState of every part follows that record.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <functional>
#include <thread>
#include <ostream>

using namespace hvdv;

namespace {

// One member as a test expects it.
struct SMember {
    int drive;
    EVolumeMemberState state;
    __int64 start, size;
    int percent;
    bool operator==(const SMember& o) const
    {
        return drive == o.drive && state == o.state && start == o.start && size == o.size && percent == o.percent;
    }
};

void PrintTo(const SMember& m, std::ostream* os)
{
    *os << "{disk " << m.drive << " state " << (int)m.state << " at " << m.start << "+" << m.size << " " << m.percent
        << "%}";
}

std::vector<SMember> MembersOf(CEal& part)
{
    std::vector<SVolumeMember> members;
    part.GetVolumeMembers(&members);
    std::vector<SMember> out;
    for (const SVolumeMember& m : members)
        out.push_back({m.driveNumber, m.state, m.start, m.size, m.resyncPercent});
    return out;
}

SMember Healthy(int drive, __int64 start, __int64 size) { return {drive, eMemberHealthy, start, size, 0}; }
SMember Gone(__int64 size) { return {-1, eMemberGone, -1, size, 0}; }

// Shares (S): RAID-5 over three dynamic disks of 500 GB, 100 GB a member.
const wchar_t kShares[] = L"volume id=s type=raid5 fs=NTFS label=Shares letter=S used=20G\n"
                          L"disk number=1 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                          L"disk number=2 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                          L"disk number=3 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n";

// Mirror (M): halves on disks 1 and 2.
const wchar_t kMirror[] = L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                          L"disk number=1 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                          L"disk number=2 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n";

// Scratch (T): spanned over three disks, filled from disk 1 to disk 3.
const wchar_t kScratch[] = L"volume id=t type=spanned fs=NTFS label=Scratch letter=T used=10G\n"
                           L"disk number=1 type=dynamic capacity=100G\npart volume=t start=1M size=20G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=t start=2G size=30G\n"
                           L"disk number=3 type=dynamic capacity=100G\npart volume=t start=3G size=40G\n";

void WipeDisk(int drive)
{
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(drive, eUnknown));
    ASSERT_EQ(1, disk.ScourDisk(eWipeZeroes));
}

void ChangeDrive(int drive, EDeviceState state, EDeviceState driveState)
{
    NEalControl::QueueDriveState(drive, state, driveState);
    ASSERT_EQ(1, CEal::Rescan(0));
}

// Brings a disk back as a user does: a missing one is connected again first (ConnectAgain).
void Reconnect(int drive)
{
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(drive, eUnknown));
    if (disk.GetDriveState() == eStateMissing)
        ConnectAgain(drive);
    ASSERT_EQ(1, disk.ReconnectDisk());
}

} // namespace

TEST_F(EngineTest, AVolumeAnswersItsMembersAsTheDatabaseHoldsThem)
{
    const __int64 k1M = MiB;
    struct SRow {
        const char* name;
        const wchar_t* set;
        std::function<void()> change;
        wchar_t letter;
        std::vector<SMember> members;
        EDeviceState state; // of every part still on a disk
    } rows[] = {
        {"RAID-5, whole",
         kShares,
         [] {},
         L'S',
         {Healthy(1, k1M, 100 * GiB), Healthy(2, k1M, 100 * GiB), Healthy(3, k1M, 100 * GiB)},
         eStateHealthy},
        {"RAID-5, disk 3 wiped",
         kShares,
         [] { WipeDisk(3); },
         L'S',
         {Healthy(1, k1M, 100 * GiB), Healthy(2, k1M, 100 * GiB), Gone(100 * GiB)},
         eStateFailed},
        {"RAID-5, disks 3 then 2 wiped",
         kShares,
         [] {
             WipeDisk(3);
             WipeDisk(2);
         },
         L'S',
         {Healthy(1, k1M, 100 * GiB), Gone(100 * GiB), Gone(100 * GiB)},
         eStateFailed},
        {"RAID-5, disk 2 wiped: its member keeps its place",
         kShares,
         [] { WipeDisk(2); },
         L'S',
         {Healthy(1, k1M, 100 * GiB), Gone(100 * GiB), Healthy(3, k1M, 100 * GiB)},
         eStateFailed},
        {"mirror, a half on a missing disk",
         kMirror,
         [] { ChangeDrive(2, eStateHealthy, eStateMissing); },
         L'M',
         {Healthy(1, k1M, 10 * GiB), {2, eMemberMissing, k1M, 10 * GiB, 0}},
         eStateFailed},
        {"mirror, a half on an offline disk",
         kMirror,
         [] { ChangeDrive(2, eStateOffline, eStateHealthy); },
         L'M',
         {Healthy(1, k1M, 10 * GiB), {2, eMemberOffline, k1M, 10 * GiB, 0}},
         eStateFailed},
        {"mirror, a half on a failed disk",
         kMirror,
         [] { ChangeDrive(1, eStateFailed, eStateHealthy); },
         L'M',
         {{1, eMemberFailed, k1M, 10 * GiB, 0}, Healthy(2, k1M, 10 * GiB)},
         eStateFailed},
        {"mirror, a half left with its disk",
         kMirror,
         [] {
             NEalControl::QueueDiskRemoval(1);
             ASSERT_EQ(1, CEal::Rescan(0));
         },
         L'M',
         {Gone(10 * GiB), Healthy(2, k1M, 10 * GiB)},
         eStateFailed},
        {"mirror, the readable half wiped while the other was missing",
         kMirror,
         [] {
             ChangeDrive(2, eStateHealthy, eStateMissing);
             WipeDisk(1);
         },
         L'M',
         {Gone(10 * GiB), {2, eMemberMissing, k1M, 10 * GiB, 0}},
         eStateFailed},
        {"... and the missing disk reconnected: it missed the writes the wiped copy took",
         kMirror,
         [] {
             ChangeDrive(2, eStateHealthy, eStateMissing);
             WipeDisk(1);
             Reconnect(2);
         },
         L'M',
         {Gone(10 * GiB), {2, eMemberOutOfDate, k1M, 10 * GiB, 0}},
         eStateFailed},
        {"spanned, its middle extent wiped",
         kScratch,
         [] { WipeDisk(2); },
         L'T',
         {Healthy(1, k1M, 20 * GiB), Gone(30 * GiB), Healthy(3, 3 * GiB, 40 * GiB)},
         eStateFailed},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        row.change();
        // Every part still on a disk answers the same members and the same state.
        int parts = 0;
        for (int drive : DisksOf(row.letter))
            for (int index = 0; CEal::CheckValidity(drive, eUnknown, index, eVolumePart); ++index) {
                CEal part;
                part.ResetPointer(drive, eUnknown, index, eVolumePart, 0);
                if (part.GetDriveLetter() != row.letter)
                    continue;
                ++parts;
                EXPECT_EQ(row.members, MembersOf(part)) << "disk " << drive;
                EXPECT_EQ(row.state, part.GetState()) << "disk " << drive;
            }
        int present = 0;
        for (const SMember& m : row.members)
            present += m.drive >= 0 ? 1 : 0;
        EXPECT_EQ(present, parts);
    }
}

// The first member still on a disk speaks for the volume (its list row), whichever member went.
TEST_F(EngineTest, TheFirstMemberLeftSpeaksForTheVolume)
{
    struct SRow {
        const char* name;
        int wiped;
        int first; // the disk whose part is the volume's first
    } rows[] = {
        {"nothing wiped", 0, 1},
        {"first extent wiped", 1, 2},
        {"middle extent wiped", 2, 1},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kScratch);
        if (row.wiped)
            WipeDisk(row.wiped);
        int firsts = 0;
        for (int drive : DisksOf(L'T')) {
            CEal part;
            ASSERT_TRUE(part.ResetPointer(drive, eUnknown, 0, eVolumePart, 0));
            if (part.IsPolyVolumeFirst()) {
                ++firsts;
                EXPECT_EQ(row.first, drive);
            }
        }
        EXPECT_EQ(1, firsts);
    }
}

TEST_F(EngineTest, OnlyAVolumePartHasMembers)
{
    Load(L"volume id=v type=simple fs=NTFS letter=V used=1G\n"
         L"disk number=0 type=basic capacity=100G\npartition start=1M size=10G fs=NTFS letter=D\n"
         L"disk number=1 type=dynamic capacity=100G\npart volume=v start=1M size=10G\n");
    std::vector<SVolumeMember> members(1);
    CEal partition, drive, region, simple;
    ASSERT_TRUE(partition.ResetPointer(0, eUnknown, 0, eBasicPrimary, 0));
    EXPECT_EQ(0, partition.GetVolumeMembers(&members));
    EXPECT_TRUE(members.empty());
    ASSERT_TRUE(drive.ResetPointer(1, eUnknown));
    EXPECT_EQ(0, drive.GetVolumeMembers(&members));
    ASSERT_TRUE(region.ResetPointer(1, eUnknown, 0, eDynamicUnallocated, 0));
    EXPECT_EQ(0, region.GetVolumeMembers(&members));
    ASSERT_TRUE(simple.ResetPointer(1, eUnknown, 0, eVolumePart, 0));
    EXPECT_EQ(1, simple.GetVolumeMembers(&members));
    const std::vector<SMember> one = {Healthy(1, MiB, 10 * GiB)};
    EXPECT_EQ(one, MembersOf(simple));
}

namespace {

// Simple volumes V on disk 1 and W on disk 3 (disk 2 empty), beside Mirror (M) on disks 4 and 5.
const wchar_t kSimpleAndMirror[] = L"volume id=v type=simple fs=NTFS label=Simple letter=V used=1G\n"
                                   L"volume id=w type=simple fs=NTFS label=Other letter=W used=1G\n"
                                   L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=1G\n"
                                   L"disk number=1 type=dynamic capacity=100G\npart volume=v start=1M size=10G\n"
                                   L"disk number=2 type=dynamic capacity=100G\n"
                                   L"disk number=3 type=dynamic capacity=100G\npart volume=w start=1M size=10G\n"
                                   L"disk number=4 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                                   L"disk number=5 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n";

DWORD UniqueOf(wchar_t letter)
{
    CEal part;
    return BindVolume(part, letter) ? part.GetPolyVolumeUnique() : 0;
}

} // namespace

// A mirror is copied only from a healthy volume on an online disk; a volume with a member lost
// is not grown, resized, checked or defragmented; one whose data went with a member grows no
// more. The healthy rows show the same calls going through.
TEST_F(EngineTest, NothingIsBuiltOnAVolumeThatLostAMember)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        std::function<void()> change;
        wchar_t letter; // the volume whose first part the operation is bound to
        std::function<int(CRecordingEal&)> operation;
        long code;
    };
    const auto mirrorV = [](CRecordingEal& e) { return e.AddMirrorToVolume(2, UniqueOf(L'V'), nullptr); };
    const auto check = [](CRecordingEal& e) { return e.CheckDisk(); };
    const auto defrag = [](CRecordingEal& e) { return e.Defrag(); };
    const auto label = [](CRecordingEal& e) { return e.SetVolumeLabelW(L"Renamed"); };
    const auto growOnDisk1 = [](CRecordingEal& e) { return e.GrowVolume({{1, eDynamicDrive, GiB}}, GiB); };
    const auto growOnDisk3 = [](CRecordingEal& e) { return e.GrowVolume({{3, eDynamicDrive, GiB}}, GiB); };
    const SRow rows[] = {
        {"mirror of a healthy simple volume", kSimpleAndMirror, [] {}, L'V', mirrorV, 0},
        {"mirror of a simple volume on an offline disk", kSimpleAndMirror,
         [] { ChangeDrive(1, eStateOffline, eStateHealthy); }, L'V', mirrorV, CEal::eNotHealthy},
        {"mirror of a simple volume on a missing disk", kSimpleAndMirror,
         [] { ChangeDrive(1, eStateHealthy, eStateMissing); }, L'V', mirrorV, CEal::eNotHealthy},
        {"mirror of a simple volume on a failed disk", kSimpleAndMirror,
         [] { ChangeDrive(1, eStateFailed, eStateHealthy); }, L'V', mirrorV, CEal::eNotHealthy},
        {"check a simple volume on an offline disk", kSimpleAndMirror,
         [] { ChangeDrive(3, eStateOffline, eStateHealthy); }, L'W', check, CEal::eNotHealthy},
        {"check a healthy mirror", kSimpleAndMirror, [] {}, L'M', check, 0},
        {"check a mirror with a half missing", kSimpleAndMirror, [] { ChangeDrive(5, eStateHealthy, eStateMissing); },
         L'M', check, CEal::eNotHealthy},
        {"defragment a healthy mirror", kSimpleAndMirror, [] {}, L'M', defrag, 0},
        {"defragment a mirror with a half offline", kSimpleAndMirror,
         [] { ChangeDrive(4, eStateOffline, eStateHealthy); }, L'M', defrag, CEal::eNotHealthy},
        {"defragment a mirror with a half failed", kSimpleAndMirror,
         [] { ChangeDrive(4, eStateFailed, eStateHealthy); }, L'M', defrag, CEal::eNotHealthy},
        {"check a RAID-5 volume with a member wiped", kShares, [] { WipeDisk(3); }, L'S', check, CEal::eNotHealthy},
        {"grow a whole spanned volume", kScratch, [] {}, L'T', growOnDisk3, 0},
        {"grow a spanned volume with an extent offline", kScratch, [] { ChangeDrive(2, eStateOffline, eStateHealthy); },
         L'T', growOnDisk3, CEal::eNotHealthy},
        {"grow a spanned volume with an extent missing", kScratch, [] { ChangeDrive(2, eStateHealthy, eStateMissing); },
         L'T', growOnDisk1, CEal::eNotHealthy},
        {"grow a spanned volume whose data went with a wiped extent", kScratch, [] { WipeDisk(2); }, L'T', growOnDisk3,
         CEal::eNotHealthy},
        {"label a spanned volume whose data went with a wiped extent", kScratch, [] { WipeDisk(2); }, L'T', label,
         CEal::eNotHealthy},
        {"label a RAID-5 volume that keeps its data without a wiped member", kShares, [] { WipeDisk(3); }, L'S', label,
         0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        row.change();
        CRecordingEal part;
        ASSERT_TRUE(BindVolume(part, row.letter));
        ExpectOutcome(part, row.operation, row.code);
    }
}

// The room a volume says it can give up is what GrowVolume would take: none while a member is
// lost, since the volume is not resized then.
TEST_F(EngineTest, AVolumeThatLostAMemberHasNoRoomToGiveUp)
{
    struct SRow {
        const char* name;
        std::function<void()> change;
        bool room;
    } rows[] = {
        {"whole", [] {}, true},
        {"an extent offline", [] { ChangeDrive(2, eStateOffline, eStateHealthy); }, false},
        {"an extent missing", [] { ChangeDrive(1, eStateHealthy, eStateMissing); }, false},
        {"an extent wiped", [] { WipeDisk(2); }, false},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kScratch);
        row.change();
        CEal lastExtent;
        ASSERT_TRUE(lastExtent.ResetPointer(3, eUnknown, 0, eVolumePart, 0));
        EXPECT_EQ(row.room, lastExtent.GetVolumeShrinkRoom() > 0);
    }
}

// A half whose extent is gone has no part to call: Remove Mirror on the half left takes it, and
// the volume stays, simple and whole, on that half (also one out of date: it is all there is).
TEST_F(EngineTest, RemovingTheMirrorFromTheHalfLeftTakesTheGoneHalf)
{
    Load(kMirror);
    ChangeDrive(2, eStateHealthy, eStateMissing);
    WipeDisk(1);
    Reconnect(2);
    CRecordingEal left;
    ASSERT_TRUE(BindVolume(left, L'M'));
    ASSERT_EQ(eMirroredVolume, left.GetDVolumeType());
    ExpectOutcome(
        left, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }, 0);
    EXPECT_EQ(eVolumePart, left.GetDVolumeType());
    EXPECT_EQ(eStateHealthy, left.GetState());
    const std::vector<SMember> one = {Healthy(2, MiB, 10 * GiB)};
    EXPECT_EQ(one, MembersOf(left));
    EXPECT_EQ(L'M', left.GetDriveLetter());
}

namespace {

const wchar_t kMirrorHalfMissing[] = L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                                     L"disk number=1 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                                     L"disk number=2 type=dynamic capacity=100G drivestate=7\n"
                                     L"part volume=m start=1M size=10G\n";

const wchar_t kSharesMemberOffline[] = L"volume id=s type=raid5 fs=NTFS label=Shares letter=S used=20G\n"
                                       L"disk number=1 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                                       L"disk number=2 type=dynamic capacity=500G state=4\n"
                                       L"part volume=s start=1M size=100G\n"
                                       L"disk number=3 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n";

SMember Resync(int drive, __int64 size, int percent) { return {drive, eMemberResynchronising, MiB, size, percent}; }
SMember OutOfDate(int drive, __int64 size) { return {drive, eMemberOutOfDate, MiB, size, 0}; }

// The state every part of the volume with this letter shows.
std::vector<EDeviceState> PartStates(wchar_t letter)
{
    std::vector<EDeviceState> states;
    for (int drive : DisksOf(letter)) {
        CEal part;
        part.ResetPointer(drive, eUnknown, 0, eVolumePart, 0);
        states.push_back(part.GetState());
    }
    return states;
}

} // namespace

// A copy that comes back behind is brought up to date from the current copies in engine steps
// on a thread of its own; held at a step, it shows its progress and is no source: the mirror is
// neither split nor left without its current copy. Once it ends, the volume is healthy.
TEST_F(EngineTest, AReturningCopyResynchronisesBeforeItCounts)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        int returning;
        wchar_t letter;
        std::vector<SMember> held; // members while held at step 3
        std::vector<SMember> after;
    } rows[] = {
        {"mirror, the missing half reconnected",
         kMirrorHalfMissing,
         2,
         L'M',
         {Healthy(1, MiB, 10 * GiB), Resync(2, 10 * GiB, 30)},
         {Healthy(1, MiB, 10 * GiB), Healthy(2, MiB, 10 * GiB)}},
        {"RAID-5, the offline member reconnected",
         kSharesMemberOffline,
         2,
         L'S',
         {Healthy(1, MiB, 100 * GiB), Resync(2, 100 * GiB, 30), Healthy(3, MiB, 100 * GiB)},
         {Healthy(1, MiB, 100 * GiB), Healthy(2, MiB, 100 * GiB), Healthy(3, MiB, 100 * GiB)}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        HeldStep latch(L"Resynchronise", 3);
        Reconnect(row.returning);
        ASSERT_TRUE(latch.WaitHeld());
        CEal volume;
        ASSERT_TRUE(BindVolume(volume, row.letter));
        EXPECT_EQ(row.held, MembersOf(volume));
        const std::vector<EDeviceState> resynchronising(row.held.size(), eStateInitializing);
        EXPECT_EQ(resynchronising, PartStates(row.letter));
        latch.Release();
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(row.after, MembersOf(volume));
        const std::vector<EDeviceState> healthy(row.after.size(), eStateHealthy);
        EXPECT_EQ(healthy, PartStates(row.letter));
        const std::vector<int> steps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        EXPECT_EQ(steps, latch.Steps());
    }
}

TEST_F(EngineTest, TheCurrentCopyStaysWhileTheOtherResynchronises)
{
    struct SRow {
        const char* name;
        int disk; // the half the call is bound to
        std::function<int(CRecordingEal&)> operation;
        long held; // while the copy on disk 2 resynchronises
        long after; // once it has ended
    } rows[] = {
        {"break, from the current copy", 1, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }, CEal::eNotHealthy,
         0},
        {"break, from the returning copy", 2, [](CRecordingEal& e) { return e.BreakMirroredVolume(); },
         CEal::eNotHealthy, 0},
        {"remove the current copy", 1, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }, CEal::eNotHealthy,
         0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kMirrorHalfMissing);
        {
            HeldStep latch(L"Resynchronise", 3);
            Reconnect(2);
            ASSERT_TRUE(latch.WaitHeld());
            CRecordingEal half;
            ASSERT_TRUE(half.ResetPointer(row.disk, eUnknown, 0, eVolumePart, 0));
            ExpectOutcome(half, row.operation, row.held);
        }
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        CRecordingEal half;
        ASSERT_TRUE(half.ResetPointer(row.disk, eUnknown, 0, eVolumePart, 0));
        ExpectOutcome(half, row.operation, row.after);
    }
}

// The returning copy may go while it is brought up to date: the volume stays, simple, on the
// current copy, and the resynchronisation ends with it.
TEST_F(EngineTest, RemovingTheResynchronisingCopyEndsItsResynchronisation)
{
    Load(kMirrorHalfMissing);
    HeldStep latch(L"Resynchronise", 3);
    Reconnect(2);
    ASSERT_TRUE(latch.WaitHeld());
    CRecordingEal returning;
    ASSERT_TRUE(returning.ResetPointer(2, eUnknown, 0, eVolumePart, 0));
    ExpectOutcome(
        returning, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }, 0);
    latch.Release();
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<int> stopped = {0, 1, 2, 3};
    EXPECT_EQ(stopped, latch.Steps());
    CEal current;
    ASSERT_TRUE(BindVolume(current, L'M'));
    const std::vector<SMember> one = {Healthy(1, MiB, 10 * GiB)};
    EXPECT_EQ(one, MembersOf(current));
    EXPECT_EQ(eStateHealthy, current.GetState());
}

// A new mirror half holds none of the volume's data when it is added: it is brought up to date
// from the volume's copy in the steps of a returned copy, and until that ends it is no copy of
// its own. The mirror is not split and its source is not removed meanwhile; once it is current,
// both go through.
TEST_F(EngineTest, ANewMirrorHalfIsBroughtUpToDateBeforeItCounts)
{
    struct SRow {
        const char* name;
        int disk; // the half the call is bound to
        std::function<int(CRecordingEal&)> operation;
    } rows[] = {
        {"break, from the source", 1, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }},
        {"break, from the new half", 2, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }},
        {"remove the source", 1, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSimpleAndMirror);
        {
            HeldStep latch(L"Resynchronise", 3);
            CRecordingEal bridge;
            ExpectOutcome(
                bridge, [](CRecordingEal& e) { return e.AddMirrorToVolume(2, UniqueOf(L'V'), nullptr); }, 0);
            ASSERT_TRUE(latch.WaitHeld());
            CEal volume;
            ASSERT_TRUE(BindVolume(volume, L'V'));
            const std::vector<SMember> held = {Healthy(1, MiB, 10 * GiB), Resync(2, 10 * GiB, 30)};
            EXPECT_EQ(held, MembersOf(volume));
            const std::vector<EDeviceState> resynchronising = {eStateInitializing, eStateInitializing};
            EXPECT_EQ(resynchronising, PartStates(L'V'));
            CRecordingEal half;
            ASSERT_TRUE(half.ResetPointer(row.disk, eUnknown, 0, eVolumePart, 0));
            ExpectOutcome(half, row.operation, CEal::eNotHealthy);
        }
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        CEal volume;
        ASSERT_TRUE(BindVolume(volume, L'V'));
        const std::vector<SMember> whole = {Healthy(1, MiB, 10 * GiB), Healthy(2, MiB, 10 * GiB)};
        EXPECT_EQ(whole, MembersOf(volume));
        EXPECT_EQ(eStateHealthy, volume.GetState());
        CRecordingEal half;
        ASSERT_TRUE(half.ResetPointer(row.disk, eUnknown, 0, eVolumePart, 0));
        ExpectOutcome(half, row.operation, 0);
    }
}

// While the new half is brought up to date the volume's data are on its source alone: removing
// the new half ends its resynchronisation and leaves the volume simple on the source; a wipe of
// the source's disk takes the data, and the new half is left out of date.
TEST_F(EngineTest, ANewMirrorHalfGivesNoDataUntilItIsCurrent)
{
    struct SRow {
        const char* name;
        std::function<void()> change; // while the resynchronisation is held at step 3
        std::vector<SMember> members;
        const wchar_t* fileSystem; // of the volume left; null: none anyone can read
        std::vector<int> steps;
    } rows[] = {
        {"the new half removed",
         [] {
             CRecordingEal added;
             ASSERT_TRUE(added.ResetPointer(2, eUnknown, 0, eVolumePart, 0));
             ASSERT_EQ(1, added.RemoveMirrorFromVolume());
         },
         {Healthy(1, MiB, 10 * GiB)},
         L"NTFS",
         {0, 1, 2, 3}},
        {"the source's disk wiped",
         [] { WipeDisk(1); },
         {Gone(10 * GiB), OutOfDate(2, 10 * GiB)},
         nullptr,
         {0, 1, 2, 3}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSimpleAndMirror);
        HeldStep latch(L"Resynchronise", 3);
        CRecordingEal bridge;
        ASSERT_EQ(1, bridge.AddMirrorToVolume(2, UniqueOf(L'V'), nullptr));
        ASSERT_TRUE(latch.WaitHeld());
        row.change();
        latch.Release();
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(row.steps, latch.Steps());
        CEal left;
        ASSERT_TRUE(BindVolume(left, L'V'));
        EXPECT_EQ(row.members, MembersOf(left));
        const wchar_t* fs = left.GetFileSystemType();
        if (row.fileSystem)
            EXPECT_STREQ(row.fileSystem, fs);
        else
            EXPECT_EQ(nullptr, fs);
    }
}

namespace {

int FailResyncStep(void*, const wchar_t* operation, int step, int)
{
    return std::wstring(operation) == L"Resynchronise" && step == 2 ? 0 : 1;
}

} // namespace

// A device error stops the resynchronisation: the returning copy stays out of date, the volume
// failed, and the mirror keeps its one current copy. Restarting the volume brings the copy up to
// date anew.
TEST_F(EngineTest, AResynchronisationThatFailsLeavesTheCopyOutOfDateUntilTheVolumeIsRestarted)
{
    Load(kMirrorHalfMissing);
    NEalControl::SetStepHook(&FailResyncStep, nullptr);
    Reconnect(2);
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    CEal volume;
    ASSERT_TRUE(BindVolume(volume, L'M'));
    const std::vector<SMember> members = {Healthy(1, MiB, 10 * GiB), OutOfDate(2, 10 * GiB)};
    EXPECT_EQ(members, MembersOf(volume));
    EXPECT_EQ(eStateFailed, volume.GetState());

    NEalControl::SetStepHook(nullptr, nullptr);
    CRecordingEal restart;
    ASSERT_TRUE(BindVolume(restart, L'M'));
    ExpectOutcome(
        restart, [](CRecordingEal& e) { return e.RestartVolume(); }, 0);
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<SMember> whole = {Healthy(1, MiB, 10 * GiB), Healthy(2, MiB, 10 * GiB)};
    EXPECT_EQ(whole, MembersOf(volume));
    EXPECT_EQ(eStateHealthy, volume.GetState());
}

// The copy that left first missed the writes the other took while it was away: coming back
// while the current copy is still away it waits, out of date, and the volume's data are not
// readable; once the current copy returns, the older one is brought up to date from it, never
// the other way.
TEST_F(EngineTest, TheCopyThatLeftFirstNeverRebuildsTheNewerOne)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        wchar_t letter;
        int steady; // a member disk that stays
        std::vector<SMember> waiting; // after the disk that left first returned
        std::vector<SMember> rebuilding; // after the other returned, held at step 3
    } rows[] = {
        {"mirror",
         kMirror,
         L'M',
         0,
         {OutOfDate(1, 10 * GiB), {2, eMemberMissing, MiB, 10 * GiB, 0}},
         {Resync(1, 10 * GiB, 30), Healthy(2, MiB, 10 * GiB)}},
        {"RAID-5",
         kShares,
         L'S',
         3,
         {OutOfDate(1, 100 * GiB), {2, eMemberMissing, MiB, 100 * GiB, 0}, Healthy(3, MiB, 100 * GiB)},
         {Resync(1, 100 * GiB, 30), Healthy(2, MiB, 100 * GiB), Healthy(3, MiB, 100 * GiB)}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        ChangeDrive(1, eStateHealthy, eStateMissing);
        ChangeDrive(2, eStateHealthy, eStateMissing);
        HeldStep latch(L"Resynchronise", 3);
        Reconnect(1);
        CRecordingEal first;
        ASSERT_TRUE(first.ResetPointer(1, eUnknown, 0, eVolumePart, 0));
        EXPECT_EQ(row.waiting, MembersOf(first));
        EXPECT_EQ(eStateFailed, first.GetState());
        EXPECT_FALSE(latch.Reached());
        // Its data are not called readable: nothing is written to the volume.
        ExpectOutcome(
            first, [](CRecordingEal& e) { return e.SetVolumeLabelW(L"Older"); }, CEal::eNotHealthy);

        Reconnect(2);
        ASSERT_TRUE(latch.WaitHeld());
        EXPECT_EQ(row.rebuilding, MembersOf(first));
        latch.Release();
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        for (const SMember& m : MembersOf(first))
            EXPECT_EQ(eMemberHealthy, m.state) << m.drive;
        EXPECT_EQ(eStateHealthy, first.GetState());
    }
}

namespace {

// Holds a resynchronisation at its step 3 until a wipe has written its first step, and the wipe
// at its step 1 (its first step written) until released.
struct SWipeDuringResync {
    HANDLE wipeWritten = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~SWipeDuringResync()
    {
        ::SetEvent(release);
        NEalControl::SetStepHook(nullptr, nullptr);
        ::CloseHandle(wipeWritten);
        ::CloseHandle(release);
    }
    static int Hook(void* context, const wchar_t* operation, int step, int)
    {
        auto* self = static_cast<SWipeDuringResync*>(context);
        if (std::wstring(operation) == L"Resynchronise" && step == 3)
            ::WaitForSingleObject(self->wipeWritten, 10000);
        if (std::wstring(operation) == L"ScourDisk" && step == 1) {
            ::SetEvent(self->wipeWritten);
            ::WaitForSingleObject(self->release, 10000);
        }
        return 1;
    }
};

// Mail (X): a mirror on disks 2 and 4, beside the RAID-5 volume Shares (S) of kShares and a
// fourth disk.
const wchar_t kFileServer[] = L"volume id=s type=raid5 fs=NTFS label=Shares letter=S used=20G\n"
                              L"volume id=x type=mirrored fs=NTFS label=Mail letter=X used=5G\n"
                              L"disk number=1 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                              L"disk number=2 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                              L"part volume=x start=200G size=10G\n"
                              L"disk number=3 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                              L"disk number=4 type=dynamic capacity=500G\npart volume=x start=1M size=10G\n";

} // namespace

// From the wipe's first written step the parts on the wiped disk are gone for the database: the
// volumes that reach other disks read as the wipe leaves them while it still runs, and a
// resynchronisation that reads from the wiped disk stops, its copy out of date; one that writes
// onto it ends.
TEST_F(EngineTest, AWipeUnderWayTakesItsMembersAtOnce)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        int reconnected; // 0: none
        int wiped;
        int shown; // the disk whose part is asked
        std::vector<SMember> members; // while the wipe runs, once no resynchronisation does
        EDeviceState state;
        std::vector<SMember> after; // after the wipe
    } rows[] = {
        {"the source of a resynchronisation wiped",
         kMirrorHalfMissing,
         2,
         1,
         2,
         {Gone(10 * GiB), OutOfDate(2, 10 * GiB)},
         eStateFailed,
         {Gone(10 * GiB), OutOfDate(2, 10 * GiB)}},
        {"the copy being resynchronised wiped",
         kMirrorHalfMissing,
         2,
         2,
         1,
         {Healthy(1, MiB, 10 * GiB), Gone(10 * GiB)},
         eStateFailed,
         {Healthy(1, MiB, 10 * GiB)}},
        {"a RAID-5 member and a mirror half wiped, RAID-5 asked",
         kFileServer,
         0,
         2,
         1,
         {Healthy(1, MiB, 100 * GiB), Gone(100 * GiB), Healthy(3, MiB, 100 * GiB)},
         eStateFailed,
         {Healthy(1, MiB, 100 * GiB), Gone(100 * GiB), Healthy(3, MiB, 100 * GiB)}},
        {"a RAID-5 member and a mirror half wiped, mirror asked",
         kFileServer,
         0,
         2,
         4,
         {Gone(10 * GiB), Healthy(4, MiB, 10 * GiB)},
         eStateFailed,
         {Healthy(4, MiB, 10 * GiB)}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        SWipeDuringResync order;
        NEalControl::SetStepHook(&SWipeDuringResync::Hook, &order);
        if (row.reconnected)
            Reconnect(row.reconnected);
        CRecordingEal disk;
        ASSERT_TRUE(disk.ResetPointer(row.wiped, eUnknown));
        int wiped = -1;
        std::thread wipe([&] { wiped = disk.ScourDisk(eWipeDoD3); });
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(order.wipeWritten, 10000));
        EXPECT_EQ(1, NEalControl::WaitForResyncs(10000));
        CEal part;
        EXPECT_TRUE(part.ResetPointer(row.shown, eUnknown, 0, eVolumePart, 0));
        EXPECT_EQ(row.members, MembersOf(part));
        EXPECT_EQ(row.state, part.GetState());
        ::SetEvent(order.release);
        wipe.join();
        EXPECT_EQ(1, wiped);
        EXPECT_EQ(row.after, MembersOf(part));
    }
}

// Reset ends the resynchronisations that run and leaves no member resynchronising without one:
// the copy is out of date, and restarting the volume brings it up to date.
TEST_F(EngineTest, ResetLeavesNoCopyResynchronising)
{
    Load(kMirrorHalfMissing);
    NEalControl::SetStepDelay(50);
    Reconnect(2);
    CEal volume;
    ASSERT_TRUE(BindVolume(volume, L'M'));
    ASSERT_EQ(eMemberResynchronising, MembersOf(volume).at(1).state);
    NEalControl::Reset();
    NEalControl::SetStepDelay(0);
    const std::vector<SMember> waiting = {Healthy(1, MiB, 10 * GiB), OutOfDate(2, 10 * GiB)};
    EXPECT_EQ(waiting, MembersOf(volume));
    EXPECT_EQ(eStateFailed, volume.GetState());
    CRecordingEal restart;
    ASSERT_TRUE(BindVolume(restart, L'M'));
    ExpectOutcome(
        restart, [](CRecordingEal& e) { return e.RestartVolume(); }, 0);
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<SMember> whole = {Healthy(1, MiB, 10 * GiB), Healthy(2, MiB, 10 * GiB)};
    EXPECT_EQ(whole, MembersOf(volume));
}

// A disk the database lists as missing is not there: Reconnect Disk is refused as not healthy
// and changes nothing (no member comes back, nothing is resynchronised, the volume stays
// failed). Connected again (an outside change a rescan finds), it reconnects.
TEST_F(EngineTest, AMissingDiskIsReconnectedOnlyOnceItIsConnectedAgain)
{
    const SMember missing = {3, eMemberMissing, MiB, 100 * GiB, 0};
    struct SRow {
        const char* name;
        const wchar_t* set;
        wchar_t letter;
        std::vector<SMember> refused; // the members after the refused Reconnect
    } rows[] = {
        {"RAID-5", kShares, L'S', {Healthy(1, MiB, 100 * GiB), Healthy(2, MiB, 100 * GiB), missing}},
        {"spanned",
         kScratch,
         L'T',
         {Healthy(1, MiB, 20 * GiB), Healthy(2, 2 * GiB, 30 * GiB), {3, eMemberMissing, 3 * GiB, 40 * GiB, 0}}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        ChangeDrive(3, eStateHealthy, eStateMissing);
        CRecordingEal disk;
        ASSERT_TRUE(disk.ResetPointer(3, eUnknown));
        EXPECT_EQ(0, disk.ReconnectDisk());
        ASSERT_EQ(1u, disk.errors.size());
        EXPECT_EQ(CEal::eNotHealthy, disk.errors[0].second);
        EXPECT_EQ(eStateMissing, disk.GetDriveState());
        EXPECT_EQ(1, NEalControl::WaitForResyncs(0));
        CEal volume;
        ASSERT_TRUE(BindVolume(volume, row.letter));
        EXPECT_EQ(row.refused, MembersOf(volume));
        EXPECT_EQ(std::vector<EDeviceState>(3, eStateFailed), PartStates(row.letter));

        ConnectAgain(3);
        disk.errors.clear();
        EXPECT_EQ(1, disk.ReconnectDisk());
        EXPECT_TRUE(disk.errors.empty());
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(std::vector<EDeviceState>(3, eStateHealthy), PartStates(row.letter));
    }
}

// A disk an administrator set offline takes no change, not even a deletion: deleting a volume
// with a part on it, or a partition on it, is refused as not healthy and changes nothing. A disk
// that is missing is not there: its volume may still be deleted from the database.
TEST_F(EngineTest, NothingOnAnOfflineDiskIsDeletedWhileAVolumeOnAMissingDiskMayBe)
{
    const wchar_t kSet[] = L"volume id=o type=simple fs=NTFS label=Old letter=O used=700G\n"
                           L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                           L"disk number=1 type=dynamic capacity=1T\npart volume=o start=1M size=800G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                           L"disk number=3 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                           L"disk number=4 type=basic capacity=100G\n"
                           L"partition start=1M size=10G fs=NTFS label=Basic letter=B\n";
    struct SRow {
        const char* name;
        int drive;
        EDeviceState state, driveState;
        int part; // the drive whose first part (volume or partition) is deleted
        EDeviceType kind;
        wchar_t letter;
        int deleted;
    } rows[] = {
        {"simple volume, its disk offline", 1, eStateOffline, eStateHealthy, 1, eVolumePart, L'O', 0},
        {"simple volume, its disk offline in the database", 1, eStateHealthy, eStateOffline, 1, eVolumePart, L'O', 0},
        {"mirror from its healthy half, the other half's disk offline", 3, eStateOffline, eStateHealthy, 2, eVolumePart,
         L'M', 0},
        {"partition on an offline basic disk", 4, eStateOffline, eStateHealthy, 4, eBasicPrimary, L'B', 0},
        {"simple volume, its disk missing", 1, eStateHealthy, eStateMissing, 1, eVolumePart, L'O', 1},
        {"simple volume, its disk offline and then missing", 1, eStateOffline, eStateMissing, 1, eVolumePart, L'O', 1},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        ChangeDrive(row.drive, row.state, row.driveState);
        CRecordingEal part;
        ASSERT_TRUE(part.ResetPointer(row.part, eUnknown, 0, row.kind, 0));
        const int done = row.kind == eVolumePart ? part.DeleteVolume() : part.DeletePartition();
        EXPECT_EQ(row.deleted, done);
        if (row.deleted) {
            EXPECT_TRUE(part.errors.empty());
        } else {
            ASSERT_EQ(1u, part.errors.size());
            EXPECT_EQ(CEal::eNotHealthy, part.errors[0].second);
        }
        if (row.kind == eVolumePart) {
            CEal left;
            EXPECT_EQ(!row.deleted, BindVolume(left, row.letter));
        } else {
            EXPECT_EQ(1 - row.deleted, CountOf(row.part, row.kind));
        }
    }
}
