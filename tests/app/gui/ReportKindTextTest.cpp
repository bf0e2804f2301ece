// The report list's layout column for the volume kinds the engine reports, read from the program's
// resource library as the list shows them.
#include <gtest/gtest.h>
#include <string>
#include "AppGuiScratch.h"
#include "DiskMapTexts.h"
#include "EalTypes.h"

TEST(ReportKindText, EachVolumeKindIsNamedAsTheEngineReportsIt)
{
    HMODULE resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, resources);
    struct Row {
        hvdv::EDeviceType kind;
        const wchar_t* text;
    };
    static const Row rows[] = {
        {hvdv::eStripedVolume, L"Striped"},
        {hvdv::eSpannedVolume, L"Spanned"},
        {hvdv::eMirroredVolume, L"Mirrored"},
        {hvdv::eRaid5Volume, L"RAID-5"},
        // A simple dynamic volume shares its text with the partitions: both are simple layouts.
        {hvdv::eVolumePart, L"Simple"},
        {hvdv::eBasicPrimary, L"Simple"},
        {hvdv::eLogical, L"Simple"},
    };
    for (const Row& row : rows) {
        wchar_t text[64] = {};
        ::LoadStringW(resources, hvdv::SpaceKindTextId(row.kind), text, 64);
        EXPECT_EQ(std::wstring(row.text), text) << row.kind;
    }
    ::FreeLibrary(resources);
}
