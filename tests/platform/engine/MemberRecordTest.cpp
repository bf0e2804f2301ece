// What the disk database knows of each member's data, whatever its disk's state: current,
// missed writes, never completed or unknown. The removal of a mirror's only current copy, the
// volume a copy left alone makes, copies on foreign disks and copies never completed follow it.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <functional>
#include <ostream>
#include <thread>

using namespace hvdv;

namespace {

// One member as a test expects it: its disk, state and record.
struct SRecord {
    int drive;
    EVolumeMemberState state;
    EVolumeMemberRecord record;
    bool operator==(const SRecord& o) const { return drive == o.drive && state == o.state && record == o.record; }
};

void PrintTo(const SRecord& r, std::ostream* os)
{
    *os << "{disk " << r.drive << " state " << (int)r.state << " record " << (int)r.record << "}";
}

std::vector<SRecord> RecordsOf(wchar_t letter)
{
    CEal part;
    std::vector<SVolumeMember> members;
    if (BindVolume(part, letter))
        part.GetVolumeMembers(&members);
    std::vector<SRecord> out;
    for (const SVolumeMember& m : members)
        out.push_back({m.driveNumber, m.state, m.record});
    return out;
}

// Docs (O): mirrored over disks 1 and 2.
const wchar_t kDocs[] = L"volume id=o type=mirrored fs=NTFS label=Docs letter=O used=6G\n"
                        L"disk number=1 type=dynamic capacity=100G\npart volume=o start=1M size=10G\n"
                        L"disk number=2 type=dynamic capacity=100G\npart volume=o start=1M size=10G\n";

// Shares (S): RAID-5 over disks 1 to 3.
const wchar_t kShares[] = L"volume id=s type=raid5 fs=NTFS label=Shares letter=S used=20G\n"
                          L"disk number=1 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                          L"disk number=2 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n"
                          L"disk number=3 type=dynamic capacity=500G\npart volume=s start=1M size=100G\n";

// Photos (P): simple with data on disk 1; disk 2 is empty, for its mirror.
const wchar_t kPhotos[] = L"volume id=p type=simple fs=NTFS label=Photos letter=P used=12G\n"
                          L"disk number=1 type=dynamic capacity=100G\npart volume=p start=1M size=20G\n"
                          L"disk number=2 type=dynamic capacity=100G\n";

// Mirror (M): its second half on a disk brought from another machine, not imported.
const wchar_t kForeignHalf[] = L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                               L"disk number=1 type=dynamic capacity=100G\npart volume=m start=1M size=10G\n"
                               L"disk number=5 type=dynamic capacity=100G drivestate=6\n"
                               L"part volume=m start=1M size=10G\n";

// ... and the local half's disk missing when the set is read: nothing was written without the
// foreign half.
const wchar_t kForeignHalfLocalAway[] = L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                                        L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
                                        L"part volume=m start=1M size=10G\n"
                                        L"disk number=5 type=dynamic capacity=100G drivestate=6\n"
                                        L"part volume=m start=1M size=10G\n";

void ChangeDrive(int drive, EDeviceState state, EDeviceState driveState)
{
    NEalControl::QueueDriveState(drive, state, driveState);
    ASSERT_EQ(1, CEal::Rescan(0));
}

void GoMissing(int drive) { ChangeDrive(drive, eStateHealthy, eStateMissing); }

void WipeDisk(int drive)
{
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(drive, eUnknown));
    ASSERT_EQ(1, disk.ScourDisk(eWipeZeroes));
}

DWORD UniqueOf(wchar_t letter)
{
    CEal part;
    return BindVolume(part, letter) ? part.GetPolyVolumeUnique() : 0;
}

// Mirrors Photos onto disk 2 and runs `change` while the copy is held at its fourth step.
void MirrorPhotosAndMeanwhile(const std::function<void()>& change)
{
    HeldStep latch(L"Resynchronise", 3);
    CRecordingEal add;
    ASSERT_EQ(1, add.AddMirrorToVolume(2, UniqueOf(L'P'), nullptr));
    ASSERT_TRUE(latch.WaitHeld());
    change();
    latch.Release();
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
}

// Holds the copy onto a new half at its step 3, and a wipe at its step 1 (its first step
// written), both until released.
struct SWipeOfTheSource {
    HANDLE copyHeld = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE wipeWritten = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SWipeOfTheSource() { NEalControl::SetStepHook(&Hook, this); }
    ~SWipeOfTheSource()
    {
        ::SetEvent(release);
        NEalControl::SetStepHook(nullptr, nullptr);
        ::CloseHandle(copyHeld);
        ::CloseHandle(wipeWritten);
        ::CloseHandle(release);
    }
    static int Hook(void* context, const wchar_t* operation, int step, int)
    {
        auto* self = static_cast<SWipeOfTheSource*>(context);
        const std::wstring name = operation;
        if ((name == L"Resynchronise" && step == 3) || (name == L"ScourDisk" && step == 1)) {
            ::SetEvent(name == L"ScourDisk" ? self->wipeWritten : self->copyHeld);
            ::WaitForSingleObject(self->release, 10000);
        }
        return 1;
    }
};

int FailResyncStep(void*, const wchar_t* operation, int step, int)
{
    return std::wstring(operation) == L"Resynchronise" && step == 2 ? 0 : 1;
}

} // namespace

// The record of a copy is told while its disk is away: once a second member left, the one that
// missed writes is still told from the current one; changes one rescan finds count in the order
// they happened. A copy never brought to its end is told apart from one that missed writes.
TEST_F(EngineTest, EveryMemberTellsItsRecordWhateverItsDisksState)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        std::function<void()> change;
        wchar_t letter;
        std::vector<SRecord> members;
    } rows[] = {
        {"mirror: disk 1 missing, then disk 2",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
         },
         L'O',
         {{1, eMemberMissing, eRecordMissedWrites}, {2, eMemberMissing, eRecordCurrent}}},
        {"mirror: disk 1 then disk 2 found missing by one rescan",
         kDocs,
         [] {
             NEalControl::QueueDriveState(1, eStateHealthy, eStateMissing);
             NEalControl::QueueDriveState(2, eStateHealthy, eStateMissing);
             ASSERT_EQ(1, CEal::Rescan(0));
         },
         L'O',
         {{1, eMemberMissing, eRecordMissedWrites}, {2, eMemberMissing, eRecordCurrent}}},
        {"mirror: ... and disk 1 connected again, not reconnected",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
             ConnectAgain(1);
         },
         L'O',
         {{1, eMemberOffline, eRecordMissedWrites}, {2, eMemberMissing, eRecordCurrent}}},
        {"RAID-5: disk 1 missing, then disk 2",
         kShares,
         [] {
             GoMissing(1);
             GoMissing(2);
         },
         L'S',
         {{1, eMemberMissing, eRecordMissedWrites},
          {2, eMemberMissing, eRecordCurrent},
          {3, eMemberHealthy, eRecordCurrent}}},
        {"new half: the source's disk left during the copy",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { GoMissing(1); }); },
         L'P',
         {{1, eMemberMissing, eRecordCurrent}, {2, eMemberOutOfDate, eRecordIncomplete}}},
        {"new half: the source's disk wiped during the copy",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { WipeDisk(1); }); },
         L'P',
         {{-1, eMemberGone, eRecordCurrent}, {2, eMemberOutOfDate, eRecordIncomplete}}},
        {"returned copy: a step of its copy failed",
         kDocs,
         [] {
             ChangeDrive(2, eStateOffline, eStateHealthy);
             NEalControl::SetStepHook(&FailResyncStep, nullptr);
             CRecordingEal disk;
             ASSERT_TRUE(disk.ResetPointer(2, eUnknown));
             ASSERT_EQ(1, disk.ReconnectDisk());
             ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
             NEalControl::SetStepHook(nullptr, nullptr);
         },
         L'O',
         {{1, eMemberHealthy, eRecordCurrent}, {2, eMemberOutOfDate, eRecordIncomplete}}},
        {"a half on a foreign disk",
         kForeignHalf,
         [] {},
         L'M',
         {{1, eMemberHealthy, eRecordCurrent}, {5, eMemberForeign, eRecordMissedWrites}}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        row.change();
        EXPECT_EQ(row.members, RecordsOf(row.letter));
    }
}

// From a wipe's first written step the copy it reads from is gone: the copy onto the new half
// stops at once, never completed, and no answer tells it resynchronising meanwhile.
TEST_F(EngineTest, ACopyWhoseSourceAWipeTookIsNoLongerResynchronising)
{
    Load(kPhotos);
    SWipeOfTheSource order;
    CRecordingEal add;
    ASSERT_EQ(1, add.AddMirrorToVolume(2, UniqueOf(L'P'), nullptr));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(order.copyHeld, 10000));
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(1, eUnknown));
    int wiped = -1;
    std::thread wipe([&] { wiped = disk.ScourDisk(eWipeZeroes); });
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(order.wipeWritten, 10000));
    const std::vector<SRecord> taken = {{-1, eMemberGone, eRecordCurrent}, {2, eMemberOutOfDate, eRecordIncomplete}};
    EXPECT_EQ(taken, RecordsOf(L'P'));
    ::SetEvent(order.release);
    wipe.join();
    EXPECT_EQ(1, wiped);
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    EXPECT_EQ(taken, RecordsOf(L'P'));
}

// Removing the only current copy beside a copy that is not current is no plain removal: the
// engine refuses it unless the call says it is the choice to keep the older copy. With it, the
// volume stays simple on the other half: with its older data when that half only missed writes,
// with no file system when it never completed. A copy that is not current goes as any lost half.
TEST_F(EngineTest, RemovingTheOnlyCurrentCopyIsTheChoiceToKeepTheOlderOne)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        std::function<void()> change;
        wchar_t letter;
        int removed; // the disk of the half removed
        bool keepOlderCopy;
        long code;
        const wchar_t* fileSystem; // of the volume left: null, none anyone can read
        const wchar_t* label;
        std::vector<SRecord> left;
    } rows[] = {
        {"both halves missing: the current copy",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
         },
         L'O',
         2,
         false,
         CEal::eNotHealthy,
         nullptr,
         nullptr,
         {}},
        {"both halves missing: the current copy, keeping the older",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
         },
         L'O',
         2,
         true,
         0,
         nullptr,
         L"Docs",
         {{1, eMemberMissing, eRecordCurrent}}},
        {"both halves missing: the copy that missed writes",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
         },
         L'O',
         1,
         false,
         0,
         nullptr,
         L"Docs",
         {{2, eMemberMissing, eRecordCurrent}}},
        {"the older copy connected again: the current copy",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
             ConnectAgain(1);
         },
         L'O',
         2,
         false,
         CEal::eNotHealthy,
         nullptr,
         nullptr,
         {}},
        {"the older copy reconnected: the current copy, keeping the older",
         kDocs,
         [] {
             GoMissing(1);
             GoMissing(2);
             ConnectAgain(1);
             CRecordingEal disk;
             ASSERT_TRUE(disk.ResetPointer(1, eUnknown));
             ASSERT_EQ(1, disk.ReconnectDisk());
         },
         L'O',
         2,
         true,
         0,
         L"NTFS",
         L"Docs",
         {{1, eMemberHealthy, eRecordCurrent}}},
        {"new half, the source's disk left: the source",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { GoMissing(1); }); },
         L'P',
         1,
         false,
         CEal::eNotHealthy,
         nullptr,
         nullptr,
         {}},
        {"new half, the source's disk left: the source, keeping the new half",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { GoMissing(1); }); },
         L'P',
         1,
         true,
         0,
         nullptr,
         L"",
         {{2, eMemberHealthy, eRecordCurrent}}},
        {"new half, the source's disk left: the new half",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { GoMissing(1); }); },
         L'P',
         2,
         false,
         0,
         nullptr,
         L"Photos",
         {{1, eMemberMissing, eRecordCurrent}}},
        {"new half, the source's disk wiped: the gone source, from the new half",
         kPhotos,
         [] { MirrorPhotosAndMeanwhile([] { WipeDisk(1); }); },
         L'P',
         2,
         false,
         0,
         nullptr,
         L"",
         {{2, eMemberHealthy, eRecordCurrent}}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        row.change();
        CRecordingEal half;
        ASSERT_EQ(1, half.ResetPointer(row.removed, eUnknown, 0, eVolumePart, 0));
        const std::vector<SRecord> before = RecordsOf(row.letter);
        const bool keep = row.keepOlderCopy;
        ExpectOutcome(
            half, [keep](CRecordingEal& e) { return e.RemoveMirrorFromVolume(keep); }, row.code);
        if (row.code) {
            EXPECT_EQ(before, RecordsOf(row.letter));
            continue;
        }
        EXPECT_EQ(row.left, RecordsOf(row.letter));
        CEal volume;
        ASSERT_TRUE(BindVolume(volume, row.letter));
        EXPECT_EQ(0, volume.IsPolyVolume());
        const wchar_t* fs = volume.GetFileSystemType();
        if (row.fileSystem)
            EXPECT_STREQ(row.fileSystem, fs);
        else
            EXPECT_EQ(nullptr, fs);
        const wchar_t* label = volume.GetVolumeLabel();
        EXPECT_STREQ(row.label, label ? label : L"");
    }
}

// A copy never completed is no source: a volume left on it alone holds no file system, and once
// its copy is restarted and has ended it is current.
TEST_F(EngineTest, ACopyNeverCompletedBecomesCurrentOnlyWhenItsCopyEnds)
{
    Load(kPhotos);
    MirrorPhotosAndMeanwhile([] { GoMissing(1); });
    const std::vector<SRecord> stopped
        = {{1, eMemberMissing, eRecordCurrent}, {2, eMemberOutOfDate, eRecordIncomplete}};
    EXPECT_EQ(stopped, RecordsOf(L'P'));
    CEal volume;
    ASSERT_TRUE(BindVolume(volume, L'P'));
    EXPECT_EQ(nullptr, volume.GetFileSystemType());
    EXPECT_EQ(eStateFailed, volume.GetState());

    ConnectAgain(1);
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(1, eUnknown));
    ASSERT_EQ(1, disk.ReconnectDisk());
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<SRecord> whole = {{1, eMemberHealthy, eRecordCurrent}, {2, eMemberHealthy, eRecordCurrent}};
    EXPECT_EQ(whole, RecordsOf(L'P'));
    EXPECT_STREQ(L"NTFS", volume.GetFileSystemType());
    EXPECT_EQ(eStateHealthy, volume.GetState());
}

// A member on a foreign disk is away, as a missing one is: the volume is failed, the local half
// is neither removed nor split, and nothing is copied onto the foreign disk. Imported, the copy
// comes in out of date (the volume was written without it) and is brought up to date when asked.
TEST_F(EngineTest, AHalfOnAForeignDiskIsAwayUntilItsDiskIsImported)
{
    Load(kForeignHalf);
    CRecordingEal local;
    ASSERT_TRUE(BindVolume(local, L'M'));
    EXPECT_EQ(eStateFailed, local.GetState());
    const std::vector<std::pair<const char*, std::function<int(CRecordingEal&)>>> refused = {
        {"remove the local half", [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }},
        {"remove the local half, keeping the older", [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(true); }},
        {"break", [](CRecordingEal& e) { return e.BreakMirroredVolume(); }},
        {"reactivate", [](CRecordingEal& e) { return e.RestartVolume(); }},
    };
    for (const auto& operation : refused) {
        SCOPED_TRACE(operation.first);
        CRecordingEal half;
        ASSERT_TRUE(BindVolume(half, L'M'));
        ExpectOutcome(half, operation.second, CEal::eNotHealthy);
    }
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<SRecord> away = {{1, eMemberHealthy, eRecordCurrent}, {5, eMemberForeign, eRecordMissedWrites}};
    EXPECT_EQ(away, RecordsOf(L'M'));

    CRecordingEal foreign;
    ASSERT_TRUE(foreign.ResetPointer(5, eUnknown));
    ASSERT_EQ(1, foreign.ImportDynamicDisk());
    const std::vector<SRecord> imported
        = {{1, eMemberHealthy, eRecordCurrent}, {5, eMemberOutOfDate, eRecordMissedWrites}};
    EXPECT_EQ(imported, RecordsOf(L'M'));
    EXPECT_EQ(eStateFailed, local.GetState());
    CRecordingEal restart;
    ASSERT_TRUE(BindVolume(restart, L'M'));
    ExpectOutcome(
        restart, [](CRecordingEal& e) { return e.RestartVolume(); }, 0);
    ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    const std::vector<SRecord> whole = {{1, eMemberHealthy, eRecordCurrent}, {5, eMemberHealthy, eRecordCurrent}};
    EXPECT_EQ(whole, RecordsOf(L'M'));
    EXPECT_EQ(eStateHealthy, local.GetState());
}

// Imported, a copy comes in as the database knows it: out of date when its volume was written
// without it, current when it was not; a wipe of the local half meanwhile left it no copy to be.
TEST_F(EngineTest, AnImportedCopyComesInAsTheDatabaseKnowsIt)
{
    struct SRow {
        const char* name;
        const wchar_t* set;
        std::function<void()> meanwhile; // before the import
        std::vector<SRecord> imported;
        const wchar_t* fileSystem; // read from the imported half; null: none anyone can read
    } rows[] = {
        {"written without it",
         kForeignHalf,
         [] {},
         {{1, eMemberHealthy, eRecordCurrent}, {5, eMemberOutOfDate, eRecordMissedWrites}},
         L"NTFS"},
        {"not written without it",
         kForeignHalfLocalAway,
         [] {},
         {{1, eMemberMissing, eRecordMissedWrites}, {5, eMemberHealthy, eRecordCurrent}},
         L"NTFS"},
        {"its local half wiped meanwhile",
         kForeignHalf,
         [] { WipeDisk(1); },
         {{-1, eMemberGone, eRecordCurrent}, {5, eMemberOutOfDate, eRecordMissedWrites}},
         nullptr},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.set);
        row.meanwhile();
        CRecordingEal foreign;
        ASSERT_TRUE(foreign.ResetPointer(5, eUnknown));
        ASSERT_EQ(1, foreign.ImportDynamicDisk());
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(row.imported, RecordsOf(L'M'));
        CEal half;
        ASSERT_TRUE(half.ResetPointer(5, eUnknown, 0, eVolumePart, 0));
        const wchar_t* fs = half.GetFileSystemType();
        if (row.fileSystem)
            EXPECT_STREQ(row.fileSystem, fs);
        else
            EXPECT_EQ(nullptr, fs);
    }
}

// A file system counts the sectors it was made with: a mirror or an extension of it onto a disk
// of larger sectors is refused (108). Volumes made new over such disks are not concerned.
TEST_F(EngineTest, NoFileSystemReachesOntoLargerSectors)
{
    const wchar_t set[] = L"volume id=v type=simple fs=NTFS label=Data letter=V used=1G\n"
                          L"volume id=u type=simple letter=U\n"
                          L"volume id=w type=simple fs=NTFS label=Wide letter=W used=1G\n"
                          L"disk number=1 type=dynamic capacity=100G\n"
                          L"part volume=v start=1M size=10G\npart volume=u start=20G size=10G\n"
                          L"disk number=2 type=dynamic capacity=100G geometry=3263,255,63,4096\n"
                          L"part volume=w start=1M size=10G\n"
                          L"disk number=3 type=dynamic capacity=100G\n";
    struct SRow {
        const char* name;
        wchar_t letter;
        std::function<int(CRecordingEal&)> operation;
        long code;
    } rows[] = {
        {"mirror onto 4096-byte sectors", L'V',
         [](CRecordingEal& e) { return e.AddMirrorToVolume(2, UniqueOf(L'V'), nullptr); }, CEal::eNotSupported},
        {"extend onto 4096-byte sectors", L'V',
         [](CRecordingEal& e) {
             return e.GrowVolume({{2, eDynamicDrive, GiB}}, GiB);
         },
         CEal::eNotSupported},
        {"extend, part of it onto 4096-byte sectors", L'V',
         [](CRecordingEal& e) {
             return e.GrowVolume({{3, eDynamicDrive, GiB}, {2, eDynamicDrive, GiB}}, 2 * GiB);
         },
         CEal::eNotSupported},
        {"mirror onto sectors of its own size", L'V',
         [](CRecordingEal& e) { return e.AddMirrorToVolume(3, UniqueOf(L'V'), nullptr); }, 0},
        {"extend onto sectors of its own size", L'V',
         [](CRecordingEal& e) {
             return e.GrowVolume({{3, eDynamicDrive, GiB}}, GiB);
         },
         0},
        {"mirror from 4096-byte onto 512-byte sectors", L'W',
         [](CRecordingEal& e) { return e.AddMirrorToVolume(3, UniqueOf(L'W'), nullptr); }, 0},
        {"mirror without a file system onto 4096-byte sectors", L'U',
         [](CRecordingEal& e) { return e.AddMirrorToVolume(2, UniqueOf(L'U'), nullptr); }, 0},
        {"a new spanned volume over both sector sizes", L'V',
         [](CRecordingEal& e) {
             return e.CreateSpannedVolume({{2, eDynamicDrive, GiB}, {3, eDynamicDrive, GiB}}, 2 * GiB, 0, nullptr);
         },
         0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(set);
        CRecordingEal volume;
        ASSERT_TRUE(BindVolume(volume, row.letter));
        ExpectOutcome(volume, row.operation, row.code);
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    }
}
