#pragma once
// Command masks by which the application asks the disk map whether a command is enabled.
// The top nibble names a group, the low bits the command.
#include <windows.h>

namespace hvdv {
namespace mask {

const DWORD kGroups[4] = {0x10000000, 0x20000000, 0x40000000, 0x80000000};
// The highest command bit below the group nibble.
const DWORD kLastBit = 0x8000000;

// No mask: the command is always enabled.
const DWORD None = 0;

const DWORD Cancel = 0x10000002;
const DWORD Rescan = 0x10000004;
// The engine is ready: the program answers it itself, the map never enables it.
const DWORD EngineReady = 0x10000010;

const DWORD Explore = 0x20000001;
const DWORD ExtendVolume = 0x20000002;
const DWORD ResizeVolume2 = 0x20000004;
const DWORD RestartVolume = 0x20000008;
const DWORD Delete = 0x20000010;
const DWORD DriveLetter = 0x20000020;
const DWORD Format = 0x20000040;
const DWORD Resize = 0x20000080;
const DWORD WipeFreeSpace = 0x20000100;
const DWORD WipePartition = 0x20000200;
const DWORD SetActive = 0x20000400;
const DWORD AddMirror = 0x20000800;
const DWORD BreakMirror = 0x20001000;
const DWORD RemoveMirror = 0x20002000;
const DWORD VolumeState3 = 0x20004000;

const DWORD WipeRegion = 0x40000001;
const DWORD NewPartition = 0x40000002;
const DWORD NewSimpleVolume = 0x40000004;
const DWORD NewStripedVolume = 0x40000008;
const DWORD NewSpannedVolume = 0x40000010;
const DWORD NewMirroredVolume = 0x40000020;
const DWORD NewRaid5Volume = 0x40000040;
const DWORD PrimaryToLogical = 0x40000080;
const DWORD LogicalToPrimary = 0x40000100;

const DWORD EraseFromDatabase = 0x80000001;
const DWORD Reconnect = 0x80000002;
const DWORD Import = 0x80000004;
const DWORD WipeDisk = 0x80000008;
const DWORD ToBasic = 0x80000010;
const DWORD ToDynamic = 0x80000020;
const DWORD ToMbr = 0x80000040;
const DWORD ToGpt = 0x80000080;
const DWORD InitBasicMbr = 0x80000100;
const DWORD InitBasicGpt = 0x80000200;
const DWORD InitDynamicMbr = 0x80000400;
const DWORD InitDynamicGpt = 0x80000800;
const DWORD Eject = 0x81000000;
const DWORD DriveProperties = 0x82000000;
const DWORD VolumeProperties = 0x84000000;

} // namespace mask

// Operation codes that commands hand to drive rows, and the busy codes of spaces.
namespace opcode {
// The values are fixed: a device keeps its code as a plain int, read across threads.
enum Code : int {
    Idle = 0, // no operation: the code a device holds between operations
    QuickFormat = 1,
    SetActive = 2,
    DriveLetter = 3,
    Delete = 4,
    WipeFreeSpace = 5,
    WipePartition = 6,
    WipeDisk = 7,
    WipeRegion = 8,
    NewPartition = 9,
    VolumeSize2 = 10,
    Extend = 11,
    Resize = 12,
    Defragment = 13,
    Format = 14,
    WaitForDevice = 15,
    LogicalToPrimary = 16,
    PrimaryToLogical = 17,
    ImportDisk = 18,
    EraseFromDatabase = 19,
    Reconnect = 20,
    RestartVolume = 21,
    BreakMirror = 22,
    RemoveMirror = 23,
    // 24 names no operation (kUnassigned).
    InitBasicMbr = 25,
    InitDynamicMbr = 26,
    InitBasicGpt = 27,
    InitDynamicGpt = 28,
    ToBasic = 29,
    ToDynamic = 30,
    ToMbr = 31,
    ToGpt = 32,
    Eject = 33,
    Cancel = 34 // the last code: IsNamed reads the codes as the range up to it
};

// The one value between the first and the last code that names no operation.
const int kUnassigned = 24;

// Whether the code is one of the named codes above: the codes run from QuickFormat to Cancel
// without a gap but kUnassigned. The view hands every code to every row, so a row meets the codes
// of other row kinds and lets them pass; a code outside this set is a fault of its sender.
inline bool IsNamed(Code code) { return code >= QuickFormat && code <= Cancel && code != kUnassigned; }
} // namespace opcode

using OperationCode = opcode::Code;

} // namespace hvdv
