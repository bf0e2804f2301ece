#pragma once
// The program's commands, one row each: the command ids that give the command (menus, keys, the
// map's context menus), the mask that enables them and the side panel's link that offers it. The
// map's menus take their masks from here; the program takes its routing, its enabling and the
// side panel's links from the same rows. Which of the view's entry points runs a row is the
// business of DiskViewOperations.h, keyed by the row's mask.
//
// A new command is its ids (QuonrsIds.h and the menu script), one row here and, when the map
// runs it, the view's operation for its mask.
#include <windows.h>

namespace hvdv {

struct CommandRow {
    UINT ids[4]; // the command ids, 0 after the last
    DWORD mask; // the mask that enables every id of the row; 0: always enabled
    UINT link; // the side panel's link, offered while the mask is enabled; 0: none
    int image; // the link's image in the side panel's list, -1: none
    UINT alsoRoutes; // one more side-panel item that runs the command; 0: none
};

// Every row, in the order the side panel offers the links of one mask.
struct CommandRows {
    const CommandRow* first;
    const CommandRow* last;
    const CommandRow* begin() const { return first; }
    const CommandRow* end() const { return last; }
};
CommandRows AllCommandRows();

// The row that holds the command id, or null: the one lookup of a command id.
const CommandRow* FindCommandRow(UINT commandId);

// The mask of the id's row; 0 for ids the table does not hold and for rows that are always
// enabled (FindCommandRow tells them apart).
DWORD CommandMaskForId(UINT commandId);

// Whether the row holds the command id.
bool RowHoldsId(const CommandRow& row, UINT commandId);

} // namespace hvdv
