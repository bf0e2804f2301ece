// Which file systems become smaller: only those the engine reads and moves (NTFS, FAT, FAT32, a
// disk set's FAT16 being FAT), and a partition or volume without one. Any other keeps at least
// its size, whatever the engine is asked (506), and still moves and grows.
#include "EngineFixture.h"

#include <string>

using namespace hvdv;

namespace {

struct SFileSystemRow {
    const wchar_t* fs; // as the disk set writes it; nullptr: none
    const wchar_t* reported; // as the engine names it
    bool shrinks;
};

const SFileSystemRow kFileSystems[] = {
    {L"NTFS", L"NTFS", true},   {L"FAT", L"FAT", true},    {L"FAT16", L"FAT", true},
    {L"FAT32", L"FAT32", true}, {nullptr, nullptr, true},  {L"exFAT", L"exFAT", false},
    {L"UDF", L"UDF", false},    {L"CDFS", L"CDFS", false}, {L"RAW", L"RAW", false},
};

// A GPT disk with one 2 GiB partition of this file system (100 MiB used), free room after it.
std::wstring PartitionSet(const SFileSystemRow& row)
{
    std::wstring set = L"disk number=1 type=gpt capacity=20G\npartition start=1M size=2G";
    if (row.fs)
        set += std::wstring(L" fs=") + row.fs + L" used=100M";
    return set + L"\n";
}

// A spanned volume of this file system over two dynamic disks, its last extent on disk 2.
std::wstring VolumeSet(const SFileSystemRow& row)
{
    std::wstring set = L"volume id=v type=spanned";
    if (row.fs)
        set += std::wstring(L" fs=") + row.fs + L" used=100M";
    return set
        + L"\ndisk number=1 type=dynamic capacity=20G\npart volume=v start=1M size=1G\n"
          L"disk number=2 type=dynamic capacity=20G\npart volume=v start=1M size=1G\n";
}

CRecordingEal& Partition(CRecordingEal& e)
{
    e.ResetPointer(1, eUnknown, 0, eGptPrimary, 0);
    return e;
}

CRecordingEal& LastExtent(CRecordingEal& e)
{
    e.ResetPointer(2, eUnknown, 0, eVolumePart, 0);
    return e;
}

} // namespace

TEST_F(EngineTest, OnlyFileSystemsTheEngineMovesBecomeSmaller)
{
    for (const SFileSystemRow& row : kFileSystems) {
        SCOPED_TRACE(row.fs ? Narrow(row.fs) : "no file system");
        const long shrinking = row.shrinks ? 0 : CEal::eTooSmall;

        // A partition: what the program is told, and what a resize does.
        Load(PartitionSet(row).c_str());
        {
            CRecordingEal e;
            const wchar_t* fs = Partition(e).GetFileSystemType();
            EXPECT_EQ(row.reported ? std::wstring(row.reported) : L"(none)", fs ? std::wstring(fs) : L"(none)");
            __int64 smallest = 0, largest = 0;
            e.GetVolumeContingents(&smallest, &largest);
            if (row.shrinks) {
                EXPECT_LT(e.GetVolumeMinSize(), 2 * GiB);
            } else {
                EXPECT_EQ(2 * GiB, e.GetVolumeMinSize());
                EXPECT_EQ(2 * GiB, smallest);
            }
        }
        {
            CRecordingEal e;
            ExpectOutcome(
                e, [](CRecordingEal& p) { return Partition(p).ResizePartition(0, -GiB / 2); }, shrinking);
        }
        Load(PartitionSet(row).c_str());
        {
            CRecordingEal e;
            ExpectOutcome(
                e, [](CRecordingEal& p) { return Partition(p).ResizePartition(0, GiB / 2); }, 0);
        }
        Load(PartitionSet(row).c_str());
        {
            CRecordingEal e;
            ExpectOutcome(
                e, [](CRecordingEal& p) { return Partition(p).ResizePartition(4 * GiB, 0); }, 0);
        }

        // A spanned volume: the room its last extent offers, and what GrowVolume does with it.
        Load(VolumeSet(row).c_str());
        {
            CRecordingEal e;
            EXPECT_EQ(row.shrinks, LastExtent(e).GetVolumeShrinkRoom() > 0);
            ExpectOutcome(
                e,
                [](CRecordingEal& p) {
                    return LastExtent(p).GrowVolume({{2, eDynamicDrive, -GiB / 2}}, -GiB / 2);
                },
                shrinking);
        }
        if (!row.shrinks) {
            // The volume grows as a whole, but its last extent would give up room: the file system
            // would have to move.
            Load(VolumeSet(row).c_str());
            CRecordingEal e;
            ExpectOutcome(
                e,
                [](CRecordingEal& p) {
                    return LastExtent(p).GrowVolume({{2, eDynamicDrive, -GiB / 2}, {1, eDynamicDrive, GiB}}, GiB / 2);
                },
                CEal::eTooSmall);
        }
    }
}
