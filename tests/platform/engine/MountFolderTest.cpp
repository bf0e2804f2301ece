// Mount folders live on their host, the volume whose letter begins the folder's path: a format or
// wipe of the volume mounted there keeps them; a delete, format or wipe of the host takes them, and
// a new letter of the host renames them.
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
