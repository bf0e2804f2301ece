#include "SpaceKindTables.h"

#include "QuonrsIds.h"

namespace hvdv {

int ColourSlotForKind(int kind)
{
    switch (kind) {
    case 0:
    case 1:
    case 2: return 16;
    case 3: return 17;
    case 9: return 18;
    case 10:
    case 12:
    case 13: return 0;
    case 11: return 20;
    case 5: return 22;
    case 6: return 23;
    case 7: return 24;
    case 8: return 25;
    default: return 21;
    }
}

MenuChoice ContextMenuFor(MenuObject object, bool busy, int kind, int driveType, bool wipingEnabled)
{
    const UINT kBusyMenu = IDM_BUSY;
    switch (object) {
    case MenuObject::Primary:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {IDM_PRIMARY_PARTITION, 0, wipingEnabled ? 0u : ID_PARTITION_WIPE_FREE_SPACE};
    case MenuObject::Logical:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {IDM_LOGICAL_DRIVE, 0, wipingEnabled ? 0u : ID_WIPE_FREE_SPACE};
    case MenuObject::VolumePart:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {kind == 7 ? UINT(IDM_MIRRORED_VOLUME) : UINT(IDM_VOLUME), kind == 7 ? UINT(IDM_VOLUME) : 0u,
                wipingEnabled ? 0u : ID_VOLUME_WIPE_FREE_SPACE};
    case MenuObject::FreeSpace:
        return {busy ? kBusyMenu : IDM_FREE_SPACE, 0, 0};
    case MenuObject::Unallocated:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {(driveType == 17 || driveType == 18) ? UINT(IDM_DYNAMIC_UNALLOCATED) : UINT(IDM_UNALLOCATED), 0, 0};
    case MenuObject::Extended:
        return {};
    case MenuObject::HardDiskRow:
        return {busy ? kBusyMenu : IDM_BASIC_DISK, 0, 0};
    case MenuObject::DynamicRow:
        return {busy ? kBusyMenu : IDM_DYNAMIC_DISK, 0, 0};
    case MenuObject::OpticalRow:
        return {IDM_OPTICAL_DRIVE, 0, 0};
    case MenuObject::RawRow:
        return {busy ? kBusyMenu : IDM_RAW_DISK, 0, 0};
    }
    return {};
}

} // namespace hvdv
