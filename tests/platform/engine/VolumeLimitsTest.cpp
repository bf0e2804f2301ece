// The limits every way a volume is made or changes size keeps, on every kind of disk: the reach
// of an MBR table on dynamic disks too, the sizes its file system allows, whole sectors and MiB
// starts, clusters no smaller than a sector, and volumes whose contents are unknown.
#include "EngineFixture.h"

#include <functional>

using namespace hvdv;

namespace {

CEal& Aim(CEal& e, int drive, int index, EDeviceType kind)
{
    e.ResetPointer(drive, eUnknown, index, kind, 0);
    return e;
}

DWORD VolumeOn(int drive, int index)
{
    CEal part;
    part.ResetPointer(drive, eUnknown, index, eVolumePart, 0);
    return part.GetPolyVolumeUnique();
}

// Dynamic disks in the MBR layout larger than an MBR table reaches, beside disks that reach
// further: a 4096-byte-sector MBR disk and a dynamic GPT disk.
const wchar_t kDynamicMbr[] = L"volume id=a type=simple fs=NTFS letter=E used=100G\n"
                              L"volume id=b type=simple fs=NTFS letter=F used=100G\n"
                              L"volume id=c type=simple fs=NTFS letter=G used=10G\n"
                              L"disk number=1 type=dynamic capacity=3000592982016\n"
                              L"part volume=a start=1M size=1700G\n"
                              L"disk number=2 type=dynamic capacity=3000592982016\n"
                              L"part volume=b start=1M size=1500G\n"
                              L"disk number=3 type=dynamic capacity=6T geometry=200000,255,63,4096\n"
                              L"disk number=4 type=dynamic-gpt capacity=3000592982016\n"
                              L"part volume=c start=1M size=600G\n"
                              L"disk number=5 type=dynamic-gpt capacity=3000592982016\n"
                              L"disk number=6 type=basic capacity=3000592982016\n";

} // namespace

TEST_F(EngineTest, DynamicMbrDiskShowsTheRoomPastTheTableReachAsARegionOfItsOwn)
{
    Load(kDynamicMbr);
    const __int64 end = kThreeTb - MiB; // the database keeps the last MiB
    const std::vector<SRegion> one = {{MiB + 1700 * GiB, kMbrReach - MiB - 1700 * GiB}, {kMbrReach, end - kMbrReach}};
    EXPECT_EQ(one, Regions(1, eDynamicUnallocated));
    // 4096-byte sectors: the table reaches 16 TiB, all of this disk.
    const std::vector<SRegion> three = {{MiB, 6 * TiB - 2 * MiB}};
    EXPECT_EQ(three, Regions(3, eDynamicUnallocated));
    const std::vector<SRegion> gpt = {{MiB, end - MiB}};
    EXPECT_EQ(gpt, Regions(5, eDynamicUnallocated));

    // Made MBR, a dynamic GPT disk keeps the room past the reach apart; made dynamic, a basic
    // MBR disk keeps its tail apart.
    CRecordingEal five, six;
    five.ResetPointer(5, eUnknown);
    ASSERT_EQ(1, five.ToMbr());
    six.ResetPointer(6, eUnknown);
    ASSERT_EQ(1, six.ToDynamic());
    const std::vector<SRegion> split = {{MiB, kMbrReach - MiB}, {kMbrReach, end - kMbrReach}};
    EXPECT_EQ(split, Regions(5, eDynamicUnallocated));
    EXPECT_EQ(split, Regions(6, eDynamicUnallocated));
}

TEST_F(EngineTest, NoVolumePartStartsOrEndsPastTheReachOfADynamicMbrDisk)
{
    const __int64 reachable = kMbrReach - MiB - 1700 * GiB; // the room of disk 1 before the reach
    struct SRow {
        const char* name;
        std::function<int(CRecordingEal&)> operation;
        long code; // 0: done
    } rows[] = {
        {"simple volume past the reach",
         [](CRecordingEal& e) { return Aim(e, 1, 1, eDynamicUnallocated).CreateSimpleVolume(800 * GiB, 0, nullptr); },
         CEal::eNotSupported},
        {"simple volume filling the reachable room",
         [=](CRecordingEal& e) { return Aim(e, 1, 0, eDynamicUnallocated).CreateSimpleVolume(reachable, 0, nullptr); },
         0},
        {"simple volume larger than the reachable room",
         [=](CRecordingEal& e) {
             return Aim(e, 1, 0, eDynamicUnallocated).CreateSimpleVolume(reachable + GiB, 0, nullptr);
         },
         CEal::eNotEnoughSpace},
        {"extend past the reach",
         [](CRecordingEal& e) {
             return Aim(e, 1, 0, eVolumePart).GrowVolume({{1, eDynamicDrive, 500 * GiB}}, 500 * GiB);
         },
         CEal::eNotSupported},
        {"extend up to the reach",
         [=](CRecordingEal& e) {
             return Aim(e, 1, 0, eVolumePart).GrowVolume({{1, eDynamicDrive, reachable}}, reachable);
         },
         0},
        {"spanned volume whose share fits only past the reach",
         [](CRecordingEal& e) {
             return e.CreateSpannedVolume({{1, eDynamicDrive, 500 * GiB}, {4, eDynamicGptDrive, 500 * GiB}}, TiB, 0,
                                          nullptr);
         },
         CEal::eNotSupported},
        {"mirrored volume whose half fits only past the reach",
         [](CRecordingEal& e) {
             return e.CreateMirroredVolume({{4, eDynamicGptDrive, 600 * GiB}, {2, eDynamicDrive, 600 * GiB}}, 600 * GiB,
                                           0, nullptr);
         },
         CEal::eNotSupported},
        {"mirror that fits only past the reach",
         [](CRecordingEal& e) { return e.AddMirrorToVolume(2, VolumeOn(4, 0), nullptr); }, CEal::eNotSupported},
        {"mirror too large for either side of the reach",
         [](CRecordingEal& e) { return e.AddMirrorToVolume(2, VolumeOn(1, 0), nullptr); }, CEal::eNotEnoughSpace},
        {"4096-byte sectors: a volume past 2 TiB",
         [](CRecordingEal& e) { return Aim(e, 3, 0, eDynamicUnallocated).CreateSimpleVolume(3 * TiB, 0, nullptr); }, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kDynamicMbr);
        CRecordingEal engine;
        ExpectOutcome(engine, row.operation, row.code);
        for (int drive : {1, 2})
            for (int i = 0; CEal::CheckValidity(drive, eUnknown, i, eVolumePart); ++i) {
                CEal part;
                part.ResetPointer(drive, eUnknown, i, eVolumePart, 0);
                EXPECT_LE(part.GetRegionStart() + part.GetRegionSize(), kMbrReach) << row.name << ", disk " << drive;
            }
    }
}

TEST_F(EngineTest, EveryResizeKeepsTheLimitsOfTheFileSystem)
{
    // Partitions on a large GPT disk and simple volumes on a dynamic one, each with a file
    // system near one of its limits.
    const wchar_t kSet[] = L"disk number=1 type=gpt capacity=8T\n"
                           L"partition start=1M size=8G fs=FAT32 cluster=4096 used=100M\n"
                           L"partition start=20G size=100M fs=FAT cluster=2048 used=1M\n"
                           L"partition start=30G size=1T fs=NTFS cluster=512 used=100G\n"
                           L"partition start=4T size=10G fs=NTFS used=6G\n"
                           L"volume id=fat type=simple fs=FAT used=1G\n"
                           L"volume id=ntfs type=simple fs=NTFS used=6G\n"
                           L"volume id=fat32 type=simple fs=FAT32 cluster=4096 used=1G\n"
                           L"disk number=2 type=dynamic capacity=1T\n"
                           L"part volume=fat start=1M size=3G\npart volume=ntfs start=100G size=10G\npart volume=fat32 "
                           L"start=200G size=8G\n";
    const __int64 ntfsSmallest = (6 * GiB + 6 * GiB / 20 + MiB - 1) / MiB * MiB;
    struct SRow {
        const char* name;
        std::function<int(CRecordingEal&)> operation;
        long code;
    } rows[] = {
        {"FAT32 grown past its most clusters",
         [](CRecordingEal& e) { return Aim(e, 1, 0, eGptPrimary).ResizePartition(0, 8 * GiB); }, CEal::eNotSupported},
        {"FAT32 grown within them",
         [](CRecordingEal& e) { return Aim(e, 1, 0, eGptPrimary).ResizePartition(0, 7 * GiB); }, 0},
        {"FAT16 grown past 65,524 clusters",
         [](CRecordingEal& e) { return Aim(e, 1, 1, eGptPrimary).ResizePartition(0, 100 * MiB); }, CEal::eNotSupported},
        {"FAT16 shrunk below 4,085 clusters",
         [](CRecordingEal& e) { return Aim(e, 1, 1, eGptPrimary).ResizePartition(0, -93 * MiB); }, CEal::eTooSmall},
        {"FAT16 shrunk to 4,085 clusters and more",
         [](CRecordingEal& e) { return Aim(e, 1, 1, eGptPrimary).ResizePartition(0, -91 * MiB); }, 0},
        {"NTFS grown past 2^32 - 1 clusters",
         [](CRecordingEal& e) { return Aim(e, 1, 2, eGptPrimary).ResizePartition(0, 1024 * GiB + GiB); },
         CEal::eNotSupported},
        {"NTFS partition shrunk below its data and margin",
         [=](CRecordingEal& e) { return Aim(e, 1, 3, eGptPrimary).ResizePartition(0, ntfsSmallest - 10 * GiB - MiB); },
         CEal::eTooSmall},
        {"NTFS partition shrunk to its smallest",
         [=](CRecordingEal& e) { return Aim(e, 1, 3, eGptPrimary).ResizePartition(0, ntfsSmallest - 10 * GiB); }, 0},
        {"FAT volume grown past 4 GiB",
         [](CRecordingEal& e) {
             return Aim(e, 2, 0, eVolumePart).GrowVolume({{2, eDynamicDrive, 2 * GiB}}, 2 * GiB);
         },
         CEal::eNotSupported},
        {"FAT32 volume grown past its most clusters",
         [](CRecordingEal& e) {
             return Aim(e, 2, 2, eVolumePart).GrowVolume({{2, eDynamicDrive, 8 * GiB}}, 8 * GiB);
         },
         CEal::eNotSupported},
        {"NTFS volume shrunk to exactly its data",
         [](CRecordingEal& e) {
             return Aim(e, 2, 1, eVolumePart).GrowVolume({{2, eDynamicDrive, -4 * GiB}}, -4 * GiB);
         },
         CEal::eTooSmall},
        {"NTFS volume shrunk below its smallest",
         [=](CRecordingEal& e) {
             return Aim(e, 2, 1, eVolumePart)
                 .GrowVolume({{2, eDynamicDrive, ntfsSmallest - 10 * GiB - MiB}}, ntfsSmallest - 10 * GiB - MiB);
         },
         CEal::eTooSmall},
        {"NTFS volume shrunk to its smallest",
         [=](CRecordingEal& e) {
             return Aim(e, 2, 1, eVolumePart)
                 .GrowVolume({{2, eDynamicDrive, ntfsSmallest - 10 * GiB}}, ntfsSmallest - 10 * GiB);
         },
         0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CRecordingEal engine;
        ExpectOutcome(engine, row.operation, row.code);
    }

    // The program is told the same smallest size by both queries, for a partition and a volume.
    Load(kSet);
    for (CEal* e : {&Aim(*new CEal, 1, 3, eGptPrimary), &Aim(*new CEal, 2, 1, eVolumePart)}) {
        __int64 first = 0, second = 0;
        e->GetVolumeContingents(&first, &second);
        EXPECT_EQ(ntfsSmallest, first);
        EXPECT_EQ(ntfsSmallest, e->GetVolumeMinSize());
        delete e;
    }
    CEal fat32;
    __int64 first = 0, largest = 0;
    Aim(fat32, 1, 0, eGptPrimary).GetVolumeContingents(&first, &largest);
    // 32 reserved sectors, two FATs of 65,527 entries (262,144 bytes each), 65,525 clusters.
    EXPECT_EQ(32 * 512 + 2 * 262144 + 65525LL * 4096, first);
    EXPECT_EQ(4177918LL * 4096, largest);
}

namespace {

// The clusters a FAT (fat16) or FAT32 file system of `bytes` holds as it lays itself out on
// `sector`-byte sectors: after its reserved sectors, its two FATs and FAT's root directory.
__int64 FatClustersLaidOut(bool fat16, __int64 bytes, __int64 cluster, __int64 sector)
{
    const __int64 reserved = (fat16 ? 1 : 32) * sector, root = fat16 ? (16384 + sector - 1) / sector * sector : 0;
    for (__int64 n = bytes / cluster; n > 0; --n) {
        const __int64 fat = ((n + 2) * (fat16 ? 2 : 4) + sector - 1) / sector * sector;
        if (reserved + 2 * fat + root + n * cluster <= bytes)
            return n;
    }
    return 0;
}

} // namespace

// The smallest size of a FAT or FAT32 volume keeps its type: counted as the file system lays
// it out, it leaves 4,085 clusters (FAT) or 65,525 (FAT32), never fewer, on 512- and 4096-byte
// sectors, for a partition and a dynamic volume alike. Resized to it, the volume is made; a
// sector less is refused as too small.
TEST_F(EngineTest, TheSmallestFatSizeKeepsItsTypeAsTheFileSystemLaysItOut)
{
    const wchar_t kSet[] = L"disk number=1 type=basic capacity=20G\n"
                           L"partition start=1M size=1G fs=FAT16 cluster=32768 used=10M\n"
                           L"partition start=2G size=8G fs=FAT32 cluster=32768 used=100M\n"
                           L"partition start=12G size=1G fs=FAT32 cluster=4096 used=10M\n"
                           L"disk number=2 type=gpt capacity=20G geometry=2610,255,63,4096\n"
                           L"partition start=1M size=900M fs=FAT16 cluster=16384 used=10M\n"
                           L"volume id=v type=simple fs=FAT32 cluster=8192 used=10M\n"
                           L"disk number=3 type=dynamic capacity=20G\n"
                           L"part volume=v start=1M size=4G\n";
    const struct {
        const char* name;
        int drive;
        int index;
        EDeviceType kind;
        bool fat16;
        __int64 cluster;
        __int64 sector;
    } rows[] = {
        {"FAT of 32 KiB clusters", 1, 0, eBasicPrimary, true, 32768, 512},
        {"FAT32 of 32 KiB clusters", 1, 1, eBasicPrimary, false, 32768, 512},
        {"FAT32 of 4 KiB clusters", 1, 2, eBasicPrimary, false, 4096, 512},
        {"FAT on 4096-byte sectors", 2, 0, eGptPrimary, true, 16384, 4096},
        {"FAT32 volume", 3, 0, eVolumePart, false, 8192, 512},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CEal space;
        Aim(space, row.drive, row.index, row.kind);
        __int64 smallest = 0, largest = 0;
        ASSERT_EQ(1, space.GetVolumeContingents(&smallest, &largest));
        EXPECT_EQ(smallest, space.GetVolumeMinSize());
        EXPECT_EQ(row.fat16 ? 4085 : 65525, FatClustersLaidOut(row.fat16, smallest, row.cluster, row.sector));
        const __int64 size = space.GetVolumeSize();
        const auto shrink = [&row](__int64 by) {
            return [&row, by](CRecordingEal& e) {
                Aim(e, row.drive, row.index, row.kind);
                return row.kind == eVolumePart ? e.GrowVolume({{row.drive, eDynamicDrive, -by}}, -by)
                                               : e.ResizePartition(0, -by);
            };
        };
        CRecordingEal tooSmall;
        ExpectOutcome(tooSmall, shrink(size - smallest + row.sector), CEal::eTooSmall);
        CRecordingEal done;
        ExpectOutcome(done, shrink(size - smallest), 0);
    }
}

// A FAT32 file system another system made past the most clusters the engine's FAT32 takes (200 GB
// of 32 KiB clusters: 6.5 million) is read as it is, but grows no further, with its cluster
// written in the set or not (the one its details give); it still becomes smaller. So does a FAT
// partition past 4 GiB.
TEST_F(EngineTest, AFileSystemReadPastItsMostClustersKeepsItsSizeButGrowsNoFurther)
{
    const wchar_t kSet[] = L"volume id=v type=simple fs=FAT32 label=Big used=10G\n"
                           L"disk number=1 type=basic capacity=1T\n"
                           L"partition start=1M size=200G fs=FAT32 label=Shared letter=S used=10G\n"
                           L"partition start=300G size=200G fs=FAT32 cluster=32768 used=10G\n"
                           L"partition start=600G size=6G fs=FAT used=1G\n"
                           L"disk number=2 type=dynamic capacity=1T\n"
                           L"part volume=v start=1M size=200G\n";
    const __int64 kFatCluster = 32768; // 200 GiB of them: past 4,177,918 clusters
    struct SRow {
        const char* name;
        std::function<int(CRecordingEal&)> operation;
        long code;
    } rows[] = {
        {"FAT32 of the default cluster grown",
         [](CRecordingEal& e) { return Aim(e, 1, 0, eBasicPrimary).ResizePartition(0, 40 * GiB); },
         CEal::eNotSupported},
        {"FAT32 of 32 KiB clusters grown",
         [](CRecordingEal& e) { return Aim(e, 1, 1, eBasicPrimary).ResizePartition(0, 40 * GiB); },
         CEal::eNotSupported},
        {"FAT past 4 GiB grown", [](CRecordingEal& e) { return Aim(e, 1, 2, eBasicPrimary).ResizePartition(0, GiB); },
         CEal::eNotSupported},
        {"FAT32 volume grown",
         [](CRecordingEal& e) {
             return Aim(e, 2, 0, eVolumePart).GrowVolume({{2, eDynamicDrive, 40 * GiB}}, 40 * GiB);
         },
         CEal::eNotSupported},
        {"FAT32 of the default cluster shrunk",
         [](CRecordingEal& e) { return Aim(e, 1, 0, eBasicPrimary).ResizePartition(0, -40 * GiB); }, 0},
        {"FAT32 volume shrunk",
         [](CRecordingEal& e) {
             return Aim(e, 2, 0, eVolumePart).GrowVolume({{2, eDynamicDrive, -40 * GiB}}, -40 * GiB);
         },
         0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CRecordingEal engine;
        ExpectOutcome(engine, row.operation, row.code);
    }
    // The program is told the size as the largest, and the cluster the details give.
    Load(kSet);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        CEal fat32;
        __int64 smallest = 0, largest = 0;
        Aim(fat32, 1, index, eBasicPrimary).GetVolumeContingents(&smallest, &largest);
        EXPECT_EQ(200 * GiB, largest);
        _SVolumeData data{};
        ASSERT_EQ(1, fat32.FillFatInfos(&data));
        EXPECT_EQ((unsigned __int64)kFatCluster, data.value[7]);
    }
    CEal volume;
    __int64 smallest = 0, largest = 0;
    Aim(volume, 2, 0, eVolumePart).GetVolumeContingents(&smallest, &largest);
    EXPECT_EQ(200 * GiB, largest);
}

TEST_F(EngineTest, VolumesOfUnknownContentsNeverBecomeSmaller)
{
    const wchar_t kSet[] = L"volume id=raw type=simple fs=RAW\n"
                           L"volume id=span type=spanned fs=RAW used=1G\n"
                           L"disk number=1 type=dynamic capacity=100G\n"
                           L"part volume=raw start=1M size=10G\npart volume=span start=20G size=5G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=span start=1M size=3G\n";
    struct SRow {
        const char* name;
        int drive, index;
        std::vector<SPair> shares;
        long code;
    } rows[] = {
        {"simple, by 1 MiB", 1, 0, {{1, eDynamicDrive, -MiB}}, CEal::eTooSmall},
        {"simple, to 1 MiB", 1, 0, {{1, eDynamicDrive, -10 * GiB + MiB}}, CEal::eTooSmall},
        {"spanned, one member", 2, 0, {{2, eDynamicDrive, -3 * GiB + MiB}}, CEal::eTooSmall},
        {"spanned, one member shrunk and one grown by less",
         1,
         1,
         {{1, eDynamicDrive, -2 * GiB}, {2, eDynamicDrive, GiB}},
         CEal::eTooSmall},
        {"spanned, one member shrunk and one grown by more",
         1,
         1,
         {{1, eDynamicDrive, -GiB}, {2, eDynamicDrive, 2 * GiB}},
         CEal::eTooSmall},
        {"simple, grown", 1, 0, {{1, eDynamicDrive, GiB}}, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        __int64 total = 0;
        for (const SPair& p : row.shares)
            total += p.size;
        CRecordingEal engine;
        ExpectOutcome(
            engine,
            [&](CRecordingEal& e) { return Aim(e, row.drive, row.index, eVolumePart).GrowVolume(row.shares, total); },
            row.code);
    }
    // Each part of such a volume is all used, as its list row says of the volume.
    Load(kSet);
    for (int drive : {1, 2}) {
        CEal part;
        Aim(part, drive, 0, eVolumePart);
        EXPECT_EQ(part.GetRegionSize(), part.GetVolumeRegionUsedBytes()) << drive;
        EXPECT_EQ(0, part.GetSizeFree()) << drive;
    }
}

TEST_F(EngineTest, EveryNewOrChangedPartTakesWholeSectorsAndStartsOnAMebibyte)
{
    // The volume on disk 1 ends off a MiB boundary, so the room after it starts off one.
    const wchar_t kSet[] = L"volume id=odd type=simple fs=NTFS used=100M\n"
                           L"volume id=m type=simple fs=NTFS used=1G\n"
                           L"disk number=1 type=dynamic capacity=100G\npart volume=odd start=1M size=1000000512\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=m start=1M size=4G\n"
                           L"disk number=3 type=dynamic capacity=100G geometry=13000,255,63,4096\n"
                           L"disk number=4 type=basic capacity=100G\npartition start=1M size=10G fs=NTFS used=1G\n";
    const __int64 oddEnd = MiB + 1000000512;
    const __int64 aligned = (oddEnd + MiB - 1) / MiB * MiB;
    struct SRow {
        const char* name;
        std::function<int(CRecordingEal&)> operation;
        int drive;
        EDeviceType kind;
        int index;
        __int64 start, size;
    } rows[] = {
        {"mirror onto room that starts off a MiB",
         [](CRecordingEal& e) { return e.AddMirrorToVolume(1, VolumeOn(2, 0), nullptr); }, 1, eVolumePart, 1, aligned,
         4 * GiB},
        {"simple volume of a size off whole sectors",
         [](CRecordingEal& e) { return Aim(e, 2, 0, eDynamicUnallocated).CreateSimpleVolume(GiB + 100, 0, nullptr); },
         2, eVolumePart, 1, 4 * GiB + MiB, GiB},
        {"simple volume on 4096-byte sectors",
         [](CRecordingEal& e) { return Aim(e, 3, 0, eDynamicUnallocated).CreateSimpleVolume(GiB + 512, 0, nullptr); },
         3, eVolumePart, 0, MiB, GiB},
        {"spanned volume with shares off whole sectors",
         [](CRecordingEal& e) {
             return e.CreateSpannedVolume({{2, eDynamicDrive, GiB + 100}, {3, eDynamicDrive, GiB + 1000}},
                                          2 * GiB + 1100, 0, nullptr);
         },
         3, eVolumePart, 0, MiB, GiB},
        {"extended by a share off whole sectors",
         [](CRecordingEal& e) {
             return Aim(e, 2, 0, eVolumePart).GrowVolume({{2, eDynamicDrive, GiB + 100}}, GiB + 100);
         },
         2, eVolumePart, 0, MiB, 5 * GiB},
        {"partition moved and grown by bytes off whole sectors",
         [](CRecordingEal& e) { return Aim(e, 4, 0, eBasicPrimary).ResizePartition(MiB + 7, GiB + 300); }, 4,
         eBasicPrimary, 0, 2 * MiB, 11 * GiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CRecordingEal engine;
        ExpectOutcome(engine, row.operation, 0);
        if (!engine.errors.empty())
            continue;
        CEal made;
        Aim(made, row.drive, row.index, row.kind);
        EXPECT_EQ(row.start, made.GetRegionStart()) << row.name;
        EXPECT_EQ(row.size, made.GetRegionSize()) << row.name;
    }
}

TEST_F(EngineTest, ClustersAreNeverSmallerThanTheSectorOrFewerThanTheFileSystemTakes)
{
    // FAT16 keeps at least 4,085 clusters (fewer is FAT12), by default and in every choice.
    for (__int64 size : {2 * MiB, 3 * MiB, 4 * MiB + 512, 6 * MiB, 8 * MiB, 15 * MiB, 16 * MiB}) {
        const long byDefault = NEal::GetFat16DefaultClusterSize(size);
        ASSERT_GT(byDefault, 0) << size;
        EXPECT_GE(size / byDefault, 4085) << size;
        int choices = 0;
        for (long c = NEal::GetFat16AllValidClusterSize(size, 0); c; c = NEal::GetFat16AllValidClusterSize(size, c)) {
            EXPECT_GE(size / c, 4085) << size << " " << c;
            ++choices;
        }
        EXPECT_GT(choices, 0) << size;
    }

    const wchar_t kSet[] = L"disk number=1 type=gpt capacity=100G geometry=13000,255,63,4096\n"
                           L"partition start=1M size=64M\npartition start=100M size=10G fs=NTFS used=1G\n"
                           L"disk number=2 type=gpt capacity=100G\n"
                           L"partition start=1M size=64M\npartition start=100M size=10G fs=NTFS used=1G\n"
                           L"partition start=20G size=4M\n";
    struct SRow {
        const char* name;
        int drive, index;
        const wchar_t* fs;
        long cluster;
        long code;
        long kept; // the cluster the volume then has, and its sector in the volume's details
        long sector;
    } rows[] = {
        {"2048-byte cluster on 4096-byte sectors", 1, 0, L"FAT", 2048, CEal::eInvalidArgument, 0, 4096},
        {"512-byte cluster on 4096-byte sectors", 1, 0, L"FAT", 512, CEal::eInvalidArgument, 0, 4096},
        {"a sector's cluster", 1, 0, L"FAT", 4096, 0, 4096, 4096},
        {"the default on 4096-byte sectors", 1, 0, L"FAT", 0, 0, 4096, 4096},
        {"the default on 512-byte sectors", 2, 0, L"FAT", 0, 0, 2048, 512},
        {"NTFS 2048-byte cluster on 4096-byte sectors", 1, 1, L"NTFS", 2048, CEal::eInvalidArgument, 0, 4096},
        {"FAT16 of 4 MiB with 2048-byte clusters (FAT12)", 2, 2, L"FAT", 2048, CEal::eInvalidArgument, 0, 512},
        {"FAT16 of 4 MiB by default", 2, 2, L"FAT", 0, 0, 1024, 512},
    };
    for (const SRow& row : rows) {
        Load(kSet);
        CRecordingEal e;
        Aim(e, row.drive, row.index, eGptPrimary);
        const int done = e.Format(L"", row.fs, row.cluster, 1, 0, 1);
        EXPECT_EQ(row.code == 0 ? 1 : 0, done) << row.name;
        EXPECT_EQ(row.code, e.errors.empty() ? 0 : e.errors[0].second) << row.name;
        if (row.code) {
            // Refused before anything began: no notice of another cause.
            EXPECT_TRUE(e.calls.empty()) << row.name;
            continue;
        }
        _SVolumeData data{};
        CEal read;
        Aim(read, row.drive, row.index, eGptPrimary);
        ASSERT_TRUE(std::wstring(row.fs) == L"NTFS" ? read.FillNtfsInfos(&data) : read.FillFatInfos(&data)) << row.name;
        EXPECT_EQ((unsigned __int64)row.kept, data.value[7]) << row.name;
        EXPECT_EQ((unsigned __int64)row.sector, data.value[8]) << row.name;
    }
    // An NTFS volume's details give its disk's sector.
    Load(kSet);
    for (int drive : {1, 2}) {
        _SVolumeData data{};
        CEal ntfs;
        ASSERT_TRUE(Aim(ntfs, drive, 1, eGptPrimary).FillNtfsInfos(&data));
        EXPECT_EQ(drive == 1 ? 4096u : 512u, data.value[8]) << drive;
        EXPECT_EQ((unsigned __int64)(10 * GiB) / data.value[8], data.value[0]) << drive;
    }
}

// A file system shrinks from its end: a spanned volume gives up room only from its last extent,
// whichever part the shrink is asked through; the others keep theirs.
TEST_F(EngineTest, ASpannedVolumeShrinksOnlyFromItsLastExtent)
{
    // The volume's first extent is on disk 1, its last on disk 2; disk 3 has room.
    const wchar_t kSet[] = L"volume id=span type=spanned fs=NTFS used=1G\n"
                           L"disk number=1 type=dynamic capacity=100G\npart volume=span start=1M size=4G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=span start=1M size=3G\n"
                           L"disk number=3 type=dynamic capacity=100G\n";
    struct SRow {
        const char* name;
        std::vector<SPair> shares;
        long code;
        __int64 first, last, volume; // the extents on disks 1 and 2 after it, and the volume
    } rows[] = {
        {"the first extent cut", {{1, eDynamicDrive, -GiB}}, CEal::eNotSupported, 4 * GiB, 3 * GiB, 7 * GiB},
        {"the first extent cut while the last grows",
         {{1, eDynamicDrive, -GiB}, {2, eDynamicDrive, 2 * GiB}},
         CEal::eNotSupported,
         4 * GiB,
         3 * GiB,
         7 * GiB},
        {"the last extent cut", {{2, eDynamicDrive, -GiB}}, 0, 4 * GiB, 2 * GiB, 6 * GiB},
        {"the last extent cut and a new one on another disk",
         {{2, eDynamicDrive, -GiB}, {3, eDynamicDrive, 2 * GiB}},
         0,
         4 * GiB,
         2 * GiB,
         8 * GiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (int through : {1, 2}) {
            SCOPED_TRACE(through);
            Load(kSet);
            __int64 total = 0;
            for (const SPair& p : row.shares)
                total += p.size;
            CRecordingEal engine;
            ExpectOutcome(
                engine, [&](CRecordingEal& e) { return Aim(e, through, 0, eVolumePart).GrowVolume(row.shares, total); },
                row.code);
            CEal first, last;
            EXPECT_EQ(row.first, Aim(first, 1, 0, eVolumePart).GetRegionSize());
            EXPECT_EQ(row.last, Aim(last, 2, 0, eVolumePart).GetRegionSize());
            EXPECT_EQ(row.volume, first.GetVolumeSize());
        }
    }
}

// A file system fills its extents in order: only the last one grows in place. More room on the
// disk of an earlier extent, right after it, becomes a new extent at the volume's end, which is
// then the one the volume gives up room from.
TEST_F(EngineTest, AVolumeGrowsInPlaceOnlyAtItsLastExtent)
{
    // The volume's first extent is on disk 1, its last on disk 2; both have room right after.
    const wchar_t kSet[] = L"volume id=span type=spanned fs=NTFS used=1G\n"
                           L"disk number=1 type=dynamic capacity=100G\npart volume=span start=1M size=4G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=span start=1M size=3G\n";
    struct SRow {
        const char* name;
        std::vector<SPair> shares;
        std::vector<__int64> onFirstDisk, onSecondDisk; // the volume's extents there, in disk order
        __int64 shrinkFirst, shrinkSecond; // the room it can give up on each disk
    } rows[] = {
        {"the first extent's disk", {{1, eDynamicDrive, GiB}}, {4 * GiB, GiB}, {3 * GiB}, GiB, 0},
        {"the last extent's disk", {{2, eDynamicDrive, GiB}}, {4 * GiB}, {4 * GiB}, 0, 4 * GiB},
        {"both disks", {{1, eDynamicDrive, GiB}, {2, eDynamicDrive, 2 * GiB}}, {4 * GiB, GiB}, {5 * GiB}, GiB, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (int through : {1, 2}) {
            SCOPED_TRACE(through);
            Load(kSet);
            __int64 total = 0;
            for (const SPair& p : row.shares)
                total += p.size;
            CRecordingEal engine;
            ExpectOutcome(
                engine, [&](CRecordingEal& e) { return Aim(e, through, 0, eVolumePart).GrowVolume(row.shares, total); },
                0);
            std::vector<__int64> first, second;
            for (const SRegion& r : Regions(1, eVolumePart))
                first.push_back(r.size);
            for (const SRegion& r : Regions(2, eVolumePart))
                second.push_back(r.size);
            EXPECT_EQ(row.onFirstDisk, first);
            EXPECT_EQ(row.onSecondDisk, second);
            CEal firstPart, secondPart;
            EXPECT_EQ(7 * GiB + total, Aim(firstPart, 1, 0, eVolumePart).GetVolumeSize());
            EXPECT_EQ(row.shrinkFirst, firstPart.GetVolumeShrinkRoom());
            EXPECT_EQ(row.shrinkSecond, Aim(secondPart, 2, 0, eVolumePart).GetVolumeShrinkRoom());
        }
    }
}

// The room a volume part says its volume can give up on its disk is exactly what GrowVolume
// takes: a MiB more is refused.
TEST_F(EngineTest, AVolumePartTellsTheRoomItsVolumeCanGiveUpOnItsDisk)
{
    const wchar_t kSet[] = L"volume id=span type=spanned fs=NTFS used=1G\n"
                           L"volume id=full type=spanned fs=NTFS used=5G\n"
                           L"volume id=raw type=spanned fs=RAW\n"
                           L"volume id=mirror type=mirrored fs=NTFS used=1G\n"
                           L"volume id=simple type=simple fs=NTFS used=1G\n"
                           L"disk number=1 type=dynamic capacity=100G\npart volume=span start=1M size=4G\n"
                           L"part volume=full start=5G size=4G\npart volume=raw start=10G size=4G\n"
                           L"part volume=mirror start=15G size=2G\n"
                           L"disk number=2 type=dynamic capacity=100G\npart volume=span start=1M size=3G\n"
                           L"part volume=full start=5G size=3G\npart volume=raw start=10G size=3G\n"
                           L"part volume=mirror start=15G size=2G\npart volume=simple start=20G size=10G\n";
    // NTFS keeps its data and a twentieth, rounded up to a MiB: 1076 MiB of 1 GiB used, 5376 MiB
    // of 5 GiB.
    struct SRow {
        const char* name;
        int drive, index;
        __int64 room;
    } rows[] = {
        {"a spanned volume's first extent", 1, 0, 0},
        {"its last extent", 2, 0, 3 * GiB},
        {"a last extent its data nearly fill", 2, 1, 7 * GiB - 5376 * MiB},
        {"a volume of unknown contents", 2, 2, 0},
        {"a mirror", 2, 3, 0},
        {"a simple volume", 2, 4, 10 * GiB - 1076 * MiB},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CEal part;
        EXPECT_EQ(row.room, Aim(part, row.drive, row.index, eVolumePart).GetVolumeShrinkRoom());
        if (row.room == 0)
            continue;
        const __int64 more = -row.room - MiB;
        EXPECT_EQ(0, part.GrowVolume({{row.drive, eDynamicDrive, more}}, more));
        EXPECT_EQ(1, part.GrowVolume({{row.drive, eDynamicDrive, -row.room}}, -row.room));
    }
}

// On a disk of 4096-byte sectors a FAT volume formatted without a stored cluster has the
// cluster the engine gives it there, at least a sector: its limits follow that cluster, as its
// format and its properties do.
TEST_F(EngineTest, TheFileSystemLimitsTakeTheClusterOfTheVolumesSector)
{
    const wchar_t kSet[] = L"disk number=1 type=gpt capacity=10G geometry=1305,255,63,4096\n"
                           L"partition start=1M size=100M fs=FAT used=1M\n"
                           L"volume id=span type=spanned fs=FAT used=1M\n"
                           L"disk number=2 type=dynamic capacity=10G\npart volume=span start=1M size=60M\n"
                           L"disk number=3 type=dynamic capacity=10G geometry=1305,255,63,4096\n"
                           L"part volume=span start=1M size=40M\n";
    Load(kSet);
    struct SRow {
        const char* name;
        int drive;
        EDeviceType kind;
    } rows[] = {{"partition", 1, eGptPrimary}, {"spanned volume through its 512-byte disk", 2, eVolumePart}};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEal space;
        Aim(space, row.drive, 0, row.kind);
        _SVolumeData data;
        ASSERT_TRUE(space.FillFatInfos(&data));
        const __int64 cluster = (__int64)data.value[7];
        EXPECT_EQ(4096, cluster);
        __int64 smallest = 0, largest = 0;
        ASSERT_EQ(1, space.GetVolumeContingents(&smallest, &largest));
        // A reserved sector, two FATs of 4,087 entries and the root directory (16 KiB), whole
        // 4096-byte sectors each, then 4,085 clusters.
        EXPECT_EQ(4096 + 2 * 8192 + 16384 + 4085 * cluster, smallest);
        EXPECT_EQ(65524 * cluster, largest);
        EXPECT_EQ(smallest, space.GetVolumeMinSize());
    }
    // Growing the partition to 200 MiB keeps within 65,524 clusters of 4 KiB.
    CRecordingEal engine;
    ExpectOutcome(
        engine, [](CRecordingEal& e) { return Aim(e, 1, 0, eGptPrimary).ResizePartition(0, 100 * MiB); }, 0);
}

// A spanned or mirrored volume over a disk of 4096-byte sectors and one of 512-byte sectors,
// asked with members that are whole 512-byte sectors but not whole 4096-byte ones: each member
// is taken toward whole 4096-byte sectors and the volume is made.
TEST_F(EngineTest, AVolumeOverDisksOfTwoSectorSizesTakesWholeSectorsOfTheLargest)
{
    const wchar_t kSet[] = L"disk number=1 type=dynamic capacity=10G geometry=1305,255,63,4096\n"
                           L"disk number=2 type=dynamic capacity=10G\n";
    const __int64 member = (__int64)(1000.3 * MiB) / 512 * 512; // 1000.3 MiB in 512-byte sectors
    const __int64 whole = member / 4096 * 4096;
    struct SRow {
        const char* name;
        int (CEal::*create)(const std::vector<SPair>&, __int64, wchar_t, DWORD*);
        __int64 second; // the member on the 512-byte disk
        __int64 size;
        __int64 volume;
    } rows[] = {
        {"spanned", &CEal::CreateSpannedVolume, member, 2 * member, 2 * whole},
        {"mirrored", &CEal::CreateMirroredVolume, member, member, whole},
        {"mirrored, the second member a 512-byte sector larger", &CEal::CreateMirroredVolume, member + 512, member,
         whole},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CRecordingEal engine;
        DWORD unique = 0;
        EXPECT_EQ(
            1,
            (engine.*row.create)({{1, eDynamicDrive, member}, {2, eDynamicDrive, row.second}}, row.size, 0, &unique));
        EXPECT_TRUE(engine.errors.empty());
        CEal part;
        ASSERT_EQ(1, Aim(part, 2, 0, eVolumePart).IsPolyVolume());
        EXPECT_EQ(whole, part.GetRegionSize());
        EXPECT_EQ(row.volume, part.GetVolumeSize());
    }
}
