#pragma once
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "EalTypes.h"
#include "QuonrsIds.h"
// The texts of the disk map: which string of the resource library a drive row or a space
// shows in which state, and how the composed texts (state with detail, roles, tooltips, the
// long drive state) are put together. Free functions over plain values; the strings
// themselves come through a TextLoader so the tables are tested without the library.
// Any thread.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace hvdv {

using TextLoader = std::function<std::wstring(UINT id)>;

// A string id and whether it is formatted with the progress percent; id 0 = empty text.
struct TextId {
    UINT id = 0;
    bool withPercent = false;
    bool operator==(const TextId& o) const { return id == o.id && withPercent == o.withPercent; }
};

// printf-style formatting with the Windows meaning of %s (a wide string).
std::wstring FormatText(const wchar_t* format, ...);

// Drive rows.
enum class RowKind { Raw, Basic, Gpt, Dynamic, DynamicGpt, Optical };

// The row kind for an engine drive type; false for kinds that get no row (eNoRow, eUnknown, any
// value outside the drive kinds).
bool RowKindForDriveType(EDeviceType driveType, RowKind* kind);

// Drive kinds outside eRawDrive..eNoRow are eUnknown.
EDeviceType NormaliseDriveType(EDeviceType driveType);

TextId DriveStateTextId(bool busy, OperationCode code, EDeviceState state);
// The note after the state: the drive state's, else a failure the disk's S.M.A.R.T. data
// predict (the state alone would read as a disk that works normally).
UINT DriveStateDetailId(RowKind kind, bool busy, EDeviceState driveState, bool failurePredicted = false);
UINT DriveIconId(RowKind kind, EDeviceType driveType, EDeviceState driveState);
UINT DriveKindTextId(RowKind kind);
UINT BusTypeTextId(int busType);

struct BusAddress {
    int busNumber = 0, target = 0, lun = 0, channel = 0;
};
std::wstring BusAddressText(int busType, const BusAddress& a, const TextLoader& load);

// "GUID Partition Table (GPT)", "Master Boot Record (MBR)" or empty (raw disks).
std::wstring PartitionStyleText(EDeviceType driveType);

// The state line of the header: the state text and, when there is one, " (detail)".
std::wstring StateWithDetail(const std::wstring& state, const std::wstring& detail);

// What a map without a drive row says where the rows would be: that no disk was found and, when
// the engine said why at its start (a disk set it refused), what it said, as it said it.
std::wstring EmptyMapText(const std::wstring& engineReport, const TextLoader& load);

struct SmartRecord {
    DWORD value[4] = {0, 0, 0, 0};
};

// Whether the engine's S.M.A.R.T. values (null: none) predict a failure (the third value).
bool FailurePredicted(const DWORD* smart);

// Whether anyone knows the layout of a disk in this state: not without a medium, not when it
// cannot be read (optical drives always show their medium or its absence).
bool LayoutKnown(EDeviceType driveType, EDeviceState state);

// The long state text of the drive properties (lines joined by CR LF). layout and smart may
// be null; the engine gives them only sometimes.
std::wstring DriveStateText(EDeviceState driveState, EDeviceState state, const wchar_t* layout,
                            const SmartRecord* smart, const TextLoader& load);

// White space removed at both ends.
std::wstring TrimBoth(const std::wstring& text);

// Optical drives.
UINT OpticalTypeLineId(EDeviceType driveType, bool mediumWithLetter);
UINT OpticalMediumLineId(bool hasMedium);

// Spaces.
// The prefix of a format's status while it waits for another format to finish.
const UINT kWaitingForFormatText = IDS_PROGRESS_WAITING_FOR_FORMAT;
// The question before a mirror is split in two (the one before a removal names the disks:
// MirrorMembers.h).
const UINT kBreakMirrorQuestion = IDS_CONFIRM_BREAK_MIRROR_NAMED;
TextId SpaceStatusTextId(bool cancelRequested, bool busy, OperationCode code, EDeviceState state);
// A running operation as the close question names it ("The resize or move"), and whether a cancel
// stops it (a format, a wipe, a defragmentation). Any other must run to its end (a resize or move,
// an extension, the conversions of a partition or a disk): a process that ended under one would
// leave what it changes unreadable.
struct RunningOperationName {
    UINT textId = 0;
    bool stops = false;
    bool operator==(const RunningOperationName& o) const { return textId == o.textId && stops == o.stops; }
};
RunningOperationName RunningOperationNameOf(OperationCode code);
TextId UnusedStatusTextId(bool cancelRequested, bool busy, OperationCode code);
UINT SpaceKindTextId(EDeviceType kind);
UINT SpaceDriveKindTextId(EDeviceType driveType);
UINT RoleTextId(unsigned roleFlag);

// "(" role, role, ... ")" in the fixed order, or empty without a role.
std::wstring RoleText(unsigned roles, const TextLoader& load);
// The same line appended to text (a std::wstring or a CString), each role's text load(id):
// a rescan builds it for every partition, into the text it keeps.
template <class Text, class Load>
void AppendRoleText(Text& text, unsigned roles, Load&& load)
{
    static const unsigned order[]
        = {role::BootFiles, role::Active, role::WindowsFolder, role::PageFile, role::Primary, role::Logical};
    bool any = false;
    for (unsigned flag : order)
        if (roles & flag) {
            text += any ? L", " : L"(";
            text += load(RoleTextId(flag));
            any = true;
        }
    if (any)
        text += L')';
}

// Line 1 of a used space: label, blank, "(" letter ")".
std::wstring SpaceNameText(const std::wstring& label, wchar_t letter);
// The same line appended to text (a std::wstring or a CString): a rescan builds it for every
// used space.
template <class Text>
void AppendSpaceName(Text& text, const wchar_t* label, wchar_t letter)
{
    if (label && *label) {
        text += label;
        text += L' ';
    }
    if (letter) {
        text += L'(';
        text += letter;
        text += L')';
    }
}

// Used spaces: the lines joined by CR LF, empty lines left out.
std::wstring JoinTooltipLines(const std::wstring& line1, const std::wstring& line2,
                              const std::wstring& line3);

// A size as number and unit: up to 1000 in bytes ("999 Bytes"), above in the largest
// 1024-based unit that keeps the number at 1000 or below, two decimals truncated
// ("465.76 GB"); empty beyond the last unit. units: bytes, KB, MB, GB, TB.
std::wstring FormatSizeWithUnits(long long bytes, const std::wstring units[5]);

// The number of FormatSizeWithUnits, written without the C runtime's formatter (a rescan
// formats a size for every block): the digits, and the unit they go with (0 bytes .. 4 TB),
// or -1 beyond the last unit (the text is then empty).
struct SizeNumber {
    wchar_t digits[32] = {};
    int length = 0;
    int unit = -1;
};
SizeNumber SizeNumberOf(long long bytes);

// What the shell opens for a space: "X:\" with a letter, else the volume's unique name.
std::wstring ExplorePath(wchar_t letter, const wchar_t* uniqueName);

// "%.0f %%" of free / size.
std::wstring FreePercentText(long long freeBytes, long long sizeBytes);

} // namespace hvdv
