/*
 * Loads a context menu from the resource a MenuChoice names and walks it and its sub-popups
 * recursively, to list its command ids or to grey them. It shows the menu through the map shell
 * with TPM_RETURNCMD, so the pick comes back as a return value instead of being posted.
 */
#include "DiskContextMenu.h"
#include "CDiskMapShell.h"
#include "DiskCommandMasks.h"
#include "DiskCommandTable.h"

namespace hvdv {

namespace {

void RemoveCommand(HMENU menu, UINT id)
{
    // DeleteMenu by command searches the sub-popups as well.
    DeleteMenu(menu, id, MF_BYCOMMAND);
}

} // namespace

bool IsWipeFreeSpaceCommand(UINT commandId)
{
    // True for every id in the wipe-free-space row, and false for ids the table does not hold,
    // whose mask is 0.
    return CommandMaskForId(commandId) == mask::WipeFreeSpace;
}

HMENU LoadChoiceMenu(HINSTANCE module, const MenuChoice& choice)
{
    if (!choice.id)
        return nullptr;
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(choice.id));
    // The fallback is tried only when the first resource fails to load and a fallback id is given.
    if (!menu && choice.fallbackId)
        menu = LoadMenuW(module, MAKEINTRESOURCEW(choice.fallbackId));
    if (menu && choice.removeItem)
        RemoveCommand(menu, choice.removeItem);
    return menu;
}

std::vector<UINT> MenuCommandIds(HMENU popup)
{
    std::vector<UINT> ids;
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(popup, i)) {
            const std::vector<UINT> inner = MenuCommandIds(sub);
            ids.insert(ids.end(), inner.begin(), inner.end());
            continue;
        }
        const UINT id = GetMenuItemID(popup, i);
        // A 0 is a separator, and -1 is what GetMenuItemID gives for an entry that has no command
        // id.
        if (id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(id);
    }
    return ids;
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
        // The predicate gets the command id, not a mask. The item is addressed by its position
        // within this popup.
        EnableMenuItem(popup, i, MF_BYPOSITION | (enabled(id) ? MF_ENABLED : MF_GRAYED));
    }
}

UINT TrackMapPopup(HMENU popup, HWND owner, POINT screen)
{
    // A null popup gives 0, the same answer as a dismissed menu.
    if (!popup)
        return 0;
    return CDiskMapShell::Current().TrackContextMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen,
                                                     owner);
}

} // namespace hvdv
