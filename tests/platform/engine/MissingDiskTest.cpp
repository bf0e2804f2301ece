// A disk the database lists but that is not there, and volumes whose data cannot be read: the
// disk reads missing, a volume of one member reads its member's state, and nothing that lives
// in a file system no one can read (its kind, its free bytes, its details) is told.
#include "EngineFixture.h"

using namespace hvdv;

namespace {

// Disk 1 is missing, disk 2 offline in the database, disk 3 failed, disk 4 offline itself.
// Each holds a simple volume; Span (P) reaches from disk 0 onto the missing disk 1, Mirror (M)
// has its second half there; Home (H) is a simple volume on the healthy disk 0.
const wchar_t kSet[] = L"volume id=h type=simple fs=NTFS label=Home letter=H used=1G\n"
                       L"volume id=a type=simple fs=NTFS label=Away letter=A used=1G\n"
                       L"volume id=o type=simple fs=NTFS label=Off letter=O used=1G\n"
                       L"volume id=f type=simple fs=FAT32 label=Fail letter=F used=1G\n"
                       L"volume id=d type=simple fs=NTFS label=Down letter=D used=1G\n"
                       L"volume id=p type=spanned fs=NTFS label=Span letter=P used=1G\n"
                       L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=1G\n"
                       L"disk number=0 type=dynamic capacity=100G\n"
                       L"part volume=h start=1M size=10G\npart volume=p start=11G size=10G\n"
                       L"part volume=m start=21G size=10G\n"
                       L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
                       L"part volume=a start=1M size=10G\npart volume=p start=11G size=10G\n"
                       L"part volume=m start=21G size=10G\n"
                       L"disk number=2 type=dynamic capacity=100G drivestate=4\npart volume=o start=1M size=10G\n"
                       L"disk number=3 type=dynamic capacity=100G state=3\npart volume=f start=1M size=10G\n"
                       L"disk number=4 type=dynamic capacity=100G state=4\npart volume=d start=1M size=10G\n"
                       L"disk number=5 type=dynamic capacity=100G drivestate=7\n";

} // namespace

TEST_F(EngineTest, AMissingDiskReadsMissingNotOnline)
{
    Load(kSet);
    struct SRow {
        const char* name;
        int disk;
        EDeviceState state;
    } rows[] = {
        {"healthy", 0, eStateHealthy},
        {"missing with volumes", 1, eStateMissing},
        {"offline in the database: its own state", 2, eStateHealthy},
        {"failed", 3, eStateFailed},
        {"offline", 4, eStateOffline},
        {"missing and empty", 5, eStateMissing},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEal disk;
        ASSERT_TRUE(disk.ResetPointer(row.disk, eUnknown));
        EXPECT_EQ(row.state, disk.GetState());
    }
}

TEST_F(EngineTest, AVolumeOfOneMemberReadsItsMembersState)
{
    Load(kSet);
    struct SRow {
        const char* name;
        wchar_t letter;
        EVolumeMemberState member;
        EDeviceState state;
    } rows[] = {
        {"on a healthy disk", L'H', eMemberHealthy, eStateHealthy},
        {"on a missing disk", L'A', eMemberMissing, eStateFailed},
        {"on a disk offline in the database", L'O', eMemberOffline, eStateFailed},
        {"on a failed disk", L'F', eMemberFailed, eStateFailed},
        {"on an offline disk: the disk's state", L'D', eMemberOffline, eStateOffline},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEal part;
        ASSERT_TRUE(BindVolume(part, row.letter));
        std::vector<SVolumeMember> members;
        ASSERT_TRUE(part.GetVolumeMembers(&members));
        ASSERT_EQ(1u, members.size());
        EXPECT_EQ(row.member, members[0].state);
        EXPECT_EQ(row.state, part.GetState());
    }
}

TEST_F(EngineTest, AFileSystemNoOneCanReadTellsNothing)
{
    Load(kSet);
    struct SRow {
        const char* name;
        int disk; // the part asked
        int index; // its index among the disk's volume parts
        bool readable; // its file system's kind, free bytes and details are known
    } rows[] = {
        {"simple volume on a healthy disk", 0, 0, true},
        {"spanned volume, from its part on the healthy disk", 0, 1, false},
        {"spanned volume, from its part on the missing disk", 1, 1, false},
        {"mirror with a missing half, from the readable half", 0, 2, true},
        {"mirror with a missing half, from the missing half", 1, 2, true},
        {"simple volume on the missing disk", 1, 0, false},
        {"simple volume on a disk offline in the database", 2, 0, false},
        {"simple volume (FAT32) on a failed disk", 3, 0, false},
        {"simple volume on an offline disk", 4, 0, false},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEal part;
        ASSERT_TRUE(part.ResetPointer(row.disk, eUnknown, row.index, eVolumePart, 0));
        _SVolumeData data{};
        const wchar_t* fs = part.GetFileSystemType();
        if (row.readable) {
            ASSERT_NE(nullptr, fs);
            EXPECT_STREQ(L"NTFS", fs);
            EXPECT_GT(part.GetSizeFree(), 0);
            EXPECT_EQ(1, part.FillNtfsInfos(&data));
        } else {
            EXPECT_EQ(nullptr, fs) << (fs ? "reads as a file system" : "");
            EXPECT_EQ(0, part.GetSizeFree());
            EXPECT_EQ(0, part.FillNtfsInfos(&data));
            EXPECT_EQ(0, part.FillFatInfos(&data));
        }
    }
}

// A volume of one member comes back only with its disk, as a volume of several does: its
// Reactivate is refused as not healthy, not as a wrong call, while the disk does not serve it.
TEST_F(EngineTest, AVolumeOfOneMemberIsNotRestartedWithoutItsDisk)
{
    Load(kSet);
    struct SRow {
        const char* name;
        wchar_t letter;
        long code;
    } rows[] = {
        {"on a missing disk", L'A', CEal::eNotHealthy},
        {"on a disk offline in the database", L'O', CEal::eNotHealthy},
        {"on a failed disk", L'F', CEal::eNotHealthy},
        {"on an offline disk", L'D', CEal::eNotHealthy},
        {"on a healthy disk: nothing to restart", L'H', CEal::eInvalidArgument},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CRecordingEal part;
        ASSERT_TRUE(BindVolume(part, row.letter));
        ExpectOutcome(
            part, [](CRecordingEal& e) { return e.RestartVolume(); }, row.code);
    }
}
