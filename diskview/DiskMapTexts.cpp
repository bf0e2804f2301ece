/*
 * Maps engine drive types, device states and operation codes to resource string and bitmap ids,
 * and builds the composed texts of the disk map from strings the caller's TextLoader supplies.
 * Most functions are plain switches over values. The composed ones (DriveStateText, EmptyMapText,
 * BusAddressText) load a format string by id and fill it through FormatText. Sizes are written
 * digit by digit by SizeNumberOf, and FormatSizeWithUnits then appends the caller's unit name.
 * Role and name lines go through the header templates, so every text type shares one
 * implementation.
 */
#include "DiskMapTexts.h"
#include "AfxDecimalDigits.h"
#include "QuonrsIds.h"
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <winioctl.h>

namespace hvdv {

// The 256-character stack buffer is tried first. If the output does not fit, the heap loop starts
// at 512 characters and doubles on each pass.
std::wstring FormatText(const wchar_t* format, ...)
{
    // Most texts fit the stack (a rescan formats a size for every block); longer ones grow.
    wchar_t local[256];
    {
        // The va_list is opened again for every attempt, because a va_list that has been consumed
        // cannot be read a second time.
        va_list args;
        va_start(args, format);
        const int n = _vsnwprintf(local, 256, format, args);
        va_end(args);
        // Only complete output is accepted. A negative result, or n == 256 (no room left for the
        // terminator), counts as a miss and moves on to the heap buffer.
        if (n >= 0 && n < 256)
            return std::wstring(local, static_cast<size_t>(n));
    }
    std::vector<wchar_t> buffer(512);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int n = _vsnwprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size())
            return std::wstring(buffer.data(), n);
        // Growth stops at 65536 characters (512 doubled seven times). The first 65535 characters
        // are then returned, and the rest of the output is dropped.
        if (buffer.size() >= 65536)
            return std::wstring(buffer.data(), buffer.size() - 1);
        buffer.resize(buffer.size() * 2);
    }
}

// For a type without a row, the function returns false and leaves *kind untouched. Both optical
// types share the Optical row.
bool RowKindForDriveType(EDeviceType driveType, RowKind* kind)
{
    switch (driveType) {
    case eRawDrive: *kind = RowKind::Raw; return true;
    case eBasicDrive: *kind = RowKind::Basic; return true;
    case eGptDrive: *kind = RowKind::Gpt; return true;
    case eDynamicDrive: *kind = RowKind::Dynamic; return true;
    case eDynamicGptDrive: *kind = RowKind::DynamicGpt; return true;
    case eOpticalDrive:
    case eOpticalWriter: *kind = RowKind::Optical; return true;
    default: return false;
    }
}

EDeviceType NormaliseDriveType(EDeviceType driveType)
{
    // This is a plain range check on the enum values, so any value below eRawDrive or above
    // eNoRow, named or not, becomes eUnknown.
    return (driveType >= eRawDrive && driveType <= eNoRow) ? driveType : eUnknown;
}

TextId DriveStateTextId(bool busy, OperationCode code, EDeviceState state)
{
    // While busy, the device state is ignored. Only a disk wipe reports a percent; every other
    // operation shows the generic busy text.
    if (busy)
        return code == opcode::WipeDisk ? TextId{IDS_PROGRESS_WIPING, true} : TextId{IDS_BUSY_WITH_OPERATION, false};
    switch (state) {
    case eStateNoMedia: return {IDS_STATE_NO_MEDIA, false};
    case eStateInitializing: return {IDS_STATE_INITIALIZING, false};
    case eStateFailed: return {IDS_STATE_FAILED, false};
    case eStateOffline: return {IDS_STATE_OFFLINE, false};
    case eStateHealthy: return {IDS_STATE_ONLINE, false};
    case eStateBusy: return {IDS_STATE_CHANGING_LAYOUT, false};
    case eStateMissing: return {IDS_STATE_MISSING, false};
    default: return {IDS_STATE_UNKNOWN, false};
    }
}

UINT DriveStateDetailId(RowKind kind, bool busy, EDeviceState driveState, bool failurePredicted)
{
    const bool dynamic = kind == RowKind::Dynamic || kind == RowKind::DynamicGpt;
    // Optical rows never carry a note. A running operation suppresses the note on non-dynamic
    // rows, but dynamic rows keep it: a busy Basic row gives 0, while a busy Dynamic row in
    // eStateForeign gives IDS_STATE_FOREIGN_NOTE.
    if (kind == RowKind::Optical || (!dynamic && busy))
        return 0;
    switch (driveState) {
    case eStateForeign: return IDS_STATE_FOREIGN_NOTE;
    case eStateMissing:
        // Missing gets its note only on dynamic rows. Other kinds fall through to the
        // failure-prediction check below.
        if (dynamic)
            return IDS_STATE_MISSING_NOTE;
        break;
    case eStateUnreadable: return IDS_STATE_UNREADABLE_NOTE;
    case eStateNotConvertible: return IDS_STATE_NOT_CONVERTIBLE_NOTE;
    default: break;
    }
    return failurePredicted ? IDS_STATE_FAILURE_PREDICTED_NOTE : 0;
}

// Only the third element (index 2) is read, so a non-null smart must point to at least three
// values.
bool FailurePredicted(const DWORD* smart) { return smart != nullptr && smart[2] != 0; }

bool LayoutKnown(EDeviceType driveType, EDeviceState state)
{
    // Optical types report a known layout in every state.
    if (driveType == eOpticalDrive || driveType == eOpticalWriter)
        return true;
    return state != eStateNoMedia && state != eStateUnreadable;
}

UINT DriveIconId(RowKind kind, EDeviceType driveType, EDeviceState driveState)
{
    switch (kind) {
    case RowKind::Basic: return IDB_DRIVE_BASIC;
    case RowKind::Gpt: return IDB_DRIVE_GPT;
    case RowKind::Optical: return IDB_DRIVE_OPTICAL;
    case RowKind::Raw: return IDB_DRIVE_RAW;
    case RowKind::Dynamic:
    case RowKind::DynamicGpt:
        // Missing overrides the GPT distinction. Otherwise the icon follows driveType rather than
        // kind, so a DynamicGpt row whose type is not eDynamicGptDrive gets the plain dynamic
        // icon.
        if (driveState == eStateMissing)
            return IDB_DRIVE_DYNAMIC_OFFLINE;
        return driveType == eDynamicGptDrive ? IDB_DRIVE_DYNAMIC_GPT : IDB_DRIVE_DYNAMIC;
    }
    // Reached only for a RowKind value outside the named enumerators.
    return 0;
}

UINT DriveKindTextId(RowKind kind)
{
    switch (kind) {
    case RowKind::Basic:
    case RowKind::Gpt: return IDS_BASIC;
    case RowKind::Dynamic:
    case RowKind::DynamicGpt: return IDS_DYNAMIC;
    case RowKind::Raw: return IDS_NOT_INITIALIZED;
    // Optical rows get id 0, the empty text.
    case RowKind::Optical: return 0;
    }
    return 0;
}

UINT BusTypeTextId(int busType)
{
    // The array is indexed by the bus type value, in the order of the STORAGE_BUS_TYPE values from
    // winioctl.h: 0 is unknown, 7 is USB, 13 is MMC. Anything outside 0..13 gives IDS_BUS_OTHER.
    static const UINT ids[] = {IDS_BUS_UNKNOWN, IDS_BUS_SCSI, IDS_BUS_ATAPI, IDS_BUS_ATA,   IDS_BUS_1394,
                               IDS_BUS_SSA,     IDS_BUS_FIBRE, IDS_BUS_USB, IDS_BUS_RAID, IDS_BUS_ISCSI,
                               IDS_BUS_SAS,     IDS_BUS_SATA, IDS_BUS_SD,   IDS_BUS_MMC};
    if (busType >= 0 && busType < static_cast<int>(sizeof(ids) / sizeof(ids[0])))
        return ids[busType];
    return IDS_BUS_OTHER;
}

std::wstring BusAddressText(int busType, const BusAddress& a, const TextLoader& load)
{
    // The loaded format strings must take their integers in the order passed here: bus, target,
    // lun, with the channel first for SCSI and ATAPI. ATA and Fibre return fixed texts without
    // numbers. Every other bus type, RAID and SATA among them, uses the port form.
    switch (busType) {
    case BusTypeUnknown:
    case BusTypeUsb: return FormatText(load(IDS_ADDRESS_BUS_TARGET_LUN).c_str(), a.busNumber, a.target, a.lun);
    case BusTypeScsi:
    case BusTypeAtapi:
        return FormatText(load(IDS_ADDRESS_CHANNEL_BUS_TARGET_LUN).c_str(), a.channel, a.busNumber, a.target, a.lun);
    case BusTypeAta: return load(IDS_ATA_CHANNEL);
    case BusTypeFibre: return load(IDS_FIBRE_CHANNEL_ADDRESS);
    default:
        return FormatText(load(IDS_ADDRESS_PORT_TARGET_LUN).c_str(), a.busNumber, a.target, a.lun);
    }
}

std::wstring PartitionStyleText(EDeviceType driveType)
{
    // These texts are fixed English and do not go through the loader. Optical and unknown types
    // fall to the MBR text.
    if (driveType == eRawDrive)
        return std::wstring();
    if (driveType == eGptDrive || driveType == eDynamicGptDrive)
        return L"GUID Partition Table (GPT)";
    return L"Master Boot Record (MBR)";
}

std::wstring StateWithDetail(const std::wstring& state, const std::wstring& detail)
{
    if (detail.empty())
        return state;
    return state + L" (" + detail + L")";
}

std::wstring EmptyMapText(const std::wstring& engineReport, const TextLoader& load)
{
    std::wstring text = load(IDS_MAP_NO_DISKS);
    if (!engineReport.empty())
        text += L"\r\n\r\n" + FormatText(load(IDS_MAP_ENGINE_SAYS).c_str(), engineReport.c_str());
    return text;
}

namespace {

void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    // find of an empty string would match at every position and never end, so an empty pattern
    // changes nothing.
    if (what.empty())
        return;
    // The search resumes after the inserted replacement, so a replacement that contains the
    // pattern is not replaced again, and the loop ends.
    for (size_t pos = text.find(what); pos != std::wstring::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

UINT DeviceStateLongId(EDeviceState driveState, EDeviceState state, bool failurePredicted)
{
    // A foreign drive state outranks the device state. A healthy device with a predicted failure
    // gets the failure detail instead of the online one.
    if (driveState == eStateForeign)
        return IDS_STATE_FOREIGN_DETAIL;
    if (state == eStateHealthy && failurePredicted)
        return IDS_STATE_FAILURE_PREDICTED_DETAIL;
    switch (state) {
    case eStateNoMedia: return IDS_STATE_NO_MEDIUM_DETAIL;
    case eStateInitializing: return IDS_STATE_INITIALIZING_DETAIL;
    case eStateFailed: return IDS_STATE_FAILED_DETAIL;
    case eStateOffline: return IDS_STATE_OFFLINE_DETAIL;
    case eStateHealthy: return IDS_STATE_ONLINE_DETAIL;
    case eStateBusy: return IDS_STATE_CHANGING_LAYOUT_DETAIL;
    case eStateMissing: return IDS_STATE_MISSING_DETAIL;
    default: return IDS_STATE_UNKNOWN_DETAIL;
    }
}

} // namespace

std::wstring DriveStateText(EDeviceState driveState, EDeviceState state, const wchar_t* layout,
                            const SmartRecord* smart, const TextLoader& load)
{
    // The failure prediction is read only when a record is present; a null smart counts as no
    // prediction.
    std::wstring text = L"* " + load(DeviceStateLongId(driveState, state, smart && FailurePredicted(smart->value)));
    // Only the busy state appends the layout, with its placeholders replaced by loaded words. A
    // null layout yields an empty bullet. Either way, a blank line follows the first line: busy
    // gives state, blank, layout; otherwise state, blank, then the S.M.A.R.T. line.
    if (state == eStateBusy) {
        std::wstring l = layout ? layout : L"";
        ReplaceAll(l, L"<BETWEEN>", load(IDS_WORD_BETWEEN));
        ReplaceAll(l, L"<AND>", load(IDS_WORD_AND));
        ReplaceAll(l, L"<GAP>", load(IDS_WORD_GAP));
        ReplaceAll(l, L"<UNITS>", load(IDS_UNIT_KB));
        ReplaceAll(l, L"<LAYOUT>", load(IDS_WORD_PARTITION_LAYOUT));
        text += L"\r\n\r\n* " + l;
    } else {
        text += L"\r\n";
    }
    if (smart) {
        // The values are passed in the order 0, 2, 3, 1, so the format's placeholders must follow
        // that order, not the array's.
        text += L"\r\n* " + FormatText(load(IDS_SMART_STATUS).c_str(), smart->value[0], smart->value[2],
                                       smart->value[3], smart->value[1]);
        // This is the same test as FailurePredicted. The warning line carries no bullet.
        if (smart->value[2] != 0)
            text += L"\r\n" + load(IDS_FAILURE_PREDICTED_WARNING);
    }
    return text;
}

std::wstring TrimBoth(const std::wstring& text)
{
    size_t b = 0, e = text.size();
    // An all-space or empty input gives an empty string, because b reaches e in the first loop and
    // the second loop then does nothing.
    while (b < e && iswspace(text[b]))
        ++b;
    while (e > b && iswspace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

UINT OpticalTypeLineId(EDeviceType driveType, bool mediumWithLetter)
{
    // Every type other than eOpticalDrive, eOpticalWriter included, gets the DVD texts.
    if (driveType == eOpticalDrive)
        return mediumWithLetter ? IDS_CD_DRIVE_LETTER : IDS_CD_DRIVE;
    return mediumWithLetter ? IDS_DVD_DRIVE_LETTER : IDS_DVD_DRIVE;
}

UINT OpticalMediumLineId(bool hasMedium)
{
    return hasMedium ? IDS_STATE_ONLINE : IDS_STATE_NO_MEDIA;
}

TextId SpaceStatusTextId(bool cancelRequested, bool busy, OperationCode code, EDeviceState state)
{
    // A cancel request outranks busy, and busy outranks the state. Of the states, only unknown,
    // failed and healthy have a text; the rest give 0.
    if (cancelRequested)
        return {IDS_PROGRESS_CANCELLING, false};
    if (busy) {
        switch (code) {
        case opcode::QuickFormat: return {IDS_PROGRESS_QUICK_FORMAT, false};
        case opcode::WipeFreeSpace: return {IDS_PROGRESS_WIPING_FREE_SPACE, true};
        case opcode::WipePartition: return {IDS_PROGRESS_WIPING, true};
        case opcode::Resize: return {IDS_PROGRESS_RESIZING, true};
        case opcode::Defragment: return {IDS_PROGRESS_DEFRAGMENTING, true};
        case opcode::Format: return {IDS_PROGRESS_FORMATTING, true};
        default: return {IDS_BUSY, false};
        }
    }
    switch (state) {
    case eStateUnknown: return {IDS_STATE_UNKNOWN, false};
    case eStateFailed: return {IDS_STATE_FAILED, false};
    case eStateHealthy: return {IDS_STATE_HEALTHY, false};
    default: return {0, false};
    }
}

RunningOperationName RunningOperationNameOf(OperationCode code)
{
    // Unknown codes get the generic name and cannot be stopped. VolumeSize2 counts as a resize,
    // and QuickFormat as a format that a cancel stops.
    switch (code) {
    case opcode::Format:
    case opcode::QuickFormat: return {IDS_OPERATION_FORMAT, true};
    case opcode::WipeFreeSpace:
    case opcode::WipePartition:
    case opcode::WipeDisk:
    case opcode::WipeRegion: return {IDS_OPERATION_WIPE, true};
    case opcode::Defragment: return {IDS_OPERATION_DEFRAGMENT, true};
    case opcode::Resize:
    case opcode::VolumeSize2: return {IDS_OPERATION_RESIZE, false};
    case opcode::Extend: return {IDS_OPERATION_EXTEND, false};
    case opcode::PrimaryToLogical: return {IDS_OPERATION_TO_LOGICAL, false};
    case opcode::LogicalToPrimary: return {IDS_OPERATION_TO_PRIMARY, false};
    case opcode::ToBasic: return {IDS_OPERATION_TO_BASIC, false};
    case opcode::ToDynamic: return {IDS_OPERATION_TO_DYNAMIC, false};
    case opcode::ToMbr: return {IDS_OPERATION_TO_MBR, false};
    case opcode::ToGpt: return {IDS_OPERATION_TO_GPT, false};
    case opcode::NewPartition: return {IDS_OPERATION_CREATE, false};
    case opcode::Delete: return {IDS_OPERATION_DELETE, false};
    default: return {IDS_OPERATION_OTHER, false};
    }
}

TextId UnusedStatusTextId(bool cancelRequested, bool busy, OperationCode code)
{
    if (cancelRequested)
        return {IDS_PROGRESS_CANCELLING, false};
    if (!busy)
        return {0, false};
    // On unused space, only a region wipe shows a percent. A resize here means a neighbouring
    // partition is being resized.
    if (code == opcode::WipeRegion)
        return {IDS_PROGRESS_WIPING, true};
    if (code == opcode::Resize)
        return {IDS_BUSY_NEIGHBOUR_RESIZED, false};
    return {IDS_BUSY, false};
}

UINT SpaceKindTextId(EDeviceType kind)
{
    // eUnknown has its own text. Every other value, drive types included, reads as a simple
    // volume.
    switch (kind) {
    case eUnknown: return IDS_KIND_UNKNOWN;
    case eStripedVolume: return IDS_KIND_STRIPED_VOLUME;
    case eSpannedVolume: return IDS_KIND_SPANNED_VOLUME;
    case eMirroredVolume: return IDS_KIND_MIRRORED_VOLUME;
    case eRaid5Volume: return IDS_KIND_RAID5_VOLUME;
    default: return IDS_KIND_SIMPLE;
    }
}

UINT SpaceDriveKindTextId(EDeviceType driveType)
{
    switch (driveType) {
    case eRawDrive: return IDS_NOT_INITIALIZED;
    case eDynamicDrive:
    case eDynamicGptDrive: return IDS_DYNAMIC;
    // Extended partitions and optical types count as basic.
    case eExtended:
    case eBasicDrive:
    case eGptDrive:
    case eOpticalDrive:
    case eOpticalWriter: return IDS_BASIC;
    default: return IDS_DRIVE_KIND_UNKNOWN;
    }
}

UINT RoleTextId(unsigned roleFlag)
{
    // The argument is a single flag: a combination matches no case and gives 0. This is why
    // AppendRoleText tests each flag on its own.
    switch (roleFlag) {
    case role::Primary: return IDS_ROLE_PRIMARY_PARTITION;
    case role::Logical: return IDS_ROLE_LOGICAL_DRIVE;
    case role::BootFiles: return IDS_ROLE_BOOT_FILES;
    case role::Active: return IDS_ROLE_ACTIVE;
    case role::WindowsFolder: return IDS_ROLE_WINDOWS_FOLDER;
    case role::PageFile: return IDS_ROLE_PAGE_FILE;
    default: return 0;
    }
}

std::wstring RoleText(unsigned roles, const TextLoader& load)
{
    std::wstring text;
    AppendRoleText(text, roles, load);
    return text;
}

std::wstring SpaceNameText(const std::wstring& label, wchar_t letter)
{
    std::wstring name;
    AppendSpaceName(name, label.c_str(), letter);
    return name;
}

std::wstring JoinTooltipLines(const std::wstring& line1, const std::wstring& line2,
                              const std::wstring& line3)
{
    std::wstring text = line1;
    if (!line2.empty())
        text += L"\r\n" + line2;
    if (!line3.empty())
        text += L"\r\n" + line3;
    return text;
}

SizeNumber SizeNumberOf(long long bytes)
{
    SizeNumber number;
    // Negative sizes are shown as 0 bytes.
    if (bytes < 0)
        bytes = 0;
    double v = static_cast<double>(bytes);
    int n = 0;
    // Exactly 1000 stays in bytes. 1001 bytes becomes 0.97 KB. 500107862016 bytes divides three
    // times to 465.7617, unit 3, giving "465.76".
    while (v > 1000.0) {
        v /= 1024.0;
        ++n;
    }
    // More than 1000 TB leaves unit at -1 and length at 0, which gives the empty text.
    if (n > 4)
        return number;
    number.unit = n;
    if (n == 0) {
        number.length = AfxWriteDecimal(number.digits, static_cast<unsigned long long>(bytes));
        return number;
    }
    // Truncated, not rounded: a disk of 999.999 GB must not read as 1000.00 GB.
    const long long hundredths = static_cast<long long>(v * 100.0);
    // The returned digit count of the integer part tells where the point and the two decimals go.
    int length = AfxWriteDecimal(number.digits, static_cast<unsigned long long>(hundredths / 100));
    // The fraction is 0..99 and is always written as two digits, so 5 reads "05".
    const int fraction = static_cast<int>(hundredths % 100);
    number.digits[length++] = L'.';
    number.digits[length++] = static_cast<wchar_t>(L'0' + fraction / 10);
    number.digits[length++] = static_cast<wchar_t>(L'0' + fraction % 10);
    number.length = length;
    return number;
}

std::wstring FormatSizeWithUnits(long long bytes, const std::wstring units[5])
{
    const SizeNumber number = SizeNumberOf(bytes);
    // units must hold five names indexed 0 (bytes) to 4 (TB). The -1 unit never reaches the index.
    if (number.unit < 0)
        return std::wstring();
    std::wstring text;
    text.reserve(static_cast<size_t>(number.length) + 1 + units[number.unit].size());
    text.append(number.digits, static_cast<size_t>(number.length));
    text += L' ';
    text += units[number.unit];
    return text;
}

std::wstring ExplorePath(wchar_t letter, const wchar_t* uniqueName)
{
    // A letter wins over the unique name, and a null name gives an empty path.
    if (letter) {
        std::wstring path(1, letter);
        return path + L":\\";
    }
    return uniqueName ? std::wstring(uniqueName) : std::wstring();
}

std::wstring FreePercentText(long long freeBytes, long long sizeBytes)
{
    // A zero or negative size gives "0 %". Unlike sizes, the percent is rounded by %.0f: 1 of 3
    // bytes gives "33 %", and %% prints the sign itself.
    const double percent = sizeBytes > 0 ? 100.0 * static_cast<double>(freeBytes) /
                                               static_cast<double>(sizeBytes)
                                         : 0.0;
    return FormatText(L"%.0f %%", percent);
}

} // namespace hvdv
