#include "DiskContextMenu.h"
#include "CDiskMapShell.h"
#include "DiskCommandMasks.h"
#include "QuonrsIds.h"

namespace hvdv {

namespace {

// The program's commands with the masks that enable them.
const struct {
    UINT id;
    DWORD mask;
} kCommands[] = {
    {ID_PARTITION_SET_ACTIVE, mask::SetActive},
    {ID_PARTITION_DELETE, mask::Delete}, {ID_LOGICAL_DELETE, mask::Delete}, {ID_VOLUME_DELETE, mask::Delete},
    {ID_MIRROR_DELETE, mask::Delete},
    // Deleting at once is still deleting: offered only where the delete is.
    {ID_MIRROR_DELETE_NOW, mask::Delete},
    {ID_PARTITION_CHANGE_LETTER, mask::DriveLetter}, {ID_LOGICAL_CHANGE_LETTER, mask::DriveLetter},
    {ID_VOLUME_CHANGE_LETTER, mask::DriveLetter}, {ID_OPTICAL_CHANGE_LETTER, mask::DriveLetter},
    {ID_PARTITION_FORMAT, mask::Format}, {ID_LOGICAL_FORMAT, mask::Format}, {ID_VOLUME_FORMAT, mask::Format},
    {ID_PARTITION_RESIZE, mask::Resize}, {ID_LOGICAL_RESIZE, mask::Resize},
    {ID_VOLUME_EXTEND, mask::ExtendVolume}, {ID_VOLUME_RESIZE, mask::ResizeVolume2},
    {ID_VOLUME_REACTIVATE, mask::RestartVolume},
    {ID_VOLUME_ADD_MIRROR, mask::AddMirror}, {ID_MIRROR_BREAK, mask::BreakMirror},
    {ID_MIRROR_REMOVE, mask::RemoveMirror},
    {ID_PARTITION_WIPE, mask::WipePartition}, {ID_LOGICAL_WIPE, mask::WipePartition},
    {ID_VOLUME_WIPE, mask::WipePartition},
    {ID_WIPE_FREE_SPACE, mask::WipeFreeSpace}, {ID_PARTITION_WIPE_FREE_SPACE, mask::WipeFreeSpace},
    {ID_VOLUME_WIPE_FREE_SPACE, mask::WipeFreeSpace},
    {ID_PARTITION_EXPLORE, mask::Explore}, {ID_LOGICAL_EXPLORE, mask::Explore}, {ID_VOLUME_EXPLORE, mask::Explore},
    {ID_OPTICAL_EXPLORE, mask::Explore},
    {ID_NEW_PARTITION, mask::NewPartition}, {ID_NEW_LOGICAL_DRIVE, mask::NewPartition},
    {ID_NEW_SIMPLE_VOLUME, mask::NewSimpleVolume},
    {ID_NEW_SPANNED_VOLUME, mask::NewSpannedVolume}, {ID_NEW_STRIPED_VOLUME, mask::NewStripedVolume},
    {ID_NEW_MIRRORED_VOLUME, mask::NewMirroredVolume}, {ID_NEW_RAID5_VOLUME, mask::NewRaid5Volume},
    {ID_UNALLOCATED_WIPE, mask::WipeRegion}, {ID_FREE_SPACE_WIPE, mask::WipeRegion},
    {ID_DYNAMIC_UNALLOCATED_WIPE, mask::WipeRegion},
    {ID_PARTITION_TO_LOGICAL, mask::PrimaryToLogical}, {ID_LOGICAL_TO_PRIMARY, mask::LogicalToPrimary},
    {ID_DISK_REMOVE_MISSING, mask::EraseFromDatabase}, {ID_DISK_RECONNECT, mask::Reconnect},
    {ID_DISK_IMPORT_FOREIGN, mask::Import},
    {ID_DISK_WIPE, mask::WipeDisk}, {ID_DYNAMIC_DISK_WIPE, mask::WipeDisk}, {ID_RAW_DISK_WIPE, mask::WipeDisk},
    {ID_DISK_TO_BASIC, mask::ToBasic}, {ID_DISK_TO_DYNAMIC, mask::ToDynamic}, {ID_DISK_TO_MBR, mask::ToMbr},
    {ID_DYNAMIC_DISK_TO_MBR, mask::ToMbr},
    {ID_DISK_TO_GPT, mask::ToGpt}, {ID_DYNAMIC_DISK_TO_GPT, mask::ToGpt},
    {ID_DISK_INIT_BASIC_MBR, mask::InitBasicMbr}, {ID_DISK_INIT_BASIC_GPT, mask::InitBasicGpt},
    {ID_DISK_INIT_DYNAMIC_MBR, mask::InitDynamicMbr},
    {ID_DISK_INIT_DYNAMIC_GPT, mask::InitDynamicGpt}, {ID_OPTICAL_EJECT, mask::Eject},
    {ID_DISK_PROPERTIES, mask::DriveProperties}, {ID_BASIC_DISK_PROPERTIES, mask::DriveProperties},
    {ID_DYNAMIC_DISK_PROPERTIES, mask::DriveProperties},
    {ID_OPTICAL_PROPERTIES, mask::DriveProperties},
    {ID_PARTITION_PROPERTIES, mask::VolumeProperties}, {ID_LOGICAL_PROPERTIES, mask::VolumeProperties},
    {ID_VOLUME_PROPERTIES, mask::VolumeProperties},
    {ID_MIRROR_PROPERTIES, mask::VolumeProperties},
    {ID_CANCEL_OPERATIONS, mask::Cancel}, {ID_RESCAN_DISKS, mask::Rescan},
};

void RemoveCommand(HMENU menu, UINT id)
{
    // DeleteMenu by command searches the sub-popups as well.
    DeleteMenu(menu, id, MF_BYCOMMAND);
}

} // namespace

DWORD CommandMaskForId(UINT commandId)
{
    for (const auto& c : kCommands)
        if (c.id == commandId)
            return c.mask;
    return 0;
}

bool IsWipeFreeSpaceCommand(UINT commandId)
{
    return CommandMaskForId(commandId) == mask::WipeFreeSpace;
}

HMENU LoadChoiceMenu(HINSTANCE module, const MenuChoice& choice)
{
    if (!choice.id)
        return nullptr;
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(choice.id));
    if (!menu && choice.fallbackId)
        menu = LoadMenuW(module, MAKEINTRESOURCEW(choice.fallbackId));
    if (menu && choice.removeItem)
        RemoveCommand(menu, choice.removeItem);
    return menu;
}

void ApplyCommandStates(HMENU popup, const std::function<bool(UINT)>& enabled)
{
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(popup, i);
        if (sub) {
            ApplyCommandStates(sub, enabled);
            continue;
        }
        const UINT id = GetMenuItemID(popup, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;   // separators
        EnableMenuItem(popup, i, MF_BYPOSITION | (enabled(id) ? MF_ENABLED : MF_GRAYED));
    }
}

UINT TrackMapPopup(HMENU popup, HWND owner, POINT screen)
{
    if (!popup)
        return 0;
    return CDiskMapShell::Current().TrackContextMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen,
                                                     owner);
}

} // namespace hvdv
