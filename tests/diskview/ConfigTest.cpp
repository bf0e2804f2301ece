/*
 * Checks that the library's own configuration (CLibConfig) and the program's global
 * g_diskViewConfig answer each numbered setting slot with the expected value. Three tables pair a
 * slot number and getter name with a getter and the expected values. Numeric rows hold separate
 * library and program values, start rows compare against GetSysColor, and text rows share one
 * string. The first test collects slot numbers from all three tables and requires them to cover 1
 * to 65 exactly once. The remaining tests check relations between values and how Current and
 * SetCurrent switch the active configuration.
 */
#include "CDiskViewConfig.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using hvdv::CLibConfig;

using Getter = long long (*)(const CLibConfig&);
// One numeric setting; library and program hold the expected value for each configuration,
// compared in long long so colours, sizes and -1 share one type.
struct NumberSlot {
    int slot;
    const char* name;
    Getter get;
    long long library;
    long long program;
};

// A captureless lambda converts to the plain function pointer Getter, so the tables can stay const
// arrays of aggregates.
#define GETTER(fn) [](const CLibConfig& c) { return static_cast<long long>(c.fn()); }
// #fn turns the getter name into the text shown by SCOPED_TRACE when a row fails.
#define NUMBER(n, fn, lib, prog) {n, #fn, GETTER(fn), lib, prog}
// The fourth initializer fills StartSlot::sysColour with the GetSysColor index.
#define START(n, fn, index) {n, #fn, GETTER(fn), index}

// Slots 1-3, 27, 32, 35-37 and 55-59 are absent here because the other two tables list them. The
// two columns differ at slots 4, 7, 8, 41, 43, 44 and at 60-65, where the library answers -1 and
// the program answers a resource id.
const NumberSlot kNumberSlots[] = {
    NUMBER(4, CaptionHeight, 15, 17),
    NUMBER(5, CaptionOffset, 0, 0),
    NUMBER(6, UsageBarHeight, 10, 10),
    NUMBER(7, UsageBarInset, 4, 6),
    NUMBER(8, UsageBarGap, 4, 6),
    NUMBER(9, TextInset, 4, 4),
    NUMBER(10, TextLineGap, 2, 2),
    NUMBER(11, HeaderTextX, 8, 8),
    NUMBER(12, HeaderTextStep, 8, 8),
    NUMBER(13, HeaderLineStep, 12, 12),
    NUMBER(14, MinBlockWidth, 60, 60),
    NUMBER(15, WarningTextColour, 0x000000FF, 0x000000FF),
    NUMBER(16, PrimaryColour, 0xFF000080, 0xFF000080),
    NUMBER(17, LogicalColour, 0xFF0000FF, 0xFF0000FF),
    NUMBER(18, ExtendedColour, 0xFF008000, 0xFF008000),
    NUMBER(19, UnallocatedColour, 0xFF000000, 0xFF000000),
    NUMBER(20, FreeSpaceColour, 0xFF00FF00, 0xFF00FF00),
    NUMBER(21, VolumeColour, 0xFF808000, 0xFF808000),
    NUMBER(22, Volume5Colour, 0xFF008080, 0xFF008080),
    NUMBER(23, Volume6Colour, 0xFF800080, 0xFF800080),
    NUMBER(24, Volume7Colour, 0xFF800000, 0xFF800000),
    NUMBER(25, Volume8Colour, 0xFF00FFFF, 0xFF00FFFF),
    NUMBER(26, GradientMask, 0x80FFFFFF, 0x80FFFFFF),
    NUMBER(28, PartButtonX, 3, 3),
    NUMBER(29, PartButtonY, 2, 2),
    NUMBER(30, PartButtonWidth, 12, 12),
    NUMBER(31, PartButtonHeight, 12, 12),
    NUMBER(33, DefaultRowWidth, 300, 300),
    NUMBER(34, Reserved34, 200, 200),
    NUMBER(38, HeaderIconY, 28, 28),
    NUMBER(39, HeaderIconX, 8, 8),
    NUMBER(40, RowMarginTop, 2, 2),
    NUMBER(41, RowMarginSide, 2, 1),
    NUMBER(42, RowMarginBottom, 4, 4),
    NUMBER(43, RowHeight, 81, 82),
    NUMBER(44, HeaderWidth, 100, 110),
    NUMBER(45, HeaderInset, 2, 2),
    NUMBER(46, HeaderEdgeWidth, 2, 2),
    NUMBER(47, DriveButtonX, 4, 4),
    NUMBER(48, DriveButtonY, 4, 4),
    NUMBER(49, DriveButtonWidth, 12, 12),
    NUMBER(50, DriveButtonHeight, 12, 12),
    NUMBER(51, PaintColour, 0xFFA52A2A, 0xFFA52A2A),
    NUMBER(52, UsedBarColour, 0x7FA52A2A, 0x7FA52A2A),
    NUMBER(53, Reserved53, 0xFF4682B4, 0xFF4682B4),
    NUMBER(54, Reserved54, 0xFFFFFFFF, 0xFFFFFFFF),
    NUMBER(60, CaptionBitmapLeft, -1, IDB_SPACE_CAPTION_LEFT),
    NUMBER(61, CaptionBitmapMiddle, -1, IDB_SPACE_CAPTION_MIDDLE),
    NUMBER(62, CaptionBitmapRight, -1, IDB_SPACE_CAPTION_RIGHT),
    NUMBER(63, AltCaptionBitmapLeft, -1, IDB_SPACE_CAPTION_LEFT),
    NUMBER(64, AltCaptionBitmapMiddle, -1, IDB_SPACE_CAPTION_MIDDLE),
    NUMBER(65, AltCaptionBitmapRight, -1, IDB_SPACE_CAPTION_RIGHT),
};

// Colours taken from the Windows colour scheme when first asked for.
struct StartSlot {
    int slot;
    const char* name;
    Getter get;
    // Index handed to GetSysColor when the test computes the expected value.
    int sysColour;
};

// Expected values come from the running system's colour scheme, so the test cannot fix them as
// literals.
const StartSlot kStartSlots[] = {
    START(27, HighlightColour, COLOR_HIGHLIGHT),
    START(55, UsageBarColour, COLOR_GRAYTEXT),
    START(56, FaceColour, COLOR_BTNFACE),
    START(57, ViewBackColour, COLOR_BTNFACE),
    START(58, RowBackColour, COLOR_WINDOW),
    START(59, SpaceBackColour, COLOR_WINDOW),
};

using TextGetter = const wchar_t* (*)(const CLibConfig&);
struct TextSlot {
    int slot;
    const char* name;
    TextGetter get;
    const wchar_t* value; // the same for both classes
};

// The getter returns the configuration's pointer unchanged; the test compares contents.
#define TEXT_SLOT(n, fn, value) {n, #fn, [](const CLibConfig& c) { return c.fn(); }, value}

const TextSlot kTextSlots[] = {
    TEXT_SLOT(1, PartGadgetClass, L"HvPartGadget"),
    TEXT_SLOT(2, PartBoldFace, L"\u5B8B\u4F53"),
    TEXT_SLOT(3, PartNormalFace, L"\u5B8B\u4F53"),
    TEXT_SLOT(32, DiskViewClass, L"HvDiskView"),
    TEXT_SLOT(35, DriveGadgetClass, L"HvDiskGadget"),
    TEXT_SLOT(36, DriveBoldFace, L"\u5B8B\u4F53"),
    TEXT_SLOT(37, DriveNormalFace, L"\u5B8B\u4F53"),
};

TEST(ConfigTest, AllSixtyFiveGettersOfBothClasses)
{
    CLibConfig library;
    // The program configuration goes through the same CLibConfig getters as the library one.
    const CDiskViewConfig& program = g_diskViewConfig;
    std::vector<int> slots;
    for (const NumberSlot& s : kNumberSlots) {
        SCOPED_TRACE(testing::Message() << "slot " << s.slot << " " << s.name);
        EXPECT_EQ(s.library, s.get(library));
        EXPECT_EQ(s.program, s.get(program));
        slots.push_back(s.slot);
    }
    for (const StartSlot& s : kStartSlots) {
        SCOPED_TRACE(testing::Message() << "slot " << s.slot << " " << s.name);
        const long long expected = static_cast<long long>(::GetSysColor(static_cast<int>(s.sysColour)));
        EXPECT_EQ(expected, s.get(library));
        EXPECT_EQ(expected, s.get(program));
        slots.push_back(s.slot);
    }
    for (const TextSlot& s : kTextSlots) {
        SCOPED_TRACE(testing::Message() << "slot " << s.slot << " " << s.name);
        // Wrapping the expected text in std::wstring makes EXPECT_EQ compare characters instead of
        // pointer addresses.
        EXPECT_EQ(std::wstring(s.value), s.get(library));
        EXPECT_EQ(std::wstring(s.value), s.get(program));
        slots.push_back(s.slot);
    }
    // Every slot from 1 to 65 is checked, each once.
    const int kSlotCount = 65;
    // allSlots holds 1..65; after sorting, equality fails on a gap or a repeat, e.g. slot 27
    // listed twice with 28 missing.
    std::vector<int> allSlots(kSlotCount);
    std::iota(allSlots.begin(), allSlots.end(), 1);
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(allSlots, slots);
}

TEST(ConfigTest, DerivedValuesHold)
{
    CLibConfig library;
    for (const CLibConfig* c : {static_cast<const CLibConfig*>(&library),
                                static_cast<const CLibConfig*>(&g_diskViewConfig)}) {
        EXPECT_EQ(c->DriveBoldFace(), c->DriveNormalFace()); // one face for both drive fonts
        // With HeaderTextStep 8 and HeaderIconY 28 in both configurations, 8 + 20 = 28.
        EXPECT_EQ(c->HeaderTextStep() + 20, c->HeaderIconY());
        EXPECT_EQ(0, c->CaptionOffset());
    }
}

TEST(ConfigTest, ProgramConfigurationIsCurrentFromStaticConstruction)
{
    // ASSERT stops the test here, since the next lines read through Current.
    ASSERT_EQ(&g_diskViewConfig, CLibConfig::Current());
    EXPECT_EQ(82, CLibConfig::Current()->RowHeight());
    EXPECT_EQ(110, CLibConfig::Current()->HeaderWidth());
}

TEST(ConfigTest, SetCurrentSwitchesAndADestroyedConfigurationWithdrawsItself)
{
    {
        CLibConfig library;
        // After this call Current answers with the local library values, 81 and 100 instead of the
        // program's 82 and 110.
        g_diskViewConfig.SetCurrent(&library);
        EXPECT_EQ(81, CLibConfig::Current()->RowHeight());
        EXPECT_EQ(100, CLibConfig::Current()->HeaderWidth());
    }
    // The destroyed configuration is no longer reachable; the built-in values answer.
    ASSERT_NE(nullptr, CLibConfig::Current());
    // 81 is the library row height, which differs from the program's 82.
    EXPECT_EQ(81, CLibConfig::Current()->RowHeight());
    // Restores the program configuration so later tests that read Current see 82 again.
    g_diskViewConfig.SetCurrent(&g_diskViewConfig);
    EXPECT_EQ(82, CLibConfig::Current()->RowHeight());
}

} // namespace
