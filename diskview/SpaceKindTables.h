#pragma once
// What a space's kind and its drive decide: the configuration slot of its colour and the
// context menu (resource id, fallback, item removed when wiping is off).
// Plain tables; any thread.
#include <windows.h>
#include "EalTypes.h"

namespace hvdv {

// Configuration slots of the block colours (CLibConfig); the numbers are the configuration's.
enum ColourSlot : int {
    kNoColourSlot = 0, // unallocated regions: always kUnallocatedColour
    kPrimaryColourSlot = 16,
    kLogicalColourSlot = 17,
    kExtendedColourSlot = 18,
    kFreeSpaceColourSlot = 20, // free space inside an extended partition
    kVolumeColourSlot = 21, // simple volumes and kinds without a colour of their own
    kStripedColourSlot = 22,
    kSpannedColourSlot = 23,
    kMirroredColourSlot = 24,
    kRaid5ColourSlot = 25
};

// The configuration slot of the kind's colour.
ColourSlot ColourSlotForKind(EDeviceType kind);
const DWORD kUnallocatedColour = 0xFF000000;

enum class MenuObject {
    Primary, Logical, VolumePart, FreeSpace, Unallocated, Extended,
    HardDiskRow, DynamicRow, OpticalRow, RawRow
};

struct MenuChoice {
    UINT id = 0;          // 0 = no menu
    UINT fallbackId = 0;  // loaded when id cannot be
    UINT removeItem = 0;  // command removed from the menu, 0 = none
};

MenuChoice ContextMenuFor(MenuObject object, bool busy, EDeviceType kind, EDeviceType driveType, bool wipingEnabled);

} // namespace hvdv
