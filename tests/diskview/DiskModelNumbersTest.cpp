// The numbers behind the disk model's names. Kinds, states and operation codes cross the engine
// boundary and are kept in saved data as plain numbers, and the map's texts and colours are
// chosen by them: a name whose number moves breaks both without a compile error. Each name is
// checked against its number here, once; the other tests use the names.
#include <gtest/gtest.h>
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "EalTypes.h"
#include "QuonrsIds.h"
#include "SpaceKindTables.h"

using namespace hvdv;

namespace {

// Pairs a readable name, used only in failure messages, with the enumerator as compiled and the
// number the engine and saved data expect for it. It is a template so that one helper can check
// each enum in turn.
template <class Enum> struct NumberRow {
    const char* name;
    Enum value;
    int number;
};

// N is deduced because the array is taken by reference, so the loop covers every row without a
// separate count. Each mismatch is reported with the row's name and the loop goes on, so one run
// lists every moved number instead of stopping at the first.
template <class Enum, size_t N> void ExpectNumbers(const NumberRow<Enum> (&rows)[N])
{
    for (const NumberRow<Enum>& row : rows)
        EXPECT_EQ(row.number, static_cast<int>(row.value)) << row.name;
}

// The tables, each asked with an engine number.
UINT DriveStateText(int n) { return DriveStateTextId(false, opcode::Idle, static_cast<EDeviceState>(n)).id; }
// Only the operation chooses the text here: the busy flag is set and the state is held at healthy.
UINT BusyDriveText(int n) { return DriveStateTextId(true, static_cast<OperationCode>(n), eStateHealthy).id; }
// Asks for the detail line of a dynamic row that is not busy, so only the state varies.
UINT DriveNote(int n) { return DriveStateDetailId(RowKind::Dynamic, false, static_cast<EDeviceState>(n)); }
// The second flag marks the space as busy and the state is held at healthy, so the operation code
// picks the progress text.
UINT BusySpaceText(int n) { return SpaceStatusTextId(false, true, static_cast<OperationCode>(n), eStateHealthy).id; }
// Not busy and idle, so the text can come only from the state number.
UINT SpaceStateText(int n) { return SpaceStatusTextId(false, false, opcode::Idle, static_cast<EDeviceState>(n)).id; }
// Only the operation number varies here, with the busy flag set.
UINT BusyRegionText(int n) { return UnusedStatusTextId(false, true, static_cast<OperationCode>(n)).id; }
UINT SpaceKindText(int n) { return SpaceKindTextId(static_cast<EDeviceType>(n)); }
UINT DriveKindText(int n) { return SpaceDriveKindTextId(static_cast<EDeviceType>(n)); }
UINT OpticalLine(int n) { return OpticalTypeLineId(static_cast<EDeviceType>(n), false); }
// The row kind is fixed at DynamicGpt and the state at healthy, so only the drive type reaches the
// icon table.
UINT DynamicGptIcon(int n) { return DriveIconId(RowKind::DynamicGpt, static_cast<EDeviceType>(n), eStateHealthy); }
// The drive type is fixed at eDynamicDrive and only the state varies, so this wrapper checks the
// state-to-icon path.
UINT DynamicIcon(int n) { return DriveIconId(RowKind::Dynamic, eDynamicDrive, static_cast<EDeviceState>(n)); }
// The number goes into the argument that VolumeMenu fills with eDynamicDrive. The table feeds it
// 17, the dynamic drive, and expects the dynamic-unallocated menu.
UINT RegionMenu(int n)
{
    return ContextMenuFor(MenuObject::Unallocated, false, eDynamicUnallocated, static_cast<EDeviceType>(n), true).id;
}
// The number takes the place that RegionMenu fills with eDynamicUnallocated, and the drive is held
// dynamic. The table feeds 7, mirrored, and expects the mirrored-volume menu.
UINT VolumeMenu(int n)
{
    return ContextMenuFor(MenuObject::VolumePart, false, static_cast<EDeviceType>(n), eDynamicDrive, true).id;
}

} // namespace

// The kinds run without a gap from 0 to 22. Partitions and volumes come first, then free regions
// at 10 to 13, then the drive kinds at 14 to 20, then 21 and 22. ColoursAndRowsByTheEnginesNumbers
// relies on that split: only 14 to 20 get a drive row.
TEST(DiskModelNumbers, DeviceKinds)
{
    static const NumberRow<EDeviceType> kRows[] = {
        {"basic primary", eBasicPrimary, 0},
        {"optical primary", eOpticalPrimary, 1},
        {"GPT primary", eGptPrimary, 2},
        {"logical", eLogical, 3},
        {"volume part", eVolumePart, 4},
        {"striped", eStripedVolume, 5},
        {"spanned", eSpannedVolume, 6},
        {"mirrored", eMirroredVolume, 7},
        {"RAID-5", eRaid5Volume, 8},
        {"extended", eExtended, 9},
        {"basic unallocated", eBasicUnallocated, 10},
        {"extended free", eExtendedFree, 11},
        {"dynamic unallocated", eDynamicUnallocated, 12},
        {"GPT unallocated", eGptUnallocated, 13},
        {"raw drive", eRawDrive, 14},
        {"basic drive", eBasicDrive, 15},
        {"GPT drive", eGptDrive, 16},
        {"dynamic drive", eDynamicDrive, 17},
        {"dynamic GPT drive", eDynamicGptDrive, 18},
        {"optical drive", eOpticalDrive, 19},
        {"optical writer", eOpticalWriter, 20},
        {"no row", eNoRow, 21},
        {"unknown", eUnknown, 22},
    };
    ExpectNumbers(kRows);
}

TEST(DiskModelNumbers, DeviceStates)
{
    // The label "changing layout" for eStateBusy matches the text the drive state table gives
    // number 10 in TextsByTheEnginesNumbers.
    static const NumberRow<EDeviceState> kRows[] = {
        {"unknown", eStateUnknown, 0},           {"no media", eStateNoMedia, 1},
        {"initializing", eStateInitializing, 2}, {"failed", eStateFailed, 3},
        {"offline", eStateOffline, 4},           {"healthy", eStateHealthy, 5},
        {"foreign", eStateForeign, 6},           {"missing", eStateMissing, 7},
        {"unreadable", eStateUnreadable, 8},     {"not convertible", eStateNotConvertible, 9},
        {"changing layout", eStateBusy, 10},
    };
    ExpectNumbers(kRows);
}

TEST(DiskModelNumbers, OperationCodes)
{
    // These numbers are the same ones the busy-text wrappers cast back from plain ints. For
    // example, 12 must stay Resize for the busy space table to show the resizing text.
    static const NumberRow<OperationCode> kRows[] = {
        {"idle", opcode::Idle, 0},
        {"quick format", opcode::QuickFormat, 1},
        {"set active", opcode::SetActive, 2},
        {"drive letter", opcode::DriveLetter, 3},
        {"delete", opcode::Delete, 4},
        {"wipe free space", opcode::WipeFreeSpace, 5},
        {"wipe partition", opcode::WipePartition, 6},
        {"wipe disk", opcode::WipeDisk, 7},
        {"wipe region", opcode::WipeRegion, 8},
        {"new partition", opcode::NewPartition, 9},
        {"volume size (resize)", opcode::VolumeSize2, 10},
        {"extend", opcode::Extend, 11},
        {"resize", opcode::Resize, 12},
        {"defragment", opcode::Defragment, 13},
        {"format", opcode::Format, 14},
        {"wait for device", opcode::WaitForDevice, 15},
        {"logical to primary", opcode::LogicalToPrimary, 16},
        {"primary to logical", opcode::PrimaryToLogical, 17},
        {"import disk", opcode::ImportDisk, 18},
        {"erase from database", opcode::EraseFromDatabase, 19},
        {"reconnect", opcode::Reconnect, 20},
        {"restart volume", opcode::RestartVolume, 21},
        {"break mirror", opcode::BreakMirror, 22},
        {"remove mirror", opcode::RemoveMirror, 23},
        {"init basic MBR", opcode::InitBasicMbr, 25},
        {"init dynamic MBR", opcode::InitDynamicMbr, 26},
        {"init basic GPT", opcode::InitBasicGpt, 27},
        {"init dynamic GPT", opcode::InitDynamicGpt, 28},
        {"to basic", opcode::ToBasic, 29},
        {"to dynamic", opcode::ToDynamic, 30},
        {"to MBR", opcode::ToMbr, 31},
        {"to GPT", opcode::ToGpt, 32},
        {"eject", opcode::Eject, 33},
        {"cancel", opcode::Cancel, 34},
    };
    ExpectNumbers(kRows);
}

// The command masks: one group bit (global, spaces, free space and multi-disk volumes, whole
// disks) and the command's bits within it.
TEST(DiskModelNumbers, CommandMasks)
{
    // Both fields are DWORD rather than reusing NumberRow with int. Casting masks such as
    // 0x80000000 to int would not keep them as the positive values written here.
    struct Row {
        const char* name;
        DWORD value;
        DWORD number;
    };
    // Each mask is its group bit ORed with the command's own bit. For example, Cancel 0x10000002
    // is the global group 0x10000000 plus bit 0x2, and Delete 0x20000010 is the space group plus
    // 0x10. The last three disk masks use bits in the 0x0F000000 range, above the numbered bits:
    // Eject is 0x80000000 | 0x01000000.
    static const Row kRows[] = {
        {"global group", mask::kGroups[0], 0x10000000},
        {"space group", mask::kGroups[1], 0x20000000},
        {"free space group", mask::kGroups[2], 0x40000000},
        {"disk group", mask::kGroups[3], 0x80000000},
        {"cancel", mask::Cancel, 0x10000002},
        {"rescan", mask::Rescan, 0x10000004},
        {"engine ready", mask::EngineReady, 0x10000010},
        {"explore", mask::Explore, 0x20000001},
        {"extend volume", mask::ExtendVolume, 0x20000002},
        {"resize volume", mask::ResizeVolume2, 0x20000004},
        {"restart volume", mask::RestartVolume, 0x20000008},
        {"delete", mask::Delete, 0x20000010},
        {"drive letter", mask::DriveLetter, 0x20000020},
        {"format", mask::Format, 0x20000040},
        {"resize", mask::Resize, 0x20000080},
        {"wipe free space", mask::WipeFreeSpace, 0x20000100},
        {"wipe partition", mask::WipePartition, 0x20000200},
        {"set active", mask::SetActive, 0x20000400},
        {"add mirror", mask::AddMirror, 0x20000800},
        {"break mirror", mask::BreakMirror, 0x20001000},
        {"remove mirror", mask::RemoveMirror, 0x20002000},
        {"volume state", mask::VolumeState3, 0x20004000},
        {"wipe region", mask::WipeRegion, 0x40000001},
        {"new partition", mask::NewPartition, 0x40000002},
        {"new simple volume", mask::NewSimpleVolume, 0x40000004},
        {"new striped volume", mask::NewStripedVolume, 0x40000008},
        {"new spanned volume", mask::NewSpannedVolume, 0x40000010},
        {"new mirrored volume", mask::NewMirroredVolume, 0x40000020},
        {"new RAID-5 volume", mask::NewRaid5Volume, 0x40000040},
        {"primary to logical", mask::PrimaryToLogical, 0x40000080},
        {"logical to primary", mask::LogicalToPrimary, 0x40000100},
        {"erase from database", mask::EraseFromDatabase, 0x80000001},
        {"reconnect", mask::Reconnect, 0x80000002},
        {"import", mask::Import, 0x80000004},
        {"wipe disk", mask::WipeDisk, 0x80000008},
        {"to basic", mask::ToBasic, 0x80000010},
        {"to dynamic", mask::ToDynamic, 0x80000020},
        {"to MBR", mask::ToMbr, 0x80000040},
        {"to GPT", mask::ToGpt, 0x80000080},
        {"init basic MBR", mask::InitBasicMbr, 0x80000100},
        {"init basic GPT", mask::InitBasicGpt, 0x80000200},
        {"init dynamic MBR", mask::InitDynamicMbr, 0x80000400},
        {"init dynamic GPT", mask::InitDynamicGpt, 0x80000800},
        {"eject", mask::Eject, 0x81000000},
        {"drive properties", mask::DriveProperties, 0x82000000},
        {"volume properties", mask::VolumeProperties, 0x84000000},
    };
    for (const Row& row : kRows)
        EXPECT_EQ(row.number, row.value) << row.name;
}

TEST(DiskModelNumbers, ColourSlots)
{
    // Zero means no slot; the slots in use lie between 16 and 25. The same numbers appear by value
    // in ColoursAndRowsByTheEnginesNumbers, so a slot that moves fails in both places.
    static const NumberRow<ColourSlot> kRows[] = {
        {"none", kNoColourSlot, 0},
        {"primary", kPrimaryColourSlot, 16},
        {"logical", kLogicalColourSlot, 17},
        {"extended", kExtendedColourSlot, 18},
        {"free space", kFreeSpaceColourSlot, 20},
        {"volume", kVolumeColourSlot, 21},
        {"striped", kStripedColourSlot, 22},
        {"spanned", kSpannedColourSlot, 23},
        {"mirrored", kMirroredColourSlot, 24},
        {"RAID-5", kRaid5ColourSlot, 25},
    };
    ExpectNumbers(kRows);
}

// The texts as the engine's numbers choose them: a number that reaches a table through the
// wrong name shows the wrong text.
TEST(DiskModelNumbers, TextsByTheEnginesNumbers)
{
    // One row per lookup: the table's label and the engine number form the failure message, id is
    // the resource the table must return, and text is the wrapper that casts the number into the
    // right enum and calls the table.
    struct Row {
        const char* table;
        int number;
        UINT id;
        UINT (*text)(int number);
    };
    // Several numbers can share a text, and one number can give different texts in different
    // tables. Drive kinds 17 and 18 both give IDS_DYNAMIC. Operation 6 gives the generic busy text
    // on a drive but the wiping text on a space. Operation 12 on an unused region gives the
    // neighbour-resized text rather than the resizing one.
    static const Row kRows[] = {
        {"drive state", 1, IDS_STATE_NO_MEDIA, DriveStateText},
        {"drive state", 2, IDS_STATE_INITIALIZING, DriveStateText},
        {"drive state", 3, IDS_STATE_FAILED, DriveStateText},
        {"drive state", 4, IDS_STATE_OFFLINE, DriveStateText},
        {"drive state", 5, IDS_STATE_ONLINE, DriveStateText},
        {"drive state", 10, IDS_STATE_CHANGING_LAYOUT, DriveStateText},
        {"drive state", 6, IDS_STATE_UNKNOWN, DriveStateText},
        {"drive state", 7, IDS_STATE_MISSING, DriveStateText},
        {"busy drive", 7, IDS_PROGRESS_WIPING, BusyDriveText},
        {"busy drive", 6, IDS_BUSY_WITH_OPERATION, BusyDriveText},
        {"drive note", 6, IDS_STATE_FOREIGN_NOTE, DriveNote},
        {"drive note", 7, IDS_STATE_MISSING_NOTE, DriveNote},
        {"drive note", 8, IDS_STATE_UNREADABLE_NOTE, DriveNote},
        {"drive note", 9, IDS_STATE_NOT_CONVERTIBLE_NOTE, DriveNote},
        {"busy space", 1, IDS_PROGRESS_QUICK_FORMAT, BusySpaceText},
        {"busy space", 5, IDS_PROGRESS_WIPING_FREE_SPACE, BusySpaceText},
        {"busy space", 6, IDS_PROGRESS_WIPING, BusySpaceText},
        {"busy space", 12, IDS_PROGRESS_RESIZING, BusySpaceText},
        {"busy space", 13, IDS_PROGRESS_DEFRAGMENTING, BusySpaceText},
        {"busy space", 14, IDS_PROGRESS_FORMATTING, BusySpaceText},
        {"space state", 0, IDS_STATE_UNKNOWN, SpaceStateText},
        {"space state", 3, IDS_STATE_FAILED, SpaceStateText},
        {"space state", 5, IDS_STATE_HEALTHY, SpaceStateText},
        {"busy region", 8, IDS_PROGRESS_WIPING, BusyRegionText},
        {"busy region", 12, IDS_BUSY_NEIGHBOUR_RESIZED, BusyRegionText},
        {"space kind", 5, IDS_KIND_STRIPED_VOLUME, SpaceKindText},
        {"space kind", 6, IDS_KIND_SPANNED_VOLUME, SpaceKindText},
        {"space kind", 7, IDS_KIND_MIRRORED_VOLUME, SpaceKindText},
        {"space kind", 8, IDS_KIND_RAID5_VOLUME, SpaceKindText},
        {"space kind", 22, IDS_KIND_UNKNOWN, SpaceKindText},
        {"drive kind", 14, IDS_NOT_INITIALIZED, DriveKindText},
        {"drive kind", 17, IDS_DYNAMIC, DriveKindText},
        {"drive kind", 18, IDS_DYNAMIC, DriveKindText},
        {"drive kind", 15, IDS_BASIC, DriveKindText},
        {"drive kind", 13, IDS_DRIVE_KIND_UNKNOWN, DriveKindText},
        {"optical line", 19, IDS_CD_DRIVE, OpticalLine},
        {"optical line", 20, IDS_DVD_DRIVE, OpticalLine},
        {"drive icon", 18, IDB_DRIVE_DYNAMIC_GPT, DynamicGptIcon},
        {"drive icon", 7, IDB_DRIVE_DYNAMIC_OFFLINE, DynamicIcon},
        {"dynamic region menu", 17, IDM_DYNAMIC_UNALLOCATED, RegionMenu},
        {"mirror menu", 7, IDM_MIRRORED_VOLUME, VolumeMenu},
    };
    // The table label and the number are printed together, because the same number recurs across
    // tables.
    for (const Row& row : kRows)
        EXPECT_EQ(row.id, row.text(row.number)) << row.table << " " << row.number;
}

// Which engine kind gets which colour slot and which row, by number.
TEST(DiskModelNumbers, ColoursAndRowsByTheEnginesNumbers)
{
    // Kinds 0, 1 and 2 share the primary slot 16. Free regions 10, 12 and 13 get 0 (no slot) while
    // 11, extended free, gets 20. The unknown kind 22 falls to the volume slot 21.
    static const struct {
        int kind;
        int slot;
    } kSlots[] = {{0, 16}, {1, 16}, {2, 16}, {3, 17},  {4, 21}, {5, 22}, {6, 23}, {7, 24},
                  {8, 25}, {9, 18}, {10, 0}, {11, 20}, {12, 0}, {13, 0}, {22, 21}};
    for (const auto& row : kSlots)
        EXPECT_EQ(row.slot, ColourSlotForKind(static_cast<EDeviceType>(row.kind))) << "kind " << row.kind;

    // Drive kinds 14 to 20 each give a row, with 19 and 20 both mapping to Optical. 21 (no row)
    // and 22 (unknown) return false.
    static const struct {
        int kind;
        bool row;
        RowKind rowKind;
    } kRowKinds[] = {{14, true, RowKind::Raw},     {15, true, RowKind::Basic},      {16, true, RowKind::Gpt},
                     {17, true, RowKind::Dynamic}, {18, true, RowKind::DynamicGpt}, {19, true, RowKind::Optical},
                     {20, true, RowKind::Optical}, {21, false, RowKind::Raw},       {22, false, RowKind::Raw}};
    for (const auto& row : kRowKinds) {
        // The out value starts at Raw and is compared only when a row is expected, so for the
        // false cases whatever the call writes, if anything, is not checked.
        RowKind kind = RowKind::Raw;
        EXPECT_EQ(row.row, RowKindForDriveType(static_cast<EDeviceType>(row.kind), &kind)) << "kind " << row.kind;
        if (row.row)
            EXPECT_EQ(row.rowKind, kind) << "kind " << row.kind;
    }
}
