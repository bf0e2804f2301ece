/*
 * Maps a space's kind to the configuration slot of its block colour, and a clicked object to the
 * menu it opens, as two switch tables with no state.
 */
#include "SpaceKindTables.h"

#include "QuonrsIds.h"

namespace hvdv {

// Primaries of all three listed kinds share one slot, the three unallocated kinds get
// kNoColourSlot, and any kind not listed falls to the simple volume's slot.
ColourSlot ColourSlotForKind(EDeviceType kind)
{
    switch (kind) {
    case eBasicPrimary:
    case eOpticalPrimary:
    case eGptPrimary: return kPrimaryColourSlot;
    case eLogical: return kLogicalColourSlot;
    case eExtended: return kExtendedColourSlot;
    case eBasicUnallocated:
    case eDynamicUnallocated:
    case eGptUnallocated: return kNoColourSlot;
    case eExtendedFree: return kFreeSpaceColourSlot;
    case eStripedVolume: return kStripedColourSlot;
    case eSpannedVolume: return kSpannedColourSlot;
    case eMirroredVolume: return kMirroredColourSlot;
    case eRaid5Volume: return kRaid5ColourSlot;
    default: return kVolumeColourSlot;
    }
}

// A busy object gets the busy menu in place of its own, except an optical drive row and an
// extended partition, which ignore busy. When wiping is off, removeItem names that object's wipe
// command.
MenuChoice ContextMenuFor(MenuObject object, bool busy, EDeviceType kind, EDeviceType driveType, bool wipingEnabled)
{
    const UINT kBusyMenu = IDM_BUSY;
    switch (object) {
    case MenuObject::Primary:
        if (busy)
            return {kBusyMenu, 0, 0};
        // A drive's medium offers what the side panel offers for it, its eject too.
        if (kind == eOpticalPrimary)
            return {IDM_OPTICAL_MEDIUM, 0, 0};
        return {IDM_PRIMARY_PARTITION, 0, wipingEnabled ? 0u : ID_PARTITION_WIPE_FREE_SPACE};
    case MenuObject::Logical:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {IDM_LOGICAL_DRIVE, 0, wipingEnabled ? 0u : ID_WIPE_FREE_SPACE};
    case MenuObject::VolumePart:
        if (busy)
            return {kBusyMenu, 0, 0};
        // A mirrored volume asks for its own menu and falls back to the plain volume menu if that
        // one cannot be loaded; other volume parts have no fallback.
        return {kind == eMirroredVolume ? UINT(IDM_MIRRORED_VOLUME) : UINT(IDM_VOLUME),
                kind == eMirroredVolume ? UINT(IDM_VOLUME) : 0u, wipingEnabled ? 0u : ID_VOLUME_WIPE_FREE_SPACE};
    case MenuObject::FreeSpace:
        return {busy ? kBusyMenu : IDM_FREE_SPACE, 0, 0};
    case MenuObject::Unallocated:
        if (busy)
            return {kBusyMenu, 0, 0};
        return {(driveType == eDynamicDrive || driveType == eDynamicGptDrive) ? UINT(IDM_DYNAMIC_UNALLOCATED)
                                                                              : UINT(IDM_UNALLOCATED),
                0, 0};
    // An extended partition opens no menu: the default choice has id 0.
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
