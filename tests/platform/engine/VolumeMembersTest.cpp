// A volume's members as the disk database holds them: how many, in the volume's order, each on
// its disk or gone, and the state of each; GetState of every part follows that record.
#include "EngineFixture.h"

#include <functional>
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

void Reconnect(int drive)
{
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(drive, eUnknown));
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
        {"... and the missing disk reconnected: it is the only copy",
         kMirror,
         [] {
             ChangeDrive(2, eStateHealthy, eStateMissing);
             WipeDisk(1);
             Reconnect(2);
         },
         L'M',
         {Gone(10 * GiB), Healthy(2, k1M, 10 * GiB)},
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
