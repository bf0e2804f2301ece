#pragma once
// What a space's class and its drive decide: the space kind, the configuration slot of its
// colour and the context menu (resource id, fallback, item removed when wiping is off).
// Plain tables; any thread.
#include <windows.h>

namespace hvdv {

enum class SpaceObject { Primary, Logical, VolumePart, Extended, FreeSpace, Unallocated };

const int kKindUnknown = 22;

// engineVolumeKind: CEal::GetDVolumeType of a volume part (5..8 replace kind 4), else -1.
int SpaceKindFor(SpaceObject object, int driveType, int engineVolumeKind = -1);

// The configuration slot of the kind's colour; 0 for unallocated regions, which are always
// kUnallocatedColour.
int ColourSlotForKind(int kind);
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

MenuChoice ContextMenuFor(MenuObject object, bool busy, int kind, int driveType, bool wipingEnabled);

} // namespace hvdv
