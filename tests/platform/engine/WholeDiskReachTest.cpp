// What a whole-disk operation does to volumes that reach other disks: a wipe takes the disk's own
// parts only (a mirror keeps its readable half, a RAID-5 volume its other members, a spanned or
// striped volume stays failed on its other disks until it is deleted), and while a disk runs
// such an operation no volume with a part on it takes any operation.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <functional>
#include <thread>

using namespace hvdv;

namespace {

// Disk 1 holds a part of every kind of volume; disks 2 and 3 hold their other parts. Alone (L)
// and Within (W, two parts) lie on disk 1 only.
const wchar_t kSpreadVolumes[] = L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
                                 L"volume id=r type=raid5 fs=NTFS label=Parity letter=R used=2G\n"
                                 L"volume id=s type=spanned fs=NTFS label=Archive letter=S used=20G\n"
                                 L"volume id=t type=striped fs=NTFS label=Stripes letter=T used=1G\n"
                                 L"volume id=a type=simple fs=NTFS label=Alone letter=L used=1G\n"
                                 L"volume id=w type=spanned fs=NTFS label=Within letter=W used=1G\n"
                                 L"disk number=1 type=dynamic capacity=100G\n"
                                 L"part volume=m start=1M size=10G\n"
                                 L"part volume=r start=11G size=5G\n"
                                 L"part volume=s start=17G size=20G\n"
                                 L"part volume=t start=38G size=4G\n"
                                 L"part volume=a start=43G size=4G\n"
                                 L"part volume=w start=48G size=2G\n"
                                 L"part volume=w start=51G size=2G\n"
                                 L"disk number=2 type=dynamic capacity=100G\n"
                                 L"part volume=m start=1M size=10G\n"
                                 L"part volume=r start=11G size=5G\n"
                                 L"part volume=s start=17G size=30G\n"
                                 L"part volume=t start=48G size=4G\n"
                                 L"disk number=3 type=dynamic capacity=100G\n"
                                 L"part volume=r start=1M size=5G\n";

} // namespace

TEST_F(EngineTest, WipingADynamicDiskTakesOnlyItsOwnParts)
{
    Load(kSpreadVolumes);
    CRecordingEal disk;
    ASSERT_TRUE(disk.ResetPointer(1, eDynamicDrive));
    ASSERT_EQ(1, disk.ScourDisk(eWipeZeroes));
    EXPECT_TRUE(disk.errors.empty());
    EXPECT_EQ(eRawDrive, disk.GetDriveTypeW(0, 0));
    EXPECT_EQ(0, CountOf(1, eVolumePart));

    struct Kept {
        const char* name;
        wchar_t letter;
        std::vector<int> disks; // where it is left; none: gone
        EDeviceType type;
        EDeviceState state;
        __int64 size;
        long formatCode; // 0: formats, its data being whole; 505: its data are lost
    };
    const Kept kept[] = {
        {"the mirror keeps its readable half, as a simple volume", L'M', {2}, eVolumePart, eStateHealthy, 10 * GiB, 0},
        {"the RAID-5 volume stays readable without one member", L'R', {2, 3}, eRaid5Volume, eStateFailed, 10 * GiB, 0},
        {"the spanned volume stays failed on disk 2",
         L'S',
         {2},
         eSpannedVolume,
         eStateFailed,
         50 * GiB,
         CEal::eNotHealthy},
        {"the striped volume stays failed on disk 2",
         L'T',
         {2},
         eStripedVolume,
         eStateFailed,
         8 * GiB,
         CEal::eNotHealthy},
        {"a simple volume of the disk goes", L'L', {}, eUnknown, eStateUnknown, 0, 0},
        {"a spanned volume of the disk alone goes", L'W', {}, eUnknown, eStateUnknown, 0, 0},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.disks, DisksOf(k.letter));
        CRecordingEal volume;
        if (k.disks.empty()) {
            EXPECT_FALSE(BindVolume(volume, k.letter));
            std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
            EXPECT_NE(free.end(), std::find(free.begin(), free.end(), k.letter));
            continue;
        }
        ASSERT_TRUE(BindVolume(volume, k.letter));
        EXPECT_EQ(k.type, volume.GetDVolumeType());
        EXPECT_EQ(k.state, volume.GetState());
        EXPECT_EQ(k.size, volume.GetVolumeSize());
        ExpectOutcome(
            volume, [](CRecordingEal& e) { return e.Format(L"", L"NTFS", 0, 1, 0, 1); }, k.formatCode);
    }

    // What is left of a volume whose data are lost goes when the user deletes it, on every disk.
    CRecordingEal archive;
    ASSERT_TRUE(BindVolume(archive, L'S'));
    ASSERT_EQ(1, archive.DeleteVolume());
    EXPECT_TRUE(DisksOf(L'S').empty());
    EXPECT_EQ(3, CountOf(2, eVolumePart)); // the mirror, the RAID-5 member and the stripe
}

// While disk 3 of the built-in set is wiped (held at a step), no operation touches a volume with
// a part there from its part on disk 2, nor gives disk 3's simple volume a mirror elsewhere.
TEST_F(EngineTest, AVolumeTakesNoOperationWhileADiskOfItsPartsIsBusy)
{
    const int kDisk2MirrorHalf = 1; // the built-in set's parts on disk 2: Archive, then Mirror
    const int kDisk2ArchivePart = 0;
    DWORD scratch = 0;
    {
        CEal part;
        ASSERT_TRUE(part.ResetPointer(3, eDynamicDrive, 2, eVolumePart, 0));
        ASSERT_EQ(L'T', part.GetDriveLetter());
        scratch = part.GetPolyVolumeUnique();
    }
    HeldStep latch(L"ScourDisk", 0);
    CRecordingEal wipe;
    ASSERT_TRUE(wipe.ResetPointer(3, eDynamicDrive));
    int wiped = -1;
    std::thread worker([&] { wiped = wipe.ScourDisk(eWipeZeroes); });
    ASSERT_TRUE(latch.WaitHeld());

    struct Operation {
        const char* name;
        int part; // index of the part on disk 2
        std::function<int(CRecordingEal&)> run;
    };
    const Operation operations[] = {
        {"remove the mirror on disk 3", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }},
        {"break the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }},
        {"delete the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.DeleteVolume(); }},
        {"format the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.Format(L"", L"NTFS", 0, 1, 0, 1); }},
        {"label the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.SetVolumeLabelW(L"Other"); }},
        {"give the mirror a letter", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.AssignDriveLetter(L'N'); }},
        {"check the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.CheckDisk(); }},
        {"defragment the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.Defrag(); }},
        {"wipe the mirror's free space", kDisk2MirrorHalf,
         [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 1); }},
        {"restart the mirror", kDisk2MirrorHalf, [](CRecordingEal& e) { return e.RestartVolume(); }},
        {"grow the spanned volume on disk 2", kDisk2ArchivePart,
         [](CRecordingEal& e) {
             return e.GrowVolume({{2, eDynamicDrive, GiB}}, GiB);
         }},
        {"mount the spanned volume in a folder", kDisk2ArchivePart,
         [](CRecordingEal& e) { return e.AddDrivePaths(L"G:\\Archive"); }},
        {"mirror disk 3's simple volume on disk 2", kDisk2ArchivePart,
         [scratch](CRecordingEal& e) { return e.AddMirrorToVolume(2, scratch, nullptr); }},
    };
    for (const Operation& o : operations) {
        SCOPED_TRACE(o.name);
        CRecordingEal part;
        ASSERT_TRUE(part.ResetPointer(2, eDynamicDrive, o.part, eVolumePart, 0));
        ExpectOutcome(part, o.run, CEal::eBusy);
    }
    latch.Release();
    worker.join();
    EXPECT_EQ(1, wiped);
    // Once the wipe has ended, the mirror's half on disk 2 is a volume of its own again.
    CRecordingEal mirror;
    ASSERT_TRUE(BindVolume(mirror, L'M'));
    ExpectOutcome(
        mirror, [](CRecordingEal& e) { return e.SetVolumeLabelW(L"Kept"); }, 0);
}
