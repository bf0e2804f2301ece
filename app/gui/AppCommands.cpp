#include "AppCommands.h"

#include "CDiskView.h"
#include "CEal.h"
#include "CTrellisApp.h"
#include "CMessageBoxes.h"
#include "CPhaseTimes.h"
#include "DiskContextMenu.h"
#include "ResourceLoader.h"

namespace {

const UINT kTextNoDiskMap = 168;
const int kNoImage = -1;

IAppFrameCommands* g_frameCommands = nullptr;

// Calls one disk-map operation under a wait cursor; without a disk map, box 168.
template <typename Operation>
void WithDiskView(Operation operation)
{
    if (g_diskView == nullptr) {
        CMessageBoxes::Current().ApplicationBox(MAKECSTRRESOURCE(kTextNoDiskMap), MB_OK, 0);
        return;
    }
    CWaitCursor wait;
    operation(*g_diskView);
}

// The command table: ids, function, whose mask enables them, task-panel items and link image.
// The masks themselves are the disk map's (hvdv::CommandMaskForId); only the disk-map loading
// has a mask the application answers itself.
const AppCommandRoute kRoutes[] = {
    {{ID_PARTITION_SET_ACTIVE}, &OnSetActivePartition, kMapMask, 264, 0, 0},
    {{ID_PARTITION_DELETE, ID_LOGICAL_DELETE, ID_VOLUME_DELETE, ID_MIRROR_DELETE},
     &OnDeletePartition, kMapMask, 307, 0, 23},
    {{kCommandDeleteWithoutUpdate}, &OnDeletePartition, kMapMask, 0, 0, kNoImage},
    {{ID_PARTITION_CHANGE_LETTER, ID_LOGICAL_CHANGE_LETTER, ID_VOLUME_CHANGE_LETTER, ID_OPTICAL_CHANGE_LETTER},
     &OnChangeDriveLetter, kMapMask, 303, 305, 21},
    {{ID_PARTITION_FORMAT, ID_LOGICAL_FORMAT, ID_VOLUME_FORMAT}, &OnFormatPartition, kMapMask, 304, 0, 20},
    {{ID_PARTITION_RESIZE, ID_LOGICAL_RESIZE}, &OnResizePartition, kMapMask, 306, 0, 22},
    {{ID_VOLUME_EXTEND}, &OnExtendVolume, kMapMask, 266, 0, 2},
    {{ID_VOLUME_RESIZE}, &OnResizeVolume, kMapMask, 310, 0, 22},
    {{ID_VOLUME_REACTIVATE}, &OnRestartVolume, kMapMask, 267, 0, 3},
    {{ID_VOLUME_ADD_MIRROR}, &OnAddMirror, kMapMask, 265, 0, 1},
    {{ID_MIRROR_BREAK}, &OnBreakMirroredVolume, kMapMask, 767, 0, 29},
    {{ID_MIRROR_REMOVE}, &OnRemoveMirrorFromVolume, kMapMask, 768, 0, 30},
    {{ID_PARTITION_WIPE, ID_LOGICAL_WIPE, ID_VOLUME_WIPE}, &OnWipePartition, kMapMask, 295, 0, 27},
    {{ID_WIPE_FREE_SPACE, ID_PARTITION_WIPE_FREE_SPACE, ID_VOLUME_WIPE_FREE_SPACE},
     &OnWipeFreeSpace, kMapMask, 294, 0, 25},
    {{ID_PARTITION_EXPLORE, ID_LOGICAL_EXPLORE, ID_VOLUME_EXPLORE, ID_OPTICAL_EXPLORE},
     &OnExploreVolume, kMapMask, 484, 0, kNoImage},
    {{ID_NEW_PARTITION, ID_NEW_LOGICAL_DRIVE}, &OnNewPartition, kMapMask, 301, 0, 18},
    {{ID_NEW_SIMPLE_VOLUME}, &OnNewPartition, kMapMask, 272, 0, 8},
    {{ID_NEW_SPANNED_VOLUME}, &OnCreateSpannedVolume, kMapMask, 274, 0, 10},
    {{ID_NEW_STRIPED_VOLUME}, &OnCreateStripedVolume, kMapMask, 273, 0, 9},
    {{ID_NEW_MIRRORED_VOLUME}, &OnCreateMirroredVolume, kMapMask, 759, 0, 28},
    {{ID_NEW_RAID5_VOLUME}, &OnCreateRaid5Volume, kMapMask, 325, 0, 9},
    {{ID_UNALLOCATED_WIPE, ID_FREE_SPACE_WIPE, ID_DYNAMIC_UNALLOCATED_WIPE},
     &OnWipeUnallocatedSpace, kMapMask, 298, 0, 27},
    {{ID_PARTITION_TO_LOGICAL}, &OnConvertPrimaryToLogical, kMapMask, 486, 0, kNoImage},
    {{ID_LOGICAL_TO_PRIMARY}, &OnConvertLogicalToPrimary, kMapMask, 487, 0, kNoImage},
    {{ID_DISK_REMOVE_MISSING}, &OnEraseDiskFromDatabase, kMapMask, 276, 0, 12},
    {{ID_DISK_RECONNECT}, &OnReconnectDisk, kMapMask, 275, 0, 11},
    {{ID_DISK_IMPORT_FOREIGN}, &OnImportDynamicDisk, kMapMask, 277, 0, 7},
    {{ID_DISK_WIPE, ID_DYNAMIC_DISK_WIPE, ID_RAW_DISK_WIPE}, &OnWipeDisk, kMapMask, 279, 0, 27},
    {{ID_DISK_TO_BASIC}, &OnToBasic, kMapMask, 268, 0, 4},
    {{ID_DISK_TO_DYNAMIC}, &OnToDynamic, kMapMask, 269, 0, 5},
    {{ID_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_MBR}, &OnToMbr, kMapMask, 270, 0, 6},
    {{ID_DISK_TO_GPT, ID_DYNAMIC_DISK_TO_GPT}, &OnToGpt, kMapMask, 271, 0, 13},
    {{ID_DISK_INIT_BASIC_MBR}, &OnInitAsBasicMbr, kMapMask, 488, 0, 4},
    {{ID_DISK_INIT_BASIC_GPT}, &OnInitAsBasicGpt, kMapMask, 489, 0, 4},
    {{ID_DISK_INIT_DYNAMIC_MBR}, &OnInitAsDynamicMbr, kMapMask, 490, 0, 5},
    {{ID_DISK_INIT_DYNAMIC_GPT}, &OnInitAsDynamicGpt, kMapMask, 491, 0, 5},
    {{ID_OPTICAL_EJECT}, &OnEjectMedia, kMapMask, 278, 0, 14},
    {{ID_DISK_PROPERTIES, ID_BASIC_DISK_PROPERTIES, ID_DYNAMIC_DISK_PROPERTIES, ID_OPTICAL_PROPERTIES},
     &OnShowDriveProperties, kMapMask, kItemProperties, 0, 19},
    {{ID_PARTITION_PROPERTIES, ID_LOGICAL_PROPERTIES, ID_VOLUME_PROPERTIES, ID_MIRROR_PROPERTIES},
     &OnShowVolumeProperties, kMapMask, kItemProperties, 0, 19},
    {{ID_CANCEL_OPERATIONS}, &OnCancelOperations, kMapMask, 227, 0, 32},
    {{kCommandRescan}, &OnRescan, kMapMask, 280, 0, 16},
    {{kCommandLoadDiskView}, &OnLoadDiskView, kMaskEngineReady, kItemLoadDiskView, 0, kNoImage},
    {{kCommandToggleViewOption}, &OnToggleViewOption, kMapMask, 0, 0, kNoImage},
};

bool RowHoldsId(const AppCommandRoute& route, UINT id)
{
    for (UINT candidate : route.ids) {
        if (candidate == 0)
            break;
        if (candidate == id)
            return true;
    }
    return false;
}

// Rescan and disk-map loading swallow every failure: the map stays as it was.
template <typename Action>
void Quietly(Action action)
{
    try {
        action();
    } catch (...) {
        // A command handler: the failure stays out of the window procedure and goes to the log.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

} // namespace

const AppCommandRoute* FindCommandRoute(UINT id)
{
    for (const AppCommandRoute& route : kRoutes) {
        if (RowHoldsId(route, id))
            return &route;
    }
    return nullptr;
}

DWORD CommandMaskFor(UINT id)
{
    const AppCommandRoute* route = FindCommandRoute(id);
    if (route == nullptr)
        return kMaskNone;
    return route->ownMask != kMapMask ? route->ownMask : hvdv::CommandMaskForId(id);
}

bool RunAppCommand(UINT id)
{
    const AppCommandRoute* route = FindCommandRoute(id);
    if (route == nullptr)
        return false;
    route->function();
    return true;
}

bool RouteTaskPanelClick(UINT itemId)
{
    if (itemId == 0)
        return false;
    if (itemId == kItemProperties) {
        OnShowDriveProperties();
        OnShowVolumeProperties();
        return true;
    }
    if (itemId == kItemLoadDiskView) {
        if (g_frameCommands != nullptr)
            g_frameCommands->LoadDiskView();
        return true;
    }
    for (const AppCommandRoute& route : kRoutes) {
        if (route.firstItem == itemId || route.secondItem == itemId) {
            route.function();
            return true;
        }
    }
    return false;
}

const std::vector<TaskPanelLink>& TaskPanelLinkTable()
{
    static const std::vector<TaskPanelLink> table = {
        {0x10000001, 482, -1}, {0x10000002, 227, 32}, {0x10000004, 280, 16}, {0x10000010, 308, -1},
        {0x80000001, 276, 12}, {0x80000002, 275, 11}, {0x80000004, 277, 7},  {0x80000008, 279, 27},
        {0x80000010, 268, 4},  {0x80000020, 269, 5},  {0x80000040, 270, 6},  {0x80000080, 271, 13},
        {0x81000000, 278, 14}, {0x82000000, 483, 19}, {0x80000100, 488, 4},  {0x80000200, 489, 4},
        {0x80000400, 490, 5},  {0x80000800, 491, 5},  {0x40000001, 298, 27}, {0x40000002, 301, 18},
        {0x40000004, 272, 8},  {0x40000008, 273, 9},  {0x40000010, 274, 10}, {0x40000020, 759, 28},
        {0x40000040, 325, 9},  {0x40000080, 486, -1}, {0x40000100, 487, -1}, {0x20000001, 484, -1},
        {0x20000002, 266, 2},  {0x20000004, 310, 22}, {0x20000008, 267, 3},  {0x20000010, 307, 23},
        {0x20000020, 305, 21}, {0x20000040, 304, 20}, {0x20000080, 306, 22}, {0x20000100, 294, 25},
        {0x20000200, 295, 27}, {0x20000400, 264, 0},  {0x20000800, 265, 1},  {0x20001000, 767, 29},
        {0x20002000, 768, 30}, {0x20004000, 485, -1}, {0x84000000, 483, 19},
    };
    return table;
}

std::vector<TaskPanelLink> CollectTaskPanelLinks(const std::function<bool(DWORD)>& isEnabled)
{
    static const DWORD kGroups[] = {0x10000000, 0x20000000, 0x40000000, 0x80000000};
    const DWORD kLastItemBit = 0x8000000;
    std::vector<TaskPanelLink> links;
    for (DWORD group : kGroups) {
        for (DWORD bit = 1; bit != 0 && bit <= kLastItemBit; bit <<= 1) {
            const DWORD mask = group | bit;
            if (!isEnabled(mask))
                continue;
            for (const TaskPanelLink& link : TaskPanelLinkTable()) {
                if (link.mask == mask)
                    links.push_back(link);
            }
        }
    }
    return links;
}

void SetAppFrameCommands(IAppFrameCommands* frame)
{
    g_frameCommands = frame;
}

void OnSetActivePartition() { WithDiskView([](CDiskView& v) { v.SetActivePartition(); }); }
void OnDeletePartition() { WithDiskView([](CDiskView& v) { v.DeletePartition(); }); }
void OnChangeDriveLetter() { WithDiskView([](CDiskView& v) { v.ChangeDriveLetter(); }); }
void OnFormatPartition() { WithDiskView([](CDiskView& v) { v.FormatPartition(); }); }
void OnResizePartition() { WithDiskView([](CDiskView& v) { v.ResizePartition(); }); }
void OnExtendVolume() { WithDiskView([](CDiskView& v) { v.ExtendVolume(); }); }
void OnResizeVolume() { WithDiskView([](CDiskView& v) { v.ResizeVolumeMode2(); }); }
void OnRestartVolume() { WithDiskView([](CDiskView& v) { v.RestartVolume(); }); }
void OnAddMirror() { WithDiskView([](CDiskView& v) { v.AddMirror(); }); }
void OnBreakMirroredVolume() { WithDiskView([](CDiskView& v) { v.BreakMirroredVolume(); }); }
void OnRemoveMirrorFromVolume() { WithDiskView([](CDiskView& v) { v.RemoveMirrorFromVolume(); }); }
void OnWipePartition() { WithDiskView([](CDiskView& v) { v.WipePartition(); }); }
void OnWipeFreeSpace() { WithDiskView([](CDiskView& v) { v.WipeFreeSpace(); }); }
void OnExploreVolume() { WithDiskView([](CDiskView& v) { v.ExploreVolume(); }); }
void OnNewPartition() { WithDiskView([](CDiskView& v) { v.NewPartition(); }); }
void OnCreateSpannedVolume() { WithDiskView([](CDiskView& v) { v.CreateSpannedVolume(); }); }
void OnCreateStripedVolume() { WithDiskView([](CDiskView& v) { v.CreateStripedVolume(); }); }
void OnCreateMirroredVolume() { WithDiskView([](CDiskView& v) { v.CreateMirroredVolume(); }); }
void OnCreateRaid5Volume() { WithDiskView([](CDiskView& v) { v.CreateRaid5Volume(); }); }
void OnWipeUnallocatedSpace() { WithDiskView([](CDiskView& v) { v.WipeUnallocatedSpace(); }); }
void OnConvertPrimaryToLogical() { WithDiskView([](CDiskView& v) { v.ConvertPrimaryToLogical(); }); }
void OnConvertLogicalToPrimary() { WithDiskView([](CDiskView& v) { v.ConvertLogicalToPrimary(); }); }
void OnEraseDiskFromDatabase() { WithDiskView([](CDiskView& v) { v.EraseDiskFromDatabase(); }); }
void OnReconnectDisk() { WithDiskView([](CDiskView& v) { v.ReconnectDisk(); }); }
void OnImportDynamicDisk() { WithDiskView([](CDiskView& v) { v.ImportDynamicDisk(); }); }
void OnWipeDisk() { WithDiskView([](CDiskView& v) { v.WipeDisk(); }); }
void OnToBasic() { WithDiskView([](CDiskView& v) { v.ToBasic(); }); }
void OnToDynamic() { WithDiskView([](CDiskView& v) { v.ToDynamic(); }); }
void OnToMbr() { WithDiskView([](CDiskView& v) { v.ToMbr(); }); }
void OnToGpt() { WithDiskView([](CDiskView& v) { v.ToGpt(); }); }
void OnInitAsBasicMbr() { WithDiskView([](CDiskView& v) { v.InitAsBasicMbr(); }); }
void OnInitAsBasicGpt() { WithDiskView([](CDiskView& v) { v.InitAsBasicGpt(); }); }
void OnInitAsDynamicMbr() { WithDiskView([](CDiskView& v) { v.InitAsDynamicMbr(); }); }
void OnInitAsDynamicGpt() { WithDiskView([](CDiskView& v) { v.InitAsDynamicGpt(); }); }
void OnEjectMedia() { WithDiskView([](CDiskView& v) { v.EjectMedia(); }); }
void OnShowDriveProperties() { WithDiskView([](CDiskView& v) { v.ShowDriveProperties(); }); }
void OnShowVolumeProperties() { WithDiskView([](CDiskView& v) { v.ShowVolumeProperties(); }); }
void OnCancelOperations() { WithDiskView([](CDiskView& v) { v.CancelOperations(); }); }

void OnRescan()
{
    CPhaseTimes::Scope phase(L"rescan");
    CWaitCursor wait;
    Quietly([] {
        CEal::Rescan(0);
        if (g_frameCommands != nullptr)
            g_frameCommands->LoadDiskView();
    });
}

void OnLoadDiskView()
{
    Quietly([] {
        if (g_frameCommands != nullptr)
            g_frameCommands->LoadDiskView();
    });
}

void OnToggleViewOption()
{
    if (g_frameCommands != nullptr)
        g_frameCommands->ToggleViewOption();
}
