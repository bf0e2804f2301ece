// Mount folders live on their host, the volume whose letter begins the folder's path: a format or
// wipe of the volume mounted there keeps them; a delete, format or wipe of the host takes them, and
// a new letter of the host renames them.
#include "DiskSetFixtures.h"
#include "EngineFixture.h"

#include <functional>

using namespace hvdv;

namespace {

// Photos (F) is mounted at E:\mnt\photos and C:\Photos, Music (G) at E:\mnt\music and
// M:\music. Store (E) lies alone on Disk 5; the mirror M has its halves on Disks 2 and 3; the
// spanned volume S has lost its part on the missing Disk 4.
const wchar_t kHosts[] = L"disk number=1 type=basic capacity=200G\n"
                         L"partition start=1M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
                         L"partition start=61441M size=40G fs=NTFS label=Photos letter=F used=20G "
                         L"paths=\"E:\\mnt\\photos;C:\\Photos\"\n"
                         L"partition start=102401M size=20G fs=NTFS label=Music letter=G used=5G "
                         L"paths=\"E:\\mnt\\music;M:\\music\"\n"
                         L"disk number=5 type=basic capacity=100G\n"
                         L"partition start=1M size=40G fs=NTFS label=Store letter=E used=10G\n"
                         L"volume id=mirror type=mirrored fs=NTFS label=Mirror letter=M used=1G\n"
                         L"volume id=span type=spanned fs=NTFS label=Span letter=S used=1G\n"
                         L"disk number=2 type=dynamic capacity=100G\n"
                         L"part volume=mirror start=1M size=10G\n"
                         L"part volume=span start=10241M size=10G\n"
                         L"disk number=3 type=dynamic capacity=100G\n"
                         L"part volume=mirror start=1M size=10G\n"
                         L"disk number=4 type=dynamic capacity=100G drivestate=7\n"
                         L"part volume=span start=1M size=10G\n";

using Paths = std::vector<std::wstring>;

CRecordingEal& Partition(CRecordingEal& eal, int drive, int index)
{
    eal.ResetPointer(drive, eUnknown, index, eBasicPrimary, 0);
    return eal;
}

CRecordingEal& Volume(CRecordingEal& eal, wchar_t letter)
{
    EXPECT_TRUE(BindVolume(eal, letter)) << (char)letter;
    return eal;
}

Paths PathsOf(int index)
{
    CEal space;
    space.ResetPointer(1, eUnknown, index, eBasicPrimary, 0);
    return space.GetDrivePaths();
}

const int kPhotos = 1, kMusic = 2;

} // namespace

TEST_F(EngineTest, MountFoldersStayWithTheVolumeTheyLiveOn)
{
    const struct {
        const char* name;
        std::function<int(CRecordingEal&)> run;
        Paths photos, music;
    } cases[] = {
        // The volume mounted in the folders: its file system is new, the folders are the hosts'.
        {"format Photos",
         [](CRecordingEal& e) { return Partition(e, 1, kPhotos).Format(L"P", L"NTFS", 0, 1, 0, 0); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music", L"M:\\music"}},
        {"wipe Photos",
         [](CRecordingEal& e) { return Partition(e, 1, kPhotos).ScourPartition(eWipeZeroes, 0); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music", L"M:\\music"}},
        // The host: what lived on it goes with its file system.
        {"delete Store",
         [](CRecordingEal& e) { return Partition(e, 5, 0).DeletePartition(); },
         {L"C:\\Photos"},
         {L"M:\\music"}},
        {"format Store",
         [](CRecordingEal& e) { return Partition(e, 5, 0).Format(L"S", L"NTFS", 0, 1, 0, 0); },
         {L"C:\\Photos"},
         {L"M:\\music"}},
        {"wipe Store",
         [](CRecordingEal& e) { return Partition(e, 5, 0).ScourPartition(eWipeZeroes, 0); },
         {L"C:\\Photos"},
         {L"M:\\music"}},
        {"wipe Store's disk",
         [](CRecordingEal& e) { return e.ResetPointer(5, eUnknown), e.ScourDisk(eWipeZeroes); },
         {L"C:\\Photos"},
         {L"M:\\music"}},
        {"wipe Store's free space",
         [](CRecordingEal& e) { return Partition(e, 5, 0).ScourPartition(eWipeZeroes, 1); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music", L"M:\\music"}},
        {"delete the mirror",
         [](CRecordingEal& e) { return Volume(e, L'M').DeleteVolume(); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music"}},
        // A mirror that keeps a readable half keeps its file system and the folders on it.
        {"wipe one half of the mirror",
         [](CRecordingEal& e) { return e.ResetPointer(3, eUnknown), e.ScourDisk(eWipeZeroes); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music", L"M:\\music"}},
        // A new letter of the host begins the paths on it; without one nothing reaches them.
        {"Store takes Q",
         [](CRecordingEal& e) { return Partition(e, 5, 0).AssignDriveLetter(L'q'); },
         {L"Q:\\mnt\\photos", L"C:\\Photos"},
         {L"Q:\\mnt\\music", L"M:\\music"}},
        {"Store loses its letter",
         [](CRecordingEal& e) { return Partition(e, 5, 0).AssignDriveLetter(0); },
         {L"C:\\Photos"},
         {L"M:\\music"}},
        {"Photos takes P",
         [](CRecordingEal& e) { return Partition(e, 1, kPhotos).AssignDriveLetter(L'P'); },
         {L"E:\\mnt\\photos", L"C:\\Photos"},
         {L"E:\\mnt\\music", L"M:\\music"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kHosts);
        CRecordingEal engine;
        ASSERT_EQ(1, c.run(engine));
        EXPECT_TRUE(engine.errors.empty());
        EXPECT_EQ(c.photos, PathsOf(kPhotos));
        EXPECT_EQ(c.music, PathsOf(kMusic));
    }
}

// A folder is made in its host's file system: a host whose data are lost (the spanned volume S
// without its part on the missing disk) takes none, nor one whose file system is not NTFS; a
// readable NTFS host takes it.
TEST_F(EngineTest, AMountFolderNeedsAHostWhoseFileSystemCanBeRead)
{
    Load(kHosts);
    const struct {
        const char* name;
        const wchar_t* folder;
        long code;
    } cases[] = {
        {"on the spanned volume that lost a part", L"S:\\mnt\\photos", CEal::eFsNotSupported},
        {"on no volume", L"K:\\mnt\\photos", CEal::eFsNotSupported},
        {"on the mirror", L"M:\\photos", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingEal photos;
        Partition(photos, 1, kPhotos);
        ExpectOutcome(
            photos, [&c](CRecordingEal& e) { return e.AddDrivePaths(c.folder); }, c.code);
    }
    EXPECT_EQ((Paths{L"E:\\mnt\\photos", L"C:\\Photos", L"M:\\photos"}), PathsOf(kPhotos));
}

namespace {

// The database server (real-database-server.txt): SQLLogs and TempDB, parts 0 and 1 of Disk 5,
// are mounted in folders on Data (D).
Paths VolumePathsOf(int drive, int index)
{
    CEal space;
    space.ResetPointer(drive, eUnknown, index, eVolumePart, 0);
    return space.GetDrivePaths();
}

// The photographer's workstation (real-photo-workstation.txt): Backup and Old, on the USB Disk 2,
// at C:\Backup and C:\Backup\Old. The folders of the partition that starts there (a wipe takes
// the label); kGone when there is none.
const Paths kGone{L"(no such partition)"};
const __int64 kBackup = MiB, kOld = 1228801 * MiB;
Paths BackupPathsOf(__int64 start)
{
    for (int index = 0; CEal::CheckValidity(2, eUnknown, index, eBasicPrimary); ++index) {
        CEal space;
        space.ResetPointer(2, eUnknown, index, eBasicPrimary, 0);
        if (space.GetRegionStart() == start)
            return space.GetDrivePaths();
    }
    return kGone;
}

} // namespace

// Data's folders are in its file system: without a letter no path reaches them, and a letter
// given back (or another) reaches them again.
TEST_F(EngineTest, AHostsFoldersComeBackWithItsLetter)
{
    const std::wstring set = testsupport::DiskSetFixtureText(L"real-database-server.txt");
    ASSERT_FALSE(set.empty());
    const struct {
        const char* name;
        std::vector<wchar_t> letters; // given to Data one after the other (0: removed)
        Paths logs, tempdb;
    } cases[] = {
        {"the letter removed", {0}, {}, {}},
        {"the letter removed and given back", {0, L'D'}, {L"D:\\SQL\\Logs"}, {L"D:\\SQL\\TempDB"}},
        {"the letter removed and another given", {0, L'S'}, {L"S:\\SQL\\Logs"}, {L"S:\\SQL\\TempDB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(set.c_str());
        for (wchar_t letter : c.letters) {
            CRecordingEal data;
            ASSERT_TRUE(data.ResetPointer(1, eUnknown, 0, eVolumePart, 0));
            ASSERT_EQ(1, data.AssignDriveLetter(letter));
            EXPECT_TRUE(data.errors.empty());
        }
        EXPECT_EQ(c.logs, VolumePathsOf(5, 0));
        EXPECT_EQ(c.tempdb, VolumePathsOf(5, 1));
    }
}

// Old's folder lies on Backup (the deepest volume mounted on C:\Backup\Old), not on C: it goes
// with Backup's file system, is unreached while nothing reaches Backup and comes back with it.
TEST_F(EngineTest, AFolderInsideAMountedVolumeGoesWithThatVolume)
{
    const std::wstring set = testsupport::DiskSetFixtureText(L"real-photo-workstation.txt");
    ASSERT_FALSE(set.empty());
    auto backup = [](CRecordingEal& e) -> CRecordingEal& { return Partition(e, 2, 0); };
    const struct {
        const char* name;
        std::function<int(CRecordingEal&)> run;
        Paths backup, old;
    } cases[] = {
        {"Backup formatted",
         [&](CRecordingEal& e) { return backup(e).Format(L"Backup", L"NTFS", 0, 1, 0, 0); },
         {L"C:\\Backup"},
         {}},
        {"Backup wiped",
         [&](CRecordingEal& e) { return backup(e).ScourPartition(eWipeZeroes, 0); },
         {L"C:\\Backup"},
         {}},
        {"Backup deleted", [&](CRecordingEal& e) { return backup(e).DeletePartition(); }, kGone, {}},
        {"Backup loses C:\\Backup", [&](CRecordingEal& e) { return backup(e).RemDrivePaths(L"C:\\Backup"); }, {}, {}},
        {"Backup loses C:\\Backup and is mounted at C:\\Archive",
         [&](CRecordingEal& e) {
             return backup(e).RemDrivePaths(L"C:\\Backup") && backup(e).AddDrivePaths(L"C:\\Archive");
         },
         {L"C:\\Archive"},
         {L"C:\\Archive\\Old"}},
        {"Backup takes a letter beside its folder",
         [&](CRecordingEal& e) { return backup(e).AssignDriveLetter(L'K'); },
         {L"C:\\Backup"},
         {L"C:\\Backup\\Old"}},
        {"Backup takes a letter, then loses its folder",
         [&](CRecordingEal& e) { return backup(e).AssignDriveLetter(L'K') && backup(e).RemDrivePaths(L"C:\\Backup"); },
         {},
         {L"K:\\Old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(set.c_str());
        CRecordingEal engine;
        ASSERT_EQ(1, c.run(engine));
        EXPECT_TRUE(engine.errors.empty());
        EXPECT_EQ(c.backup, BackupPathsOf(kBackup));
        EXPECT_EQ(c.old, BackupPathsOf(kOld));
    }
}

// A folder is made in the file system of the deepest volume mounted on its path: under Old
// (FAT32, at C:\Backup\Old) none, under Backup (NTFS, at C:\Backup) one.
TEST_F(EngineTest, AMountFolderIsMadeInTheVolumeItLiesOn)
{
    const std::wstring set = testsupport::DiskSetFixtureText(L"real-photo-workstation.txt");
    ASSERT_FALSE(set.empty());
    const struct {
        const char* name;
        const wchar_t* folder;
        long code;
    } cases[] = {
        {"inside Old, FAT32", L"C:\\Backup\\Old\\Photos", CEal::eFsNotSupported},
        {"inside Backup, NTFS", L"C:\\Backup\\Photos", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(set.c_str());
        CRecordingEal photos;
        photos.ResetPointer(1, eUnknown, 0, eBasicPrimary, 0);
        ExpectOutcome(
            photos, [&c](CRecordingEal& e) { return e.AddDrivePaths(c.folder); }, c.code);
        CEal check;
        check.ResetPointer(1, eUnknown, 0, eBasicPrimary, 0);
        EXPECT_EQ(c.code ? Paths{} : Paths{c.folder}, check.GetDrivePaths());
    }
}
