#pragma once
// The context menus of drive rows and spaces: loading the chosen menu resource (with its
// fallback and the item removed when wiping is off), greying the commands the command mask
// refuses, and showing the first popup through the map's shell (the program's shows it as the
// toolkit's popup bar). User-interface thread.
#include <windows.h>
#include <functional>
#include <vector>
#include "DiskCommandTable.h"
#include "SpaceKindTables.h"

namespace hvdv {

// Whether a wipe-free-space command: these also need the "EnableWiping" setting.
bool IsWipeFreeSpaceCommand(UINT commandId);

// Loads the menu of the choice from the module (fallback id when the first is missing) and
// removes the item of the choice. Null when neither menu exists or the choice names none.
HMENU LoadChoiceMenu(HINSTANCE module, const MenuChoice& choice);

// The command ids of the popup and its sub-popups, in menu order (separators left out): the
// commands a target holds, which the side panel offers no more of than the target's menu.
std::vector<UINT> MenuCommandIds(HMENU popup);

// Greys every command of the popup (and its sub-popups) whose mask the predicate refuses.
void ApplyCommandStates(HMENU popup, const std::function<bool(UINT commandId)>& enabled);

// Shows the popup at the screen point through the map's shell and answers the chosen command (0
// when none). The command is not sent: the caller routes it. The greyed items of the menu stay
// greyed (no command-UI update runs) and cannot be picked; the right button picks as the left.
UINT TrackMapPopup(HMENU popup, HWND owner, POINT screen);

} // namespace hvdv
