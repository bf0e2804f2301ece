// CFormatChoices: what the format dialog offers for a partition of a given size: the file
// systems that suit the size, the cluster sizes the engine accepts for the chosen file system
// with the engine's default, and the cluster size that a chosen text stands for. Texts come
// from the resource library; cluster sizes from the engine. Callable from any thread.
#pragma once

#include "DialogsFramework.h"
#include "QuonrsIds.h"

#include <vector>

class CFormatChoices
{
public:
    // File-system list indexes and their strings.
    enum { kNtfs = 0, kFat32 = 1, kFat16 = 2 };
    enum : UINT { kNtfsText = IDS_NTFS, kFat32Text = IDS_FAT32, kFat16Text = IDS_FAT };

    // The file systems offered for a partition or volume of partitionSize bytes on disks of
    // sectorSize-byte sectors (the largest of a volume's disks), in list order: NTFS always,
    // FAT32 below 33 GiB, FAT16 below 4 GiB less 1 MiB; none that has no valid cluster at or
    // above the sector (FAT32 below 33 MiB, or below about 256 MiB on 4096-byte sectors). FileSystems gives their
    // indexes (kNtfs...), FileSystemTexts their string ids, FileSystemAt the index of list entry
    // `entry` (-1 for none).
    static std::vector<int> FileSystems(LONGLONG partitionSize, int sectorSize = 512);
    static std::vector<UINT> FileSystemTexts(LONGLONG partitionSize, int sectorSize = 512);
    static int FileSystemAt(LONGLONG partitionSize, int sectorSize, int entry);

    // The cluster texts for the file system fileSystem (kNtfs...), and the default's text
    // (empty when the engine has no default in the table). No file system: nothing. A cluster
    // is never smaller than a sector of the disk (sectorSize bytes): smaller ones are not
    // offered, and a smaller default gives way to the smallest size offered.
    struct ClusterList
    {
        std::vector<CString> texts;
        CString defaultText;
        // The entry to select: the default's, or 0 when the default text is empty; -1 when no
        // entry has the default text.
        int Selection() const;
    };
    static ClusterList ClusterSizes(int fileSystem, LONGLONG partitionSize, int sectorSize = 512);

    // The cluster size a chosen text names (the dialogs' one table, see ClusterSizeFromText in
    // DialogHelpers); the last matching text wins, no match keeps preset.
    static int ClusterSizeFromText(const CString& text, int preset);
};
