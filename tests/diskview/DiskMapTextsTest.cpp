// Texts of drive rows and spaces, and the tables behind them.
#include <gtest/gtest.h>
#include "DiskMapTexts.h"
#include "SpaceKindTables.h"
#include "QuonrsIds.h"

#include <cstdio>
#include <type_traits>
#include <vector>

using namespace hvdv;

namespace {

// Every string is "<id>"; the format strings the composers pass arguments to are real.
std::wstring Load(UINT id)
{
    // Only the four format strings that the composers fill with numbers are real, so their output
    // can be checked whole, for example "bus 1 tgt 2 lun 3". Any other id comes back as its number
    // in angle brackets, so an expectation such as "<433>" names exactly which string a composer
    // picked.
    switch (id) {
    case IDS_SMART_STATUS: return L"T=%u F=%u R=%u H=%u";
    case IDS_ADDRESS_CHANNEL_BUS_TARGET_LUN: return L"ch %d bus %d tgt %d lun %d";
    case IDS_ADDRESS_BUS_TARGET_LUN: return L"bus %d tgt %d lun %d";
    case IDS_ADDRESS_PORT_TARGET_LUN: return L"other %d/%d/%d";
    default: return L"<" + std::to_wstring(id) + L">";
    }
}

} // namespace

// A busy drive's text depends on the operation and not on the state: a disk wipe gets the wiping
// progress text with the flag set, while another busy operation such as Format gets the generic
// busy text with the flag clear. When not busy, the code is ignored: WipeDisk with no media still
// reads "no media". A state value outside the enum, 11 here, falls through to the unknown text.
TEST(DiskMapTexts, DriveStateTextIdTable)
{
    // The expected TextId pairs a string id with a flag, and EXPECT_EQ compares both members.
    struct Case {
        bool busy;
        OperationCode code;
        EDeviceState state;
        TextId expected;
    } cases[] = {
        {true, opcode::WipeDisk, eStateHealthy, {IDS_PROGRESS_WIPING, true}},
        {true, opcode::Format, eStateHealthy, {IDS_BUSY_WITH_OPERATION, false}},
        {false, opcode::WipeDisk, eStateNoMedia, {IDS_STATE_NO_MEDIA, false}},
        {false, opcode::Idle, eStateInitializing, {IDS_STATE_INITIALIZING, false}},
        {false, opcode::Idle, eStateFailed, {IDS_STATE_FAILED, false}},
        {false, opcode::Idle, eStateOffline, {IDS_STATE_OFFLINE, false}},
        {false, opcode::Idle, eStateHealthy, {IDS_STATE_ONLINE, false}},
        {false, opcode::Idle, eStateBusy, {IDS_STATE_CHANGING_LAYOUT, false}},
        // A disk the database lists but that is not there is no online disk.
        {false, opcode::Idle, eStateMissing, {IDS_STATE_MISSING, false}},
        {false, opcode::Idle, eStateUnknown, {IDS_STATE_UNKNOWN, false}},
        {false, opcode::Idle, static_cast<EDeviceState>(11), {IDS_STATE_UNKNOWN, false}},
    };
    // The trace prints each row's inputs, so a failing row can be told apart from the others in
    // the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.busy << " " << c.code << " " << c.state);
        EXPECT_EQ(c.expected, DriveStateTextId(c.busy, c.code, c.state));
    }
}

// Whether a drive state gets a detail note depends on the row kind. A missing Basic disk gets
// none, but a missing Dynamic disk gets the missing note. Being busy hides the Basic disk's
// foreign note but not the Dynamic disk's. An unknown state gives 0, meaning no detail.
TEST(DiskMapTexts, StateDetailByRowKind)
{
    struct Case {
        RowKind kind;
        bool busy;
        EDeviceState driveState;
        UINT id;
    } cases[] = {
        {RowKind::Basic, false, eStateForeign, IDS_STATE_FOREIGN_NOTE},
        {RowKind::Basic, false, eStateMissing, 0},
        {RowKind::Basic, false, eStateUnreadable, IDS_STATE_UNREADABLE_NOTE},
        {RowKind::Basic, false, eStateNotConvertible, IDS_STATE_NOT_CONVERTIBLE_NOTE},
        {RowKind::Basic, true, eStateForeign, 0},
        {RowKind::Basic, false, eStateUnknown, 0},
        {RowKind::Dynamic, false, eStateMissing, IDS_STATE_MISSING_NOTE},
        {RowKind::Dynamic, true, eStateForeign, IDS_STATE_FOREIGN_NOTE},
        {RowKind::DynamicGpt, false, eStateNotConvertible, IDS_STATE_NOT_CONVERTIBLE_NOTE},
        {RowKind::Gpt, false, eStateUnreadable, IDS_STATE_UNREADABLE_NOTE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.busy << " " << c.driveState);
        EXPECT_EQ(c.id, DriveStateDetailId(c.kind, c.busy, c.driveState));
    }
    // A failure the disk predicts is told where the drive state tells nothing else.
    struct Predicted {
        // Same columns as the first table; the rows below are run with the predicted-failure
        // argument set.
        RowKind kind;
        bool busy;
        EDeviceState driveState;
        UINT id;
    } predicted[] = {
        {RowKind::Basic, false, eStateHealthy, IDS_STATE_FAILURE_PREDICTED_NOTE},
        {RowKind::Gpt, false, eStateUnknown, IDS_STATE_FAILURE_PREDICTED_NOTE},
        {RowKind::Dynamic, false, eStateHealthy, IDS_STATE_FAILURE_PREDICTED_NOTE},
        {RowKind::Basic, false, eStateMissing, IDS_STATE_FAILURE_PREDICTED_NOTE},
        {RowKind::Dynamic, false, eStateMissing, IDS_STATE_MISSING_NOTE},
        {RowKind::Basic, false, eStateForeign, IDS_STATE_FOREIGN_NOTE},
        {RowKind::Basic, true, eStateHealthy, 0},
        {RowKind::Optical, false, eStateHealthy, 0},
    };
    // With a failure predicted, a state with no note of its own (healthy, unknown, or missing on
    // Basic) gets the predicted-failure note. The missing note of a Dynamic disk and the foreign
    // note keep priority. A busy row and an Optical row still get 0.
    for (const Predicted& c : predicted) {
        SCOPED_TRACE(testing::Message() << "predicted " << static_cast<int>(c.kind) << " " << c.busy << " "
                                        << c.driveState);
        EXPECT_EQ(c.id, DriveStateDetailId(c.kind, c.busy, c.driveState, true));
    }
    // An empty detail leaves the state text as it is; a non-empty one is appended in parentheses
    // after a space.
    EXPECT_EQ(L"<345>", StateWithDetail(L"<345>", L""));
    EXPECT_EQ(L"<345> (<341>)", StateWithDetail(L"<345>", L"<341>"));
}

// A missing Basic disk keeps its ordinary icon, while a missing Dynamic or DynamicGpt disk
// switches to the offline dynamic icon. GPT and Basic rows share the "basic" kind text.
TEST(DiskMapTexts, IconsKindsAndRowKinds)
{
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_BASIC), DriveIconId(RowKind::Basic, eBasicDrive, eStateMissing));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_DYNAMIC_OFFLINE),
              DriveIconId(RowKind::Dynamic, eDynamicDrive, eStateMissing));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_DYNAMIC_OFFLINE),
              DriveIconId(RowKind::DynamicGpt, eDynamicGptDrive, eStateMissing));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_DYNAMIC_GPT),
              DriveIconId(RowKind::DynamicGpt, eDynamicGptDrive, eStateUnknown));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_DYNAMIC), DriveIconId(RowKind::Dynamic, eDynamicDrive, eStateUnknown));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_GPT), DriveIconId(RowKind::Gpt, eGptDrive, eStateUnknown));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_OPTICAL), DriveIconId(RowKind::Optical, eOpticalDrive, eStateUnknown));
    EXPECT_EQ(static_cast<UINT>(IDB_DRIVE_RAW), DriveIconId(RowKind::Raw, eRawDrive, eStateUnknown));
    EXPECT_EQ(static_cast<UINT>(IDS_BASIC), DriveKindTextId(RowKind::Basic));
    EXPECT_EQ(static_cast<UINT>(IDS_BASIC), DriveKindTextId(RowKind::Gpt));
    EXPECT_EQ(static_cast<UINT>(IDS_DYNAMIC), DriveKindTextId(RowKind::DynamicGpt));
    EXPECT_EQ(static_cast<UINT>(IDS_NOT_INITIALIZED), DriveKindTextId(RowKind::Raw));

    // Each drive type maps to a row kind, or to no row at all. Both optical types share the
    // Optical kind.
    struct Case {
        EDeviceType type;
        bool row;
        RowKind kind;
    } cases[] = {{eRawDrive, true, RowKind::Raw},
                 {eBasicDrive, true, RowKind::Basic},
                 {eGptDrive, true, RowKind::Gpt},
                 {eDynamicDrive, true, RowKind::Dynamic},
                 {eDynamicGptDrive, true, RowKind::DynamicGpt},
                 {eOpticalDrive, true, RowKind::Optical},
                 {eOpticalWriter, true, RowKind::Optical},
                 {eNoRow, false, RowKind::Raw},
                 {eUnknown, false, RowKind::Raw},
                 {eLogical, false, RowKind::Raw}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RowKind k = RowKind::Raw;
        EXPECT_EQ(c.row, RowKindForDriveType(c.type, &k));
        // The kind is only compared when a row is made; for the other types the value written
        // through the pointer is not checked.
        if (c.row) {
            EXPECT_EQ(c.kind, k);
        }
    }
    // The test pins these outputs: eGptUnallocated and the raw value 23 both give 22, and eNoRow
    // gives 21.
    EXPECT_EQ(22, NormaliseDriveType(eGptUnallocated));
    EXPECT_EQ(22, NormaliseDriveType(static_cast<EDeviceType>(23)));
    EXPECT_EQ(21, NormaliseDriveType(eNoRow));
}

// The table is indexed by bus number 0 to 15. Numbers 14 and 15 both give the "other" text, and so
// does -1, which is below the table.
TEST(DiskMapTexts, BusTexts)
{
    const UINT ids[] = {IDS_BUS_UNKNOWN, IDS_BUS_SCSI, IDS_BUS_ATAPI, IDS_BUS_ATA, IDS_BUS_1394, IDS_BUS_SSA,
                        IDS_BUS_FIBRE, IDS_BUS_USB, IDS_BUS_RAID, IDS_BUS_ISCSI, IDS_BUS_SAS, IDS_BUS_SATA, IDS_BUS_SD,
                        IDS_BUS_MMC, IDS_BUS_OTHER, IDS_BUS_OTHER};
    for (int bus = 0; bus < 16; ++bus) {
        SCOPED_TRACE(bus);
        EXPECT_EQ(ids[bus], BusTypeTextId(bus));
    }
    EXPECT_EQ(static_cast<UINT>(IDS_BUS_OTHER), BusTypeTextId(-1));
    // Each field gets a different number, so the order of the numbers in the output shows which
    // field fills which slot.
    BusAddress a;
    a.busNumber = 1;
    a.target = 2;
    a.lun = 3;
    a.channel = 4;
    // Bus 0 and bus 7 use the bus/target/lun format. Buses 1 and 2 put the channel first. Buses 3
    // and 6 return a loaded string unformatted (<436>, <437>). Bus 14 fills the port format with
    // bus, target and lun.
    EXPECT_EQ(L"bus 1 tgt 2 lun 3", BusAddressText(0, a, Load));
    EXPECT_EQ(L"bus 1 tgt 2 lun 3", BusAddressText(7, a, Load));
    EXPECT_EQ(L"ch 4 bus 1 tgt 2 lun 3", BusAddressText(1, a, Load));
    EXPECT_EQ(L"ch 4 bus 1 tgt 2 lun 3", BusAddressText(2, a, Load));
    EXPECT_EQ(L"<436>", BusAddressText(3, a, Load));
    EXPECT_EQ(L"<437>", BusAddressText(6, a, Load));
    EXPECT_EQ(L"other 1/2/3", BusAddressText(14, a, Load));
}

// The partition-style names are fixed English texts rather than loaded strings, and a raw drive
// has none.
TEST(DiskMapTexts, PartitionStyleAndTrim)
{
    EXPECT_EQ(L"", PartitionStyleText(eRawDrive));
    EXPECT_EQ(L"GUID Partition Table (GPT)", PartitionStyleText(eGptDrive));
    EXPECT_EQ(L"GUID Partition Table (GPT)", PartitionStyleText(eDynamicGptDrive));
    EXPECT_EQ(L"Master Boot Record (MBR)", PartitionStyleText(eBasicDrive));
    EXPECT_EQ(L"Master Boot Record (MBR)", PartitionStyleText(eDynamicDrive));
    // Both spaces and tabs are trimmed from both ends; an all-blank input becomes empty.
    EXPECT_EQ(L"ACME Disk 9", TrimBoth(L"  ACME Disk 9 \t "));
    EXPECT_EQ(L"", TrimBoth(L"   "));
}

// The SMART line is filled in the order value[0], value[2], value[3], value[1]: with 1, 2, 0, 4
// set, this gives T=1 F=0 R=4 H=2. A zero in value[2] adds no warning line.
TEST(DiskMapTexts, LongDriveStateText)
{
    SmartRecord smart;
    smart.value[0] = 1;
    smart.value[1] = 2;
    smart.value[2] = 0;
    smart.value[3] = 4;
    // After value[2] becomes 3, the healthy drive's first line changes from <433> to <1274>, and a
    // line <445> is appended after the SMART line.
    EXPECT_EQ(L"* <433>\r\n\r\n* T=1 F=0 R=4 H=2", DriveStateText(eStateUnknown, eStateHealthy, nullptr, &smart, Load));
    smart.value[2] = 3;
    // An online disk that predicts its failure does not read as one that works normally.
    EXPECT_EQ(L"* <1274>\r\n\r\n* T=1 F=3 R=4 H=2\r\n<445>",
              DriveStateText(eStateUnknown, eStateHealthy, nullptr, &smart, Load));
    // A failed drive keeps its own <431> line but gets the same appended line.
    EXPECT_EQ(L"* <431>\r\n\r\n* T=1 F=3 R=4 H=2\r\n<445>",
              DriveStateText(eStateUnknown, eStateFailed, nullptr, &smart, Load));
    // When the first state is not unknown, only its line is written: the second state and the
    // empty SMART record add nothing.
    EXPECT_EQ(L"* <289>\r\n", DriveStateText(eStateForeign, eStateHealthy, nullptr, nullptr, Load));
    // Every placeholder in the layout text is replaced by a loaded string, including each repeated
    // <GAP>. Text outside the placeholders is kept as is. With no layout text, the bullet stands
    // alone.
    EXPECT_EQ(
        L"* <434>\r\n\r\n* a <449> b <449> <447> <222><451><446>",
        DriveStateText(eStateUnknown, eStateBusy, L"a <GAP> b <GAP> <AND> <UNITS><LAYOUT><BETWEEN>", nullptr, Load));
    EXPECT_EQ(L"* <434>\r\n\r\n* ", DriveStateText(eStateUnknown, eStateBusy, nullptr, nullptr, Load));
    // Each of these states gives one line and no blank-line section; the missing state uses id
    // 1851.
    const EDeviceState states[] = {eStateNoMedia, eStateInitializing, eStateFailed, eStateOffline, eStateMissing};
    const wchar_t* expected[] = {L"* <429>\r\n", L"* <430>\r\n", L"* <431>\r\n", L"* <432>\r\n", L"* <1851>\r\n"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], DriveStateText(eStateUnknown, states[i], nullptr, nullptr, Load));
}

// Cancelling wins over any operation. A quick format shows its own text with the flag clear, the
// other progress texts set the flag, and creating a partition shows plain busy. When idle, an
// initializing space has no text at all, given as id 0.
TEST(DiskMapTexts, SpaceStatusTable)
{
    struct Case {
        bool cancel, busy;
        OperationCode code;
        EDeviceState state;
        TextId expected;
    } cases[] = {
        {true, true, opcode::Format, eStateHealthy, {IDS_PROGRESS_CANCELLING, false}},
        {false, true, opcode::QuickFormat, eStateHealthy, {IDS_PROGRESS_QUICK_FORMAT, false}},
        {false, true, opcode::WipeFreeSpace, eStateHealthy, {IDS_PROGRESS_WIPING_FREE_SPACE, true}},
        {false, true, opcode::WipePartition, eStateHealthy, {IDS_PROGRESS_WIPING, true}},
        {false, true, opcode::Resize, eStateHealthy, {IDS_PROGRESS_RESIZING, true}},
        {false, true, opcode::Defragment, eStateHealthy, {IDS_PROGRESS_DEFRAGMENTING, true}},
        {false, true, opcode::Format, eStateHealthy, {IDS_PROGRESS_FORMATTING, true}},
        {false, true, opcode::NewPartition, eStateHealthy, {IDS_BUSY, false}},
        {false, false, opcode::Idle, eStateUnknown, {IDS_STATE_UNKNOWN, false}},
        {false, false, opcode::Idle, eStateFailed, {IDS_STATE_FAILED, false}},
        {false, false, opcode::Idle, eStateHealthy, {IDS_STATE_HEALTHY, false}},
        {false, false, opcode::Idle, eStateInitializing, {0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cancel << c.busy << " " << c.code << " " << c.state);
        EXPECT_EQ(c.expected, SpaceStatusTextId(c.cancel, c.busy, c.code, c.state));
    }
    // The unused-space status shows cancelling even when not busy. When not busy it gives no text.
    // When busy, a region wipe shows wiping with the flag set, and a resize shows the
    // neighbour-resized text instead of the resizing one.
    EXPECT_EQ((TextId{IDS_PROGRESS_CANCELLING, false}), UnusedStatusTextId(true, false, opcode::Idle));
    EXPECT_EQ((TextId{0, false}), UnusedStatusTextId(false, false, opcode::WipeRegion));
    EXPECT_EQ((TextId{IDS_PROGRESS_WIPING, true}), UnusedStatusTextId(false, true, opcode::WipeRegion));
    EXPECT_EQ((TextId{IDS_BUSY_NEIGHBOUR_RESIZED, false}), UnusedStatusTextId(false, true, opcode::Resize));
    EXPECT_EQ((TextId{IDS_BUSY, false}), UnusedStatusTextId(false, true, opcode::NewPartition));
}

// Primary, logical, volume-part and extended-free spaces all share the "simple" kind text.
TEST(DiskMapTexts, KindAndDriveKindTexts)
{
    const EDeviceType kinds[] = {eUnknown,      eStripedVolume, eSpannedVolume, eMirroredVolume, eRaid5Volume,
                                 eBasicPrimary, eLogical,       eVolumePart,    eExtendedFree};
    const UINT kindIds[] = {IDS_KIND_UNKNOWN, IDS_KIND_STRIPED_VOLUME, IDS_KIND_SPANNED_VOLUME,
                            IDS_KIND_MIRRORED_VOLUME, IDS_KIND_RAID5_VOLUME, IDS_KIND_SIMPLE, IDS_KIND_SIMPLE,
                            IDS_KIND_SIMPLE, IDS_KIND_SIMPLE};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(kindIds[i], SpaceKindTextId(kinds[i])) << kinds[i];
    // Extended and both optical types count as basic drives. Unallocated kinds, eNoRow, volumes
    // and primaries get the unknown drive-kind text.
    const EDeviceType types[]
        = {eRawDrive,      eDynamicDrive,     eDynamicGptDrive, eExtended, eBasicDrive,  eGptDrive,    eOpticalDrive,
           eOpticalWriter, eBasicUnallocated, eGptUnallocated,  eNoRow,    eRaid5Volume, eBasicPrimary};
    const UINT typeIds[] = {IDS_NOT_INITIALIZED, IDS_DYNAMIC, IDS_DYNAMIC, IDS_BASIC, IDS_BASIC, IDS_BASIC, IDS_BASIC,
                            IDS_BASIC, IDS_DRIVE_KIND_UNKNOWN, IDS_DRIVE_KIND_UNKNOWN, IDS_DRIVE_KIND_UNKNOWN,
                            IDS_DRIVE_KIND_UNKNOWN, IDS_DRIVE_KIND_UNKNOWN};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(typeIds[i], SpaceDriveKindTextId(types[i])) << types[i];
}

// Roles are listed in a fixed order rather than by bit value: 0x5F lists 230, 231, 232, 234, 228,
// 229. Flag 0x20 alone adds nothing, and without any known flag the parentheses are left out too.
TEST(DiskMapTexts, RoleTextInFixedOrder)
{
    EXPECT_EQ(L"", RoleText(0, Load));
    EXPECT_EQ(L"(<228>)", RoleText(0x1, Load));
    EXPECT_EQ(L"(<230>, <231>, <232>, <234>, <228>, <229>)", RoleText(0x5F, Load));
    EXPECT_EQ(L"(<231>, <229>)", RoleText(0x2 | 0x8, Load));
    EXPECT_EQ(L"", RoleText(0x20, Load));  // no text for unknown flags
}

// A name with no letter keeps a trailing space, and an empty name leaves only the parenthesised
// letter. Empty tooltip lines are skipped together with their line break. The percentage rounds,
// so 2 of 3 gives 67 rather than 66, and a zero total gives 0 % instead of dividing.
TEST(DiskMapTexts, NamesTooltipsAndPercent)
{
    EXPECT_EQ(L"System (C)", SpaceNameText(L"System", L'C'));
    EXPECT_EQ(L"(D)", SpaceNameText(L"", L'D'));
    EXPECT_EQ(L"Data ", SpaceNameText(L"Data", 0));
    EXPECT_EQ(L"a\r\nb\r\nc", JoinTooltipLines(L"a", L"b", L"c"));
    EXPECT_EQ(L"a\r\nc", JoinTooltipLines(L"a", L"", L"c"));
    EXPECT_EQ(L"a", JoinTooltipLines(L"a", L"", L""));
    EXPECT_EQ(L"25 %", FreePercentText(25, 100));
    EXPECT_EQ(L"67 %", FreePercentText(2, 3));
    EXPECT_EQ(L"0 %", FreePercentText(5, 0));
    // FormatText takes printf-style arguments; the longer case below checks that a result past its
    // stack buffer is still complete.
    EXPECT_EQ(L"disk 3 - C", FormatText(L"%s %d - %c", L"disk", 3, L'C'));
    // The variable arguments follow a plain pointer: va_start after a reference is undefined.
    static_assert(std::is_same<decltype(&FormatText), std::wstring (*)(const wchar_t*, ...)>::value,
                  "FormatText takes its format as a pointer");
    // A text longer than the stack buffer.
    EXPECT_EQ(std::wstring(300, L'x') + L"7", FormatText(L"%ls%d", std::wstring(300, L'x').c_str(), 7));
}

// The letter flag picks the "_LETTER" variant of the line, and a writer uses the DVD texts. A
// present medium reads as online.
TEST(DiskMapTexts, OpticalLines)
{
    EXPECT_EQ(static_cast<UINT>(IDS_CD_DRIVE_LETTER), OpticalTypeLineId(eOpticalDrive, true));
    EXPECT_EQ(static_cast<UINT>(IDS_CD_DRIVE), OpticalTypeLineId(eOpticalDrive, false));
    EXPECT_EQ(static_cast<UINT>(IDS_DVD_DRIVE_LETTER), OpticalTypeLineId(eOpticalWriter, true));
    EXPECT_EQ(static_cast<UINT>(IDS_DVD_DRIVE), OpticalTypeLineId(eOpticalWriter, false));
    EXPECT_EQ(static_cast<UINT>(IDS_STATE_NO_MEDIA), OpticalMediumLineId(false));
    EXPECT_EQ(static_cast<UINT>(IDS_STATE_ONLINE), OpticalMediumLineId(true));
}

// The three unallocated kinds share slot 0, the GPT primary shares the basic primary's slot 16,
// and an unknown kind shares slot 21 with a volume part.
TEST(SpaceKindTables, ColourSlotByKind)
{
    struct Case {
        EDeviceType kind;
        int slot;
    } cases[] = {
        {eBasicPrimary, 16},      {eGptPrimary, 16},     {eLogical, 17},      {eExtended, 18},   {eBasicUnallocated, 0},
        {eDynamicUnallocated, 0}, {eGptUnallocated, 0},  {eExtendedFree, 20}, {eVolumePart, 21}, {eStripedVolume, 22},
        {eSpannedVolume, 23},     {eMirroredVolume, 24}, {eRaid5Volume, 25},  {eUnknown, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, ColourSlotForKind(c.kind)) << c.kind;
}

// Each row gives the menu resource, a fallback menu and one command to remove. Busy gives the busy
// menu for every object except the optical row. Turning wiping off names the wipe-free-space
// command of that menu to remove. A mirrored volume falls back to the plain volume menu.
TEST(SpaceKindTables, ContextMenus)
{
    struct Case {
        const char* name;
        MenuObject object;
        bool busy;
        EDeviceType kind, driveType;
        bool wiping;
        MenuChoice expected;
    } cases[] = {
        {"primary busy", MenuObject::Primary, true, eBasicPrimary, eBasicDrive, true, {IDM_BUSY, 0, 0}},
        {"primary", MenuObject::Primary, false, eBasicPrimary, eBasicDrive, true, {IDM_PRIMARY_PARTITION, 0, 0}},
        {"primary no wiping",
         MenuObject::Primary,
         false,
         eBasicPrimary,
         eBasicDrive,
         false,
         {IDM_PRIMARY_PARTITION, 0, ID_PARTITION_WIPE_FREE_SPACE}},
        {"logical no wiping",
         MenuObject::Logical,
         false,
         eLogical,
         eBasicDrive,
         false,
         {IDM_LOGICAL_DRIVE, 0, ID_WIPE_FREE_SPACE}},
        {"mirror",
         MenuObject::VolumePart,
         false,
         eMirroredVolume,
         eDynamicDrive,
         true,
         {IDM_MIRRORED_VOLUME, IDM_VOLUME, 0}},
        {"simple volume no wiping",
         MenuObject::VolumePart,
         false,
         eVolumePart,
         eDynamicDrive,
         false,
         {IDM_VOLUME, 0, ID_VOLUME_WIPE_FREE_SPACE}},
        {"volume busy", MenuObject::VolumePart, true, eMirroredVolume, eDynamicDrive, true, {IDM_BUSY, 0, 0}},
        {"free space", MenuObject::FreeSpace, false, eExtendedFree, eBasicDrive, true, {IDM_FREE_SPACE, 0, 0}},
        {"basic region", MenuObject::Unallocated, false, eBasicUnallocated, eBasicDrive, true, {IDM_UNALLOCATED, 0, 0}},
        {"GPT region", MenuObject::Unallocated, false, eGptUnallocated, eGptDrive, true, {IDM_UNALLOCATED, 0, 0}},
        {"dynamic region",
         MenuObject::Unallocated,
         false,
         eDynamicUnallocated,
         eDynamicGptDrive,
         true,
         {IDM_DYNAMIC_UNALLOCATED, 0, 0}},
        {"region busy", MenuObject::Unallocated, true, eDynamicUnallocated, eDynamicGptDrive, true, {IDM_BUSY, 0, 0}},
        {"disk", MenuObject::HardDiskRow, false, eBasicPrimary, eBasicDrive, true, {IDM_BASIC_DISK, 0, 0}},
        {"disk busy", MenuObject::HardDiskRow, true, eBasicPrimary, eBasicDrive, true, {IDM_BUSY, 0, 0}},
        {"dynamic disk", MenuObject::DynamicRow, false, eBasicPrimary, eDynamicDrive, true, {IDM_DYNAMIC_DISK, 0, 0}},
        {"dynamic disk busy", MenuObject::DynamicRow, true, eBasicPrimary, eDynamicGptDrive, true, {IDM_BUSY, 0, 0}},
        {"optical", MenuObject::OpticalRow, true, eBasicPrimary, eOpticalDrive, true, {IDM_OPTICAL_DRIVE, 0, 0}},
        {"raw", MenuObject::RawRow, false, eBasicPrimary, eRawDrive, true, {IDM_RAW_DISK, 0, 0}},
        {"raw busy", MenuObject::RawRow, true, eBasicPrimary, eRawDrive, true, {IDM_BUSY, 0, 0}},
    };
    // The three members are compared one by one, so a failure says which one differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuChoice m = ContextMenuFor(c.object, c.busy, c.kind, c.driveType, c.wiping);
        EXPECT_EQ(c.expected.id, m.id);
        EXPECT_EQ(c.expected.fallbackId, m.fallbackId);
        EXPECT_EQ(c.expected.removeItem, m.removeItem);
    }
}

// A size stays in bytes up to 1000 and is then divided by 1024, with the hundredths cut off rather
// than rounded: 1001/1024 = 0.977 gives 0.97, and 2044/1024 = 1.996 gives 1.99. Beyond 999 TB the
// text is empty, and a negative size reads as 0 Bytes.
TEST(DiskMapTexts, SizeWithUnits)
{
    const std::wstring units[5] = {L"Bytes", L"KB", L"MB", L"GB", L"TB"};
    struct Case {
        long long bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L"0 Bytes"},
        {1000, L"1000 Bytes"},
        {1001, L"0.97 KB"},
        {2044, L"1.99 KB"},
        {500107862016LL, L"465.76 GB"},
        {1024LL * 1024 * 1024 * 1024 * 999, L"999.00 TB"},
        {1024LL * 1024 * 1024 * 1024 * 1000 * 2, L""},
        {-5, L"0 Bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatSizeWithUnits(c.bytes, units)) << c.bytes;
}

// The number is written by hand: it must be what the runtime's "%I64d" and "%I64d.%02d" give,
// at every unit's edges and for sizes far beyond 32 bits.
TEST(DiskMapTexts, SizeNumberIsWhatTheFormatGives)
{
    const std::wstring units[5] = {L"Bytes", L"KB", L"MB", L"GB", L"TB"};
    // This is the reference: while the value is above 1000 it divides by 1024, then formats with
    // the runtime. For example, 1025 becomes 1.00098, which gives 100 hundredths and "1.00 KB".
    auto formatted = [&units](long long bytes) {
        double v = static_cast<double>(bytes < 0 ? 0 : bytes);
        int n = 0;
        while (v > 1000.0) {
            v /= 1024.0;
            ++n;
        }
        // A fifth division means beyond terabytes, and that case has no text.
        if (n > 4)
            return std::wstring();
        wchar_t text[64];
        if (n == 0)
            _snwprintf(text, 64, L"%I64d %s", bytes < 0 ? 0LL : bytes, units[0].c_str());
        else {
            // The cast truncates, so 0.9775 × 100 gives 97, not 98.
            const long long hundredths = static_cast<long long>(v * 100.0);
            _snwprintf(text, 64, L"%I64d.%02d %s", hundredths / 100, static_cast<int>(hundredths % 100),
                       units[n].c_str());
        }
        return std::wstring(text);
    };
    // The fixed sizes cover the 1000 boundary, both sides of 1024, both sides of 2^32 and the
    // largest long long.
    std::vector<long long> sizes = {-1, 0, 1, 9, 10, 999, 1000, 1001, 1023, 1024, 1025, 4294967295LL, 4294967296LL,
                                    4294967297LL, 0x7fffffffffffffffLL};
    // For each unit from KB up to 2^50, multiples of 1000 and 1023 ± d sit where the loop either
    // divides once more or stops. The unit > 0 check ends the loop if the multiplication ever
    // wraps.
    for (long long unit = 1024; unit > 0 && unit <= (1LL << 50); unit *= 1024)
        for (long long k : {1LL, 9LL, 10LL, 99LL, 100LL, 999LL, 1000LL, 1001LL, 1023LL})
            for (long long d : {-1LL, 0LL, 1LL, 5LL})
                sizes.push_back(k * unit + d);
    // Growing by ×3+7 spreads sizes with irregular digits over every magnitude below 2^62.
    for (long long bytes = 1; bytes < (1LL << 62); bytes = bytes * 3 + 7)
        sizes.push_back(bytes);
    for (long long bytes : sizes) {
        EXPECT_EQ(formatted(bytes), FormatSizeWithUnits(bytes, units)) << bytes;
        // The number split agrees with the text: a negative unit appears exactly when the text is
        // empty.
        const SizeNumber number = SizeNumberOf(bytes);
        EXPECT_EQ(formatted(bytes).empty(), number.unit < 0) << bytes;
    }
}

// A drive letter wins and becomes "E:\"; without one, the volume path is returned as it is; with
// neither, the result is empty.
TEST(DiskMapTexts, ExplorePathPrefersTheLetter)
{
    EXPECT_EQ(L"E:\\", ExplorePath(L'E', L"\\\\?\\Volume{1}\\"));
    EXPECT_EQ(L"\\\\?\\Volume{1}\\", ExplorePath(0, L"\\\\?\\Volume{1}\\"));
    EXPECT_EQ(L"", ExplorePath(0, nullptr));
}
