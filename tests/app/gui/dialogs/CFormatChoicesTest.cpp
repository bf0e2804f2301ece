/*
 * Checks which file systems and cluster sizes the format dialog offers for a partition size,
 * optionally with a sector size, and how a chosen cluster text maps back to bytes. FileSystems
 * returns codes that index {IDS_NTFS, IDS_FAT32, IDS_FAT} in that order; FileSystemTexts gives the
 * matching string ids, and FileSystemAt gives one entry or -1 past the end. ClusterSizes builds a
 * ClusterList from the engine's NEal functions, and its Selection finds the default text within
 * the list. Tests that compare resource strings load the resource library first.
 */
#include "CFormatChoices.h"
#include "DialogHelpers.h"
#include "DialogsTestSupport.h"
#include "NEal.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

TEST(FormatChoices, FileSystemsFollowThePartitionSize)
{
    struct Row
    {
        LONGLONG size;
        std::vector<UINT> expected;
    };
    // Rows lie on each side of two bounds: from 0x840000000 up only NTFS is offered, just below it
    // FAT32 joins, and just below 0xFFF00000 FAT joins as well; the largest size offers only NTFS.
    const Row rows[] = {
        {0x840000000LL, {IDS_NTFS}},
        {0x840000000LL - 1, {IDS_NTFS, IDS_FAT32}},
        {0x100000000LL, {IDS_NTFS, IDS_FAT32}},
        {0xFFF00000LL, {IDS_NTFS, IDS_FAT32}},
        {0xFFF00000LL - 1, {IDS_NTFS, IDS_FAT32, IDS_FAT}},
        {512LL * 1024 * 1024, {IDS_NTFS, IDS_FAT32, IDS_FAT}},
        {0x10000000000LL, {IDS_NTFS}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, CFormatChoices::FileSystemTexts(row.size)) << std::hex << row.size;
}

// A file system is offered only where the engine takes a cluster of at least the sector of the
// disks for that size; the list entry names the file system it shows.
TEST(FormatChoices, FileSystemsFollowTheSectorOfTheDisks)
{
    const LONGLONG kMiB = 1024 * 1024;
    struct Row {
        const char* name;
        LONGLONG size;
        int sector;
        std::vector<int> expected;
    };
    // Each row either keeps a file system or loses it. FAT32 of 200 MiB goes with 4096-byte
    // sectors but not with 512; 20 MiB is too small for FAT32 at any sector size; 6 GiB drops
    // FAT16.
    const Row rows[] = {
        {"200 MiB, 512-byte sectors",
         200 * kMiB,
         512,
         {CFormatChoices::kNtfs, CFormatChoices::kFat32, CFormatChoices::kFat16}},
        {"200 MiB, 4096-byte sectors: no FAT32", 200 * kMiB, 4096, {CFormatChoices::kNtfs, CFormatChoices::kFat16}},
        {"1 GiB, 4096-byte sectors",
         1024 * kMiB,
         4096,
         {CFormatChoices::kNtfs, CFormatChoices::kFat32, CFormatChoices::kFat16}},
        {"20 MiB, 512-byte sectors: too small for FAT32",
         20 * kMiB,
         512,
         {CFormatChoices::kNtfs, CFormatChoices::kFat16}},
        {"6 GiB, 4096-byte sectors", 6144 * kMiB, 4096, {CFormatChoices::kNtfs, CFormatChoices::kFat32}},
    };
    static const UINT kTexts[] = {IDS_NTFS, IDS_FAT32, IDS_FAT};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, CFormatChoices::FileSystems(row.size, row.sector));
        std::vector<UINT> texts;
        for (size_t entry = 0; entry < row.expected.size(); ++entry) {
            texts.push_back(kTexts[row.expected[entry]]);
            // Each position in the list names the code at that index of FileSystems.
            EXPECT_EQ(row.expected[entry], CFormatChoices::FileSystemAt(row.size, row.sector, static_cast<int>(entry)));
        }
        EXPECT_EQ(texts, CFormatChoices::FileSystemTexts(row.size, row.sector));
        // One position past the last entry gives -1.
        EXPECT_EQ(-1, CFormatChoices::FileSystemAt(row.size, row.sector, static_cast<int>(row.expected.size())));
    }
}

TEST(FormatChoices, ClusterSizesAreTheEnginesWithItsDefaultSelected)
{
    dialogtests::ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    const LONGLONG size = 2LL * 1024 * 1024 * 1024;
    struct Row
    {
        int fileSystem;
        long (*defaultSize)(__int64);
        long (*validSize)(__int64, long);
    };
    const Row rows[] = {
        {CFormatChoices::kNtfs, &NEal::GetNtfsDefaultClusterSize, &NEal::GetNtfsAllValidClusterSize},
        {CFormatChoices::kFat32, &NEal::GetFat32DefaultClusterSize, &NEal::GetFat32AllValidClusterSize},
        {CFormatChoices::kFat16, &NEal::GetFat16DefaultClusterSize, &NEal::GetFat16AllValidClusterSize},
    };
    for (const Row& row : rows) {
        std::vector<CString> expected;
        // Walks the engine's valid sizes by feeding each result back in: starting from 0, each
        // call returns the next valid size after c, and 0 ends the walk.
        for (long c = row.validSize(size, 0); c != 0; c = row.validSize(size, c))
            expected.push_back(ClusterSizeText(c));
        const CFormatChoices::ClusterList list = CFormatChoices::ClusterSizes(row.fileSystem, size);
        ASSERT_FALSE(list.texts.empty()) << row.fileSystem;
        // Compared with == inside EXPECT_TRUE rather than with EXPECT_EQ.
        EXPECT_TRUE(expected == list.texts) << row.fileSystem;
        EXPECT_EQ(ClusterSizeText(row.defaultSize(size)), list.defaultText);
        ASSERT_GE(list.Selection(), 0);
        // Selection must land on the engine's default for that file system and size.
        EXPECT_EQ(list.defaultText, list.texts[list.Selection()]);
    }
    // Codes outside the three file systems, here -1 and 3, give an empty list.
    EXPECT_TRUE(CFormatChoices::ClusterSizes(-1, size).texts.empty());
    EXPECT_TRUE(CFormatChoices::ClusterSizes(3, size).texts.empty());
}

TEST(FormatChoices, SelectionFallsBackToTheFirstEntryWithoutADefault)
{
    CFormatChoices::ClusterList list;
    list.texts = {CString(L"a"), CString(L"b")};
    // With no default text the first entry is selected; a default that matches selects its index,
    // and one that matches nothing gives -1.
    EXPECT_EQ(0, list.Selection());
    list.defaultText = L"b";
    EXPECT_EQ(1, list.Selection());
    list.defaultText = L"c";
    EXPECT_EQ(-1, list.Selection());
}

TEST(FormatChoices, ChosenTextNamesItsClusterSize)
{
    dialogtests::ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    struct Row
    {
        UINT id;
        int expected;
    };
    static const Row kRows[] = {{IDS_CLUSTER_512, 512},   {IDS_CLUSTER_1024, 1024},   {IDS_CLUSTER_2048, 2048},
                                {IDS_CLUSTER_4096, 4096}, {IDS_CLUSTER_DEFAULT, 4096}, {IDS_CLUSTER_8192, 8192},
                                {IDS_CLUSTER_16K, 16384}, {IDS_CLUSTER_32K, 32768},    {IDS_CLUSTER_64K, 65536}};
    // Each cluster-size string maps back to its byte count, and the default entry maps to 4096.
    // Unknown or empty text returns the fallback argument, 777 here.
    for (const Row& row : kRows)
        EXPECT_EQ(row.expected, CFormatChoices::ClusterSizeFromText(CString(dialogtests::Text(row.id).c_str()), 777))
            << row.id;
    EXPECT_EQ(777, CFormatChoices::ClusterSizeFromText(CString(L"no such size"), 777));
    EXPECT_EQ(777, CFormatChoices::ClusterSizeFromText(CString(), 777));
}

TEST(FormatChoices, NoClusterSmallerThanTheDisksSectorIsOffered)
{
    dialogtests::ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    const LONGLONG kMiB = 1024 * 1024;
    struct Row {
        const char* name;
        int fileSystem;
        LONGLONG size;
        int sector;
        int smallest; // the first size offered, and the one selected
        int selected;
    };
    // With sectors above 512 the smallest size offered is the sector itself. The selection is the
    // engine's default unless that default is smaller than the sector; then it gives way to the
    // smallest size offered, as the FAT row of 64 MiB shows.
    const Row rows[] = {
        {"NTFS, 512-byte sectors", CFormatChoices::kNtfs, 1024 * kMiB, 512, 512, 4096},
        {"NTFS, 4096-byte sectors", CFormatChoices::kNtfs, 1024 * kMiB, 4096, 4096, 4096},
        {"FAT32 of 1 GiB, 4096-byte sectors", CFormatChoices::kFat32, 1024 * kMiB, 4096, 4096, 4096},
        {"FAT32 of 200 MiB, 512-byte sectors: a 2048-byte default", CFormatChoices::kFat32, 200 * kMiB, 512, 512, 2048},
        {"FAT of 64 MiB, 4096-byte sectors: the default gives way", CFormatChoices::kFat16, 64 * kMiB, 4096, 4096,
         4096},
    };
    for (const Row& row : rows) {
        const CFormatChoices::ClusterList list = CFormatChoices::ClusterSizes(row.fileSystem, row.size, row.sector);
        ASSERT_FALSE(list.texts.empty()) << row.name;
        EXPECT_EQ(ClusterSizeText(row.smallest), list.texts.front()) << row.name;
        // Every power of two from 512 up to below the sector must be missing; for 4096-byte
        // sectors those are 512, 1024 and 2048.
        for (int small = 512; small < row.sector; small *= 2)
            for (const CString& text : list.texts)
                EXPECT_NE(ClusterSizeText(small), text) << row.name;
        ASSERT_GE(list.Selection(), 0) << row.name;
        EXPECT_EQ(ClusterSizeText(row.selected), list.texts[list.Selection()]) << row.name;
    }
    // FAT32 of 200 MiB takes no cluster of a 4096-byte sector or more: nothing is offered.
    EXPECT_TRUE(CFormatChoices::ClusterSizes(CFormatChoices::kFat32, 200 * kMiB, 4096).texts.empty());
}
