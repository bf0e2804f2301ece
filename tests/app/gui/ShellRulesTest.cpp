// The main window's, child frame's and report list's decisions as tables.
#include <gtest/gtest.h>
#include "ShellRules.h"

using namespace shell;

TEST(EngineWait, ReadyOnFirstTickLoadsAtOnce)
{
    int units = 0;
    EXPECT_EQ(EngineWait::LoadDiskMap, EngineWaitTick(units, true));
    EXPECT_EQ(60, units);
}

TEST(EngineWait, GivesUpOnTheThousandthTickAndNotBefore)
{
    int units = 0;
    for (int tick = 1; tick < 1000; ++tick)
        ASSERT_EQ(EngineWait::KeepWaiting, EngineWaitTick(units, false)) << "tick " << tick;
    EXPECT_EQ(EngineWait::GiveUp, EngineWaitTick(units, false));
}

TEST(EngineWait, ReadyOnTheLastTickStillLoads)
{
    int units = 59940;
    EXPECT_EQ(EngineWait::LoadDiskMap, EngineWaitTick(units, true));
}

TEST(CloseQuestion, NamesWhatRunsAsksWhileTheEngineStartsAndNothingOnceAllHasEnded)
{
    struct Row {
        bool running;
        bool engineReady;
        CloseQuestion asked;
    };
    static const Row rows[] = {
        {false, true, CloseQuestion::None},
        {true, true, CloseQuestion::NamesTheOperations},
        {false, false, CloseQuestion::EngineStarting},
        {true, false, CloseQuestion::NamesTheOperations},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.asked, CloseQuestionFor(row.running, row.engineReady)) << row.running << row.engineReady;
}

TEST(SidePanelWidth, ASavedWidthLeavesTheListAndTheMapTheirRoom)
{
    struct Row {
        int width, client, within;
    };
    static const Row rows[] = {
        {200, 1000, 200}, // the built-in width
        {600, 1000, 600}, // exactly the room left
        {601, 1000, 600}, // a pixel more
        {1700, 1000, 600}, // saved on a larger screen
        {500, 600, 300}, // a narrow window: half of it
        {200, 600, 200}, // fits the narrow window
        {300, 0, 0}, // a window of no width
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.within, SidePanelWidthWithin(row.width, row.client)) << row.width << " in " << row.client;
}

TEST(SplitRows, TheUsersListHeightLeavesBothPanesTheirLeast)
{
    struct Row {
        int height, client, within;
    };
    static const Row rows[] = {
        {200, 600, 200}, // room for both: as the user left it
        {560, 600, 560}, // exactly the map's least left
        {590, 600, 560}, // saved in a higher window
        {10, 600, 40}, // less than the list's least
        {50, 60, 30}, // a low frame: half of it each
        {100, 0, 0}, // a frame of no height
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.within, UserListHeightWithin(row.height, row.client)) << row.height << " in " << row.client;
}

TEST(SplitRows, ListGetsItsHeightWhenThereIsRoom)
{
    struct Row { int h, a, b, list, map; };
    static const Row rows[] = {
        {600, 300, 200, 200, 400},   // H >= A + B
        {500, 300, 200, 200, 300},   // exactly A + B
        {300, 400, 140, 140, 160},   // B < H / 2 although the map does not fit
        {400, 250, 199, 199, 201},   // H < 2B but H >= A + B is false: B < H/2 decides
        {300, 400, 200, 150, 150},   // neither: halves
        {301, 400, 200, 150, 150},   // halves by integer division
        {0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const auto heights = SplitRowHeights(row.h, row.a, row.b);
        EXPECT_EQ(row.list, heights.first) << row.h << " " << row.a << " " << row.b;
        EXPECT_EQ(row.map, heights.second) << row.h << " " << row.a << " " << row.b;
    }
}

namespace {

PartInfo Part(DWORD id, int multi = 0, DWORD volume = 0)
{
    PartInfo info;
    info.m_id = id;
    info.m_multiPart = multi;
    info.m_volumeUnique = volume;
    return info;
}

} // namespace

// Object ids count on past 65,535 and then hold any value, a volume's number (low 16 bits zero)
// among them: a row of a multi-part volume answers only to a key that names its volume.
TEST(ReportRows, MatchByIdOrByTheVolumeTheKeyNames)
{
    const DWORD kNone = hvdv::ReportRowKey::kNoVolume;
    struct Row {
        const char* name;
        PartInfo info;
        hvdv::ReportRowKey key;
        bool match;
    };
    const Row rows[] = {
        {"its own id", Part(0x00000012), {0x00000012}, true},
        {"another id", Part(0x00000012), {0x00000013}, false},
        {"another part of the volume", Part(0x00000012, 1, 0x00030000), {0x00000019, 0x00030000}, true},
        {"a part of another volume", Part(0x00000012, 1, 0x00030000), {0x00000019, 0x00040000}, false},
        {"single-part: ids only", Part(0x00000012, 0, 0x00030000), {0x00000019, 0x00030000}, false},
        {"a plain space whose id lies in the volume's range", Part(0x00000012, 1, 0x00030000), {0x00030007}, false},
        {"a plain space whose id is the volume's number", Part(0x00000012, 1, 0x00030000), {0x00030000}, false},
        {"a volume's row by its first part's id past 65,535",
         Part(0x00050012, 1, 0x00030000),
         {0x00050012, kNone},
         true},
        {"the volume's other part past 65,535", Part(0x00050012, 1, 0x00030000), {0x00060001, 0x00030000}, true},
        {"a plain space's row is not found by a volume", Part(0x00030000), {0x00000019, 0x00030000}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.match, RowMatchesKey(row.info, row.key)) << row.name;
}

TEST(ReportRows, MultiPartRowsShowTheWholeVolume)
{
    PartInfo info = Part(1, 1, 0x10000);
    info.m_sizeText = L"part";
    info.m_volumeSizeText = L"volume";
    info.m_statusText = L"Healthy";
    info.m_rolesText = L"(System)";
    EXPECT_STREQ(L"volume", ReportColumnText(info, 6));
    EXPECT_STREQ(L"Healthy (System)", ReportColumnText(info, 5));
    info.m_multiPart = 0;
    EXPECT_STREQ(L"part", ReportColumnText(info, 6));
}

TEST(ReportColumns, FitScalesOnlyTheMiddleColumns)
{
    const std::array<int, 9> widths = {70, 140, 90, 80, 80, 200, 100, 100, 60};  // S = 470, T = 920
    struct Row { int width; std::array<int, 9> expected; };
    const Row rows[] = {
        {2000, widths},                                         // room enough: nothing widens
        {920, widths},                                          // factor 1: unchanged
        {695, {70, 140, 45, 40, 40, 100, 100, 100, 60}},        // factor 0.5
        {470, widths},                                          // factor 0: unchanged
        {100, widths},                                          // negative factor: unchanged
        {605, {70, 140, 27, 24, 24, 60, 100, 100, 60}},         // factor 0.3, rounded half up
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, FitColumnWidths(widths, row.width)) << row.width;
}

TEST(ReportColumns, EqualSumsLeaveTheWidthsAlone)
{
    const std::array<int, 9> widths = {70, 140, 0, 0, 0, 0, 100, 100, 60};
    EXPECT_EQ(widths, FitColumnWidths(widths, 100));
}

// A rescan's record equals the list's only when every field does: a change in any one field,
// shown in a column or not, makes the list take the new record.
TEST(ReportRows, ARecordIsTheSameOnlyWhenEveryFieldIs)
{
    PartInfo base;
    base.m_id = 0x00010002;
    base.m_title = L"Data (D:)";
    base.m_multiPart = 1;
    base.m_volumeUnique = 0x00050000;
    struct Change {
        const char* field;
        void (*apply)(PartInfo&);
    };
    const Change changes[] = {
        {"id", [](PartInfo& r) { r.m_id = 7; }},
        {"title", [](PartInfo& r) { r.m_title = L"x"; }},
        {"device name", [](PartInfo& r) { r.m_deviceName = L"x"; }},
        {"kind", [](PartInfo& r) { r.m_kindText = L"x"; }},
        {"status", [](PartInfo& r) { r.m_statusText = L"x"; }},
        {"size text", [](PartInfo& r) { r.m_sizeText = L"x"; }},
        {"free text", [](PartInfo& r) { r.m_freeText = L"x"; }},
        {"size", [](PartInfo& r) { r.m_size = 1; }},
        {"free", [](PartInfo& r) { r.m_free = 1; }},
        {"drive kind", [](PartInfo& r) { r.m_driveKindText = L"x"; }},
        {"letter", [](PartInfo& r) { r.m_letterText = L"x"; }},
        {"file system", [](PartInfo& r) { r.m_fileSystemText = L"x"; }},
        {"percent", [](PartInfo& r) { r.m_percentText = L"x"; }},
        {"roles", [](PartInfo& r) { r.m_rolesText = L"x"; }},
        {"colour", [](PartInfo& r) { r.m_colour = 1; }},
        {"enabled commands", [](PartInfo& r) { r.m_enabledCommands = 1; }},
        {"multi-part", [](PartInfo& r) { r.m_multiPart = 0; }},
        {"volume", [](PartInfo& r) { r.m_volumeUnique = 0x00060000; }},
        {"volume size", [](PartInfo& r) { r.m_volumeSize = 1; }},
        {"volume free", [](PartInfo& r) { r.m_volumeFree = 1; }},
        {"volume size text", [](PartInfo& r) { r.m_volumeSizeText = L"x"; }},
        {"volume free text", [](PartInfo& r) { r.m_volumeFreeText = L"x"; }},
        {"volume percent", [](PartInfo& r) { r.m_volumePercentText = L"x"; }},
    };
    const PartInfo copy = base;
    EXPECT_TRUE(SameReportRecord(base, copy));
    for (const Change& change : changes) {
        PartInfo changed = base;
        change.apply(changed);
        EXPECT_FALSE(SameReportRecord(base, changed)) << change.field;
        EXPECT_FALSE(SameReportRecord(changed, base)) << change.field;
    }
}
