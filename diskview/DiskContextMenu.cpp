#include "DiskContextMenu.h"
#include "CDiskMapShell.h"
#include "DiskCommandMasks.h"

namespace hvdv {

namespace {

// The program's commands with the masks that enable them.
const struct {
    UINT id;
    DWORD mask;
} kCommands[] = {
    {32801, mask::SetActive},
    {32810, mask::Delete}, {32837, mask::Delete}, {32846, mask::Delete}, {32851, mask::Delete},
    {32809, mask::DriveLetter}, {32834, mask::DriveLetter}, {32843, mask::DriveLetter}, {32849, mask::DriveLetter},
    {32835, mask::Format}, {32848, mask::Format}, {32858, mask::Format},
    {32847, mask::Resize}, {32861, mask::Resize},
    {32952, mask::ExtendVolume}, {32953, mask::ResizeVolume2}, {32838, mask::RestartVolume},
    {32833, mask::AddMirror}, {32938, mask::BreakMirror}, {32939, mask::RemoveMirror},
    {32920, mask::WipePartition}, {32922, mask::WipePartition}, {32925, mask::WipePartition},
    {32921, mask::WipeFreeSpace}, {32923, mask::WipeFreeSpace}, {32926, mask::WipeFreeSpace},
    {33000, mask::Explore}, {33005, mask::Explore}, {33007, mask::Explore}, {33008, mask::Explore},
    {32845, mask::NewPartition}, {32850, mask::NewPartition}, {32881, mask::NewSimpleVolume},
    {32880, mask::NewSpannedVolume}, {32879, mask::NewStripedVolume},
    {32937, mask::NewMirroredVolume}, {32943, mask::NewRaid5Volume},
    {32928, mask::WipeRegion}, {32929, mask::WipeRegion}, {32930, mask::WipeRegion},
    {33022, mask::PrimaryToLogical}, {33020, mask::LogicalToPrimary},
    {32821, mask::EraseFromDatabase}, {32822, mask::Reconnect}, {32818, mask::Import},
    {32934, mask::WipeDisk}, {32959, mask::WipeDisk}, {32978, mask::WipeDisk},
    {33015, mask::ToBasic}, {33009, mask::ToDynamic}, {33014, mask::ToMbr}, {33018, mask::ToMbr},
    {33013, mask::ToGpt}, {33016, mask::ToGpt},
    {32997, mask::InitBasicMbr}, {32995, mask::InitBasicGpt}, {32994, mask::InitDynamicMbr},
    {32993, mask::InitDynamicGpt}, {32842, mask::Eject},
    {32969, mask::DriveProperties}, {32976, mask::DriveProperties}, {32977, mask::DriveProperties},
    {32983, mask::DriveProperties},
    {32985, mask::VolumeProperties}, {32988, mask::VolumeProperties}, {32991, mask::VolumeProperties},
    {33023, mask::VolumeProperties},
    {32863, mask::Cancel}, {32855, mask::Rescan},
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
