// The program's commands as the shell runs them: every user command (menu, keyboard, a gadget's
// context menu, a side-panel link) ends here. The commands themselves, their masks and links are
// the rows of the disk map's command table (DiskCommandTable.h), found by its one lookup
// (hvdv::FindCommandRow, hvdv::CommandMaskForId); a row the map runs goes to the map's run
// function (hvdv::RunOnView) under a wait cursor, the program runs the others (rescan, loading
// the map, the view option).
#pragma once

#include <windows.h>
#include "DiskCommandMasks.h"
#include "DiskCommandTable.h"
#include "QuonrsIds.h"
#include <functional>
#include <vector>

// The range of the program's own command ids.
const UINT kFirstAppCommand = ID_PARTITION_SET_ACTIVE;
const UINT kLastAppCommand = ID_MIRROR_PROPERTIES;

// One link of the task panel's command group: offered when its mask is enabled.
struct TaskPanelLink {
    DWORD mask;
    UINT itemId;
    int image;
    const hvdv::CommandRow* row = nullptr; // the command table's row that offers the link
};

// Runs the command function of an id; false when the id has none.
bool RunAppCommand(UINT id);
// A command from a block's or a drive's context menu, before it is asked whether it is
// enabled: the block the menu was opened for is selected again, and its kept target expires.
// 0 when the command came with no kept target (or there is no map); else the text id of the
// box that says why the command is refused, should its target not take it: the block is gone,
// or the command no longer applies to it.
UINT SelectMenuTargetOf(UINT id);
// Routes a task-panel item click; false when the item is not handled.
bool RouteTaskPanelClick(UINT itemId);

// Every mask's answer as CTrellisApp::IsCommandEnabled(mask, true) gives it, from one look at
// the engine's readiness and the disk map (CDiskView::CommandAnswers): what the side panel asks
// for all of its masks at once.
using MaskAnswers = std::function<bool(DWORD)>;
MaskAnswers CommandAnswersNow();

// The links to show, in order, for the masks that `isEnabled` accepts: every mask of one group
// (hvdv::mask::kGroups) and one command bit (1 up to hvdv::mask::kLastBit), and for each enabled
// one the links of the link table with that mask, in table order. With a target selected
// (`targetCommands`: the command ids of its context menu) a command the map runs is offered only
// where the target's menu holds it, so that the panel and the menu offer the same commands; the
// program's own (rescan, loading the map) belong to no target.
std::vector<TaskPanelLink> CollectTaskPanelLinks(const std::function<bool(DWORD)>& isEnabled,
                                                 const std::vector<UINT>* targetCommands = nullptr);
// The command ids of the selected target's context menu into `ids`; false when no target with a
// menu is selected (or there is no map).
bool SelectedTargetCommands(std::vector<UINT>& ids);
// The links of the command table's rows, in row order.
const std::vector<TaskPanelLink>& TaskPanelLinkTable();

// The program's own commands.
void OnRescan();
void OnLoadDiskView();
void OnToggleViewOption();

// What the command functions reach outside the disk map: the main frame's disk-map loading and
// its view option. The main frame installs itself; until then these do nothing.
class IAppFrameCommands {
public:
    virtual ~IAppFrameCommands() = default;
    virtual void LoadDiskView() = 0;
    virtual void ToggleViewOption() = 0;
};
void SetAppFrameCommands(IAppFrameCommands* frame);
