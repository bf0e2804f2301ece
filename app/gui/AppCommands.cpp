#include "AppCommands.h"

#include "CDiskView.h"
#include "CEal.h"
#include "CTrellisApp.h"
#include "CMessageBoxes.h"
#include "CPhaseTimes.h"
#include "DiskContextMenu.h"
#include "ResourceLoader.h"

namespace {

const UINT kTextNoDiskMap = IDS_PROGRAM_NOT_READY;
const int kNoImage = -1;

IAppFrameCommands* g_frameCommands = nullptr;

// Calls one disk-map operation under a wait cursor; without a disk map, the not-ready box.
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
    {{ID_PARTITION_SET_ACTIVE}, &OnSetActivePartition, kMapMask, IDS_LINK_SET_ACTIVE, 0, 0},
    {{ID_PARTITION_DELETE, ID_LOGICAL_DELETE, ID_VOLUME_DELETE, ID_MIRROR_DELETE},
     &OnDeletePartition, kMapMask, IDS_LINK_DELETE, 0, 23},
    {{kCommandDeleteWithoutUpdate}, &OnDeletePartition, kMapMask, 0, 0, kNoImage},
    {{ID_PARTITION_CHANGE_LETTER, ID_LOGICAL_CHANGE_LETTER, ID_VOLUME_CHANGE_LETTER, ID_OPTICAL_CHANGE_LETTER},
     &OnChangeDriveLetter, kMapMask, IDS_LINK_CHANGE_LETTER_AND_PATHS, IDS_LINK_CHANGE_LETTER, 21},
    {{ID_PARTITION_FORMAT, ID_LOGICAL_FORMAT, ID_VOLUME_FORMAT}, &OnFormatPartition, kMapMask, IDS_LINK_FORMAT, 0, 20},
    {{ID_PARTITION_RESIZE, ID_LOGICAL_RESIZE}, &OnResizePartition, kMapMask, IDS_LINK_RESIZE_OR_MOVE, 0, 22},
    {{ID_VOLUME_EXTEND}, &OnExtendVolume, kMapMask, IDS_LINK_EXTEND_VOLUME, 0, 2},
    {{ID_VOLUME_RESIZE}, &OnResizeVolume, kMapMask, IDS_LINK_RESIZE_VOLUME, 0, 22},
    {{ID_VOLUME_REACTIVATE}, &OnRestartVolume, kMapMask, IDS_LINK_REACTIVATE_VOLUME, 0, 3},
    {{ID_VOLUME_ADD_MIRROR}, &OnAddMirror, kMapMask, IDS_LINK_ADD_MIRROR, 0, 1},
    {{ID_MIRROR_BREAK}, &OnBreakMirroredVolume, kMapMask, IDS_LINK_BREAK_MIRROR, 0, 29},
    {{ID_MIRROR_REMOVE}, &OnRemoveMirrorFromVolume, kMapMask, IDS_LINK_REMOVE_MIRROR, 0, 30},
    {{ID_PARTITION_WIPE, ID_LOGICAL_WIPE, ID_VOLUME_WIPE}, &OnWipePartition, kMapMask, IDS_LINK_WIPE_PARTITION, 0, 27},
    {{ID_WIPE_FREE_SPACE, ID_PARTITION_WIPE_FREE_SPACE, ID_VOLUME_WIPE_FREE_SPACE},
     &OnWipeFreeSpace, kMapMask, IDS_LINK_WIPE_FREE_SPACE, 0, 25},
    {{ID_PARTITION_EXPLORE, ID_LOGICAL_EXPLORE, ID_VOLUME_EXPLORE, ID_OPTICAL_EXPLORE},
     &OnExploreVolume, kMapMask, IDS_LINK_EXPLORE, 0, kNoImage},
    {{ID_NEW_PARTITION, ID_NEW_LOGICAL_DRIVE}, &OnNewPartition, kMapMask, IDS_LINK_NEW_PARTITION, 0, 18},
    {{ID_NEW_SIMPLE_VOLUME}, &OnNewPartition, kMapMask, IDS_LINK_NEW_SIMPLE_VOLUME, 0, 8},
    {{ID_NEW_SPANNED_VOLUME}, &OnCreateSpannedVolume, kMapMask, IDS_LINK_NEW_SPANNED_VOLUME, 0, 10},
    {{ID_NEW_STRIPED_VOLUME}, &OnCreateStripedVolume, kMapMask, IDS_LINK_NEW_STRIPED_VOLUME, 0, 9},
    {{ID_NEW_MIRRORED_VOLUME}, &OnCreateMirroredVolume, kMapMask, IDS_LINK_NEW_MIRRORED_VOLUME, 0, 28},
    {{ID_NEW_RAID5_VOLUME}, &OnCreateRaid5Volume, kMapMask, IDS_LINK_NEW_RAID5_VOLUME, 0, 9},
    {{ID_UNALLOCATED_WIPE, ID_FREE_SPACE_WIPE, ID_DYNAMIC_UNALLOCATED_WIPE},
     &OnWipeUnallocatedSpace, kMapMask, IDS_LINK_WIPE_UNALLOCATED, 0, 27},
    {{ID_PARTITION_TO_LOGICAL}, &OnConvertPrimaryToLogical, kMapMask, IDS_LINK_TO_LOGICAL, 0, kNoImage},
    {{ID_LOGICAL_TO_PRIMARY}, &OnConvertLogicalToPrimary, kMapMask, IDS_LINK_TO_PRIMARY, 0, kNoImage},
    {{ID_DISK_REMOVE_MISSING}, &OnEraseDiskFromDatabase, kMapMask, IDS_LINK_REMOVE_MISSING_DISK, 0, 12},
    {{ID_DISK_RECONNECT}, &OnReconnectDisk, kMapMask, IDS_LINK_RECONNECT_DISK, 0, 11},
    {{ID_DISK_IMPORT_FOREIGN}, &OnImportDynamicDisk, kMapMask, IDS_LINK_IMPORT_FOREIGN_DISK, 0, 7},
    {{ID_DISK_WIPE, ID_DYNAMIC_DISK_WIPE, ID_RAW_DISK_WIPE}, &OnWipeDisk, kMapMask, IDS_LINK_WIPE_DISK, 0, 27},
    {{ID_DISK_TO_BASIC}, &OnToBasic, kMapMask, IDS_LINK_TO_BASIC, 0, 4},
    {{ID_DISK_TO_DYNAMIC}, &OnToDynamic, kMapMask, IDS_LINK_TO_DYNAMIC, 0, 5},
    {{ID_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_MBR}, &OnToMbr, kMapMask, IDS_LINK_TO_MBR, 0, 6},
    {{ID_DISK_TO_GPT, ID_DYNAMIC_DISK_TO_GPT}, &OnToGpt, kMapMask, IDS_LINK_TO_GPT, 0, 13},
    {{ID_DISK_INIT_BASIC_MBR}, &OnInitAsBasicMbr, kMapMask, IDS_LINK_INIT_BASIC_MBR, 0, 4},
    {{ID_DISK_INIT_BASIC_GPT}, &OnInitAsBasicGpt, kMapMask, IDS_LINK_INIT_BASIC_GPT, 0, 4},
    {{ID_DISK_INIT_DYNAMIC_MBR}, &OnInitAsDynamicMbr, kMapMask, IDS_LINK_INIT_DYNAMIC_MBR, 0, 5},
    {{ID_DISK_INIT_DYNAMIC_GPT}, &OnInitAsDynamicGpt, kMapMask, IDS_LINK_INIT_DYNAMIC_GPT, 0, 5},
    {{ID_OPTICAL_EJECT}, &OnEjectMedia, kMapMask, IDS_LINK_EJECT, 0, 14},
    {{ID_DISK_PROPERTIES, ID_BASIC_DISK_PROPERTIES, ID_DYNAMIC_DISK_PROPERTIES, ID_OPTICAL_PROPERTIES},
     &OnShowDriveProperties, kMapMask, kItemProperties, 0, 19},
    {{ID_PARTITION_PROPERTIES, ID_LOGICAL_PROPERTIES, ID_VOLUME_PROPERTIES, ID_MIRROR_PROPERTIES},
     &OnShowVolumeProperties, kMapMask, kItemProperties, 0, 19},
    {{ID_CANCEL_OPERATIONS}, &OnCancelOperations, kMapMask, IDS_LINK_CANCEL_OPERATIONS, 0, 32},
    {{kCommandRescan}, &OnRescan, kMapMask, IDS_LINK_RESCAN_DISKS, 0, 16},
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
        // Only links that run a command: the engine group's and the failed volume's headings
        // (items without a route) are not offered as links.
        {0x10000002, IDS_LINK_CANCEL_OPERATIONS, 32},
        {0x10000004, IDS_LINK_RESCAN_DISKS, 16}, {0x10000010, IDS_LINK_LOAD_DISK_MAP, -1},
        {0x80000001, IDS_LINK_REMOVE_MISSING_DISK, 12}, {0x80000002, IDS_LINK_RECONNECT_DISK, 11},
        {0x80000004, IDS_LINK_IMPORT_FOREIGN_DISK, 7}, {0x80000008, IDS_LINK_WIPE_DISK, 27},
        {0x80000010, IDS_LINK_TO_BASIC, 4}, {0x80000020, IDS_LINK_TO_DYNAMIC, 5}, {0x80000040, IDS_LINK_TO_MBR, 6},
        {0x80000080, IDS_LINK_TO_GPT, 13},
        {0x81000000, IDS_LINK_EJECT, 14}, {0x82000000, IDS_LINK_PROPERTIES, 19},
        {0x80000100, IDS_LINK_INIT_BASIC_MBR, 4}, {0x80000200, IDS_LINK_INIT_BASIC_GPT, 4},
        {0x80000400, IDS_LINK_INIT_DYNAMIC_MBR, 5}, {0x80000800, IDS_LINK_INIT_DYNAMIC_GPT, 5},
        {0x40000001, IDS_LINK_WIPE_UNALLOCATED, 27}, {0x40000002, IDS_LINK_NEW_PARTITION, 18},
        {0x40000004, IDS_LINK_NEW_SIMPLE_VOLUME, 8}, {0x40000008, IDS_LINK_NEW_STRIPED_VOLUME, 9},
        {0x40000010, IDS_LINK_NEW_SPANNED_VOLUME, 10}, {0x40000020, IDS_LINK_NEW_MIRRORED_VOLUME, 28},
        {0x40000040, IDS_LINK_NEW_RAID5_VOLUME, 9}, {0x40000080, IDS_LINK_TO_LOGICAL, -1},
        {0x40000100, IDS_LINK_TO_PRIMARY, -1}, {0x20000001, IDS_LINK_EXPLORE, -1},
        {0x20000002, IDS_LINK_EXTEND_VOLUME, 2}, {0x20000004, IDS_LINK_RESIZE_VOLUME, 22},
        {0x20000008, IDS_LINK_REACTIVATE_VOLUME, 3}, {0x20000010, IDS_LINK_DELETE, 23},
        {0x20000020, IDS_LINK_CHANGE_LETTER, 21}, {0x20000040, IDS_LINK_FORMAT, 20},
        {0x20000080, IDS_LINK_RESIZE_OR_MOVE, 22}, {0x20000100, IDS_LINK_WIPE_FREE_SPACE, 25},
        {0x20000200, IDS_LINK_WIPE_PARTITION, 27}, {0x20000400, IDS_LINK_SET_ACTIVE, 0},
        {0x20000800, IDS_LINK_ADD_MIRROR, 1}, {0x20001000, IDS_LINK_BREAK_MIRROR, 29},
        {0x20002000, IDS_LINK_REMOVE_MIRROR, 30},
        {0x84000000, IDS_LINK_PROPERTIES, 19},
    };
    return table;
}

MaskAnswers CommandAnswersNow()
{
    CTrellisApp* app = GetTrellisApp();
    if (app == nullptr || !app->IsEngineReady())
        return [](DWORD) { return false; };
    MaskAnswers map;
    if (g_diskView != nullptr)
        map = g_diskView->CommandAnswers();
    return [map](DWORD mask) { return mask == kMaskEngineReady || (map && map(mask)); };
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
    {
        CPhaseTimes::Scope phase(L"rescan");
        CWaitCursor wait;
        Quietly([] {
            {
                CPhaseTimes::Scope engine(L"rescan-engine");
                CEal::Rescan(0);
            }
            if (g_frameCommands != nullptr)
                g_frameCommands->LoadDiskView();
        });
    }
    // Recorded up to the repainted map.
    CPhaseTimes::UntilIdle(L"rescan-painted");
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
