#include "SpaceKindTables.h"

namespace hvdv {

int SpaceKindFor(SpaceObject object, int driveType, int engineVolumeKind)
{
    switch (object) {
    case SpaceObject::Primary:
        if (driveType == 15)
            return 0;
        if (driveType == 16)
            return 2;
        if (driveType == 19 || driveType == 20)
            return 1;
        return kKindUnknown;
    case SpaceObject::Logical:
        return 3;
    case SpaceObject::VolumePart:
        if (driveType != 17 && driveType != 18)
            return kKindUnknown;
        return (engineVolumeKind >= 5 && engineVolumeKind <= 8) ? engineVolumeKind : 4;
    case SpaceObject::Extended:
        return driveType == 15 ? 9 : kKindUnknown;
    case SpaceObject::FreeSpace:
        return 11;
    case SpaceObject::Unallocated:
        if (driveType == 15)
            return 10;
        if (driveType == 16)
            return 13;
        if (driveType == 17 || driveType == 18)
            return 12;
        return kKindUnknown;
    }
    return kKindUnknown;
}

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
    const UINT kBusyMenu = 168;
    switch (object) {
    case MenuObject::Primary:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {158, 0, wipingEnabled ? 0u : 32923u};
    case MenuObject::Logical:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {163, 0, wipingEnabled ? 0u : 32921u};
    case MenuObject::VolumePart:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {kind == 7 ? 4002u : 166u, kind == 7 ? 166u : 0u, wipingEnabled ? 0u : 32926u};
    case MenuObject::FreeSpace:
        return {busy ? kBusyMenu : 160u, 0, 0};
    case MenuObject::Unallocated:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {(driveType == 17 || driveType == 18) ? 165u : 159u, 0, 0};
    case MenuObject::Extended:
        return {};
    case MenuObject::HardDiskRow:
        return {busy ? kBusyMenu : 162u, 0, 0};
    case MenuObject::DynamicRow:
        return {busy ? kBusyMenu : 164u, 0, 0};
    case MenuObject::OpticalRow:
        return {167, 0, 0};
    case MenuObject::RawRow:
        return {busy ? kBusyMenu : 301u, 0, 0};
    }
    return {};
}

} // namespace hvdv
