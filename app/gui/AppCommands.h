// The program's command vocabulary: which command ids run which disk-map operation, the
// command mask that enables each, the task-panel links offered for enabled masks and the
// routing of task-panel clicks. Every user command (menu, keyboard, a gadget's context menu, a
// task-panel link) ends in one command function here, which calls one operation of the disk
// map under a wait cursor.
#pragma once

#include <windows.h>
#include "DiskCommandMasks.h"
#include "QuonrsIds.h"
#include <functional>
#include <vector>

// The range of the program's own command ids.
const UINT kFirstAppCommand = ID_PARTITION_SET_ACTIVE;
const UINT kLastAppCommand = ID_MIRROR_PROPERTIES;

// Masks with a meaning of their own: the disk map's, and the engine's readiness, which the
// application answers itself.
const DWORD kMaskCancel = hvdv::mask::Cancel;
const DWORD kMaskRescan = hvdv::mask::Rescan;
const DWORD kMaskEngineReady = 0x10000010;
const DWORD kMaskWipeFreeSpace = hvdv::mask::WipeFreeSpace;
const DWORD kMaskNone = 0;

// Command ids with handlers of their own.
const UINT kCommandDeleteWithoutUpdate = ID_MIRROR_DELETE_NOW;
const UINT kCommandLoadDiskView = ID_LOAD_DISK_MAP;
const UINT kCommandToggleViewOption = ID_VIEW_DETAILED_BLOCKS;
const UINT kCommandRescan = ID_RESCAN_DISKS;
const UINT kCommandRefreshViews = ID_REFRESH_VIEWS;

// Task-panel items with special routes.
const UINT kItemProperties = IDS_LINK_PROPERTIES;
const UINT kItemLoadDiskView = IDS_LINK_LOAD_DISK_MAP;

using CommandFunction = void (*)();

// A route whose ids are enabled by the disk map's mask for each id (hvdv::CommandMaskForId).
const DWORD kMapMask = 0;

// One row of the command table.
struct AppCommandRoute {
    UINT ids[4];  // the command ids of the row, 0 after the last
    CommandFunction function;
    DWORD ownMask;  // kMapMask, or a mask the application answers itself
    UINT firstItem;
    UINT secondItem;
    int image;
};

// One link of the task panel's command group: offered when its mask is enabled.
struct TaskPanelLink {
    DWORD mask;
    UINT itemId;
    int image;
};

// The row for a command id; null for ids that are not the program's commands.
const AppCommandRoute* FindCommandRoute(UINT id);
// The mask that enables a command id: the disk map's (hvdv::CommandMaskForId) unless its row has
// one of its own; kMaskNone for ids without an update handler, 0 too for ids the table does not
// hold (check FindCommandRoute first).
DWORD CommandMaskFor(UINT id);
// Runs the command function of an id; false when the id has none.
bool RunAppCommand(UINT id);
// Routes a task-panel item click; false when the item is not handled.
bool RouteTaskPanelClick(UINT itemId);

// Every mask's answer as CTrellisApp::IsCommandEnabled(mask, true) gives it, from one look at
// the engine's readiness and the disk map (CDiskView::CommandAnswers): what the side panel asks
// for all of its masks at once.
using MaskAnswers = std::function<bool(DWORD)>;
MaskAnswers CommandAnswersNow();

// The links to show, in order, for the masks that `isEnabled` accepts: every mask of one group bit
// (0x10000000, 0x20000000, 0x40000000, 0x80000000) and one low bit (1 up to 0x8000000), and for
// each enabled one the links of the link table with that mask, in table order.
std::vector<TaskPanelLink> CollectTaskPanelLinks(const std::function<bool(DWORD)>& isEnabled);
const std::vector<TaskPanelLink>& TaskPanelLinkTable();

// The command functions (wait cursor around one disk-map operation; the not-ready box without a map).
void OnSetActivePartition();
void OnDeletePartition();
void OnChangeDriveLetter();
void OnFormatPartition();
void OnResizePartition();
void OnExtendVolume();
void OnResizeVolume();
void OnRestartVolume();
void OnAddMirror();
void OnBreakMirroredVolume();
void OnRemoveMirrorFromVolume();
void OnWipePartition();
void OnWipeFreeSpace();
void OnExploreVolume();
void OnNewPartition();
void OnCreateSpannedVolume();
void OnCreateStripedVolume();
void OnCreateMirroredVolume();
void OnCreateRaid5Volume();
void OnWipeUnallocatedSpace();
void OnConvertPrimaryToLogical();
void OnConvertLogicalToPrimary();
void OnEraseDiskFromDatabase();
void OnReconnectDisk();
void OnImportDynamicDisk();
void OnWipeDisk();
void OnToBasic();
void OnToDynamic();
void OnToMbr();
void OnToGpt();
void OnInitAsBasicMbr();
void OnInitAsBasicGpt();
void OnInitAsDynamicMbr();
void OnInitAsDynamicGpt();
void OnEjectMedia();
void OnShowDriveProperties();
void OnShowVolumeProperties();
void OnCancelOperations();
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
