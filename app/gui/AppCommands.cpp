#include "AppCommands.h"

#include "CDiskView.h"
#include "CEal.h"
#include "CTrellisApp.h"
#include "CMessageBoxes.h"
#include "CPhaseTimes.h"
#include "DiskContextMenu.h"
#include "DiskViewOperations.h"
#include "ResourceLoader.h"

#include <algorithm>

namespace {

const UINT kTextNoDiskMap = IDS_PROGRAM_NOT_READY;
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

// The commands the program runs itself: rows without a map operation.
void RunOwnCommand(UINT id)
{
    switch (id) {
    case ID_RESCAN_DISKS: OnRescan(); break;
    case ID_LOAD_DISK_MAP: OnLoadDiskView(); break;
    case ID_VIEW_DETAILED_BLOCKS: OnToggleViewOption(); break;
    default: break;
    }
}

void RunRow(const hvdv::CommandRow& route)
{
    if (!hvdv::RunsOnView(route)) {
        RunOwnCommand(route.ids[0]);
        return;
    }
    WithDiskView([&route](CDiskView& view) { hvdv::RunOnView(view, route); });
}

} // namespace

UINT SelectMenuTargetOf(UINT id)
{
    if (g_diskView == nullptr)
        return 0;
    switch (g_diskView->SelectMenuTarget(id)) {
    case CDiskView::MenuTargetFound::Selected: return IDS_MENU_TARGET_REFUSED;
    case CDiskView::MenuTargetFound::Gone: return IDS_MENU_TARGET_GONE;
    case CDiskView::MenuTargetFound::None: break;
    }
    return 0;
}

bool RunAppCommand(UINT id)
{
    // A command from a block's or a header's context menu runs on what the menu was opened for.
    if (g_diskView != nullptr)
        g_diskView->SelectMenuTarget(id);
    const hvdv::CommandRow* route = hvdv::FindCommandRow(id);
    if (route == nullptr)
        return false;
    RunRow(*route);
    return true;
}

bool RouteTaskPanelClick(UINT itemId)
{
    if (itemId == 0)
        return false;
    // Every row the item names runs: the properties link shows the drive's and the spaces'.
    bool routed = false;
    for (const hvdv::CommandRow& route : hvdv::AllCommandRows()) {
        if (route.link == itemId || route.alsoRoutes == itemId) {
            RunRow(route);
            routed = true;
        }
    }
    return routed;
}

const std::vector<TaskPanelLink>& TaskPanelLinkTable()
{
    static const std::vector<TaskPanelLink> table = [] {
        std::vector<TaskPanelLink> links;
        for (const hvdv::CommandRow& route : hvdv::AllCommandRows()) {
            if (route.link != 0)
                links.push_back({route.mask, route.link, route.image, &route});
        }
        return links;
    }();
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
    return [map](DWORD mask) { return mask == hvdv::mask::EngineReady || (map && map(mask)); };
}

namespace {

// Whether the target's menu holds a command of the row; a row the map does not run is no
// target's command and always counts as held.
bool TargetHolds(const hvdv::CommandRow* row, const std::vector<UINT>& targetCommands)
{
    if (row == nullptr || !hvdv::RunsOnView(*row))
        return true;
    return std::any_of(targetCommands.begin(), targetCommands.end(),
                       [row](UINT id) { return hvdv::RowHoldsId(*row, id); });
}

} // namespace

std::vector<TaskPanelLink> CollectTaskPanelLinks(const std::function<bool(DWORD)>& isEnabled,
                                                 const std::vector<UINT>* targetCommands)
{
    std::vector<TaskPanelLink> links;
    for (DWORD group : hvdv::mask::kGroups) {
        for (DWORD bit = 1; bit != 0 && bit <= hvdv::mask::kLastBit; bit <<= 1) {
            const DWORD mask = group | bit;
            if (!isEnabled(mask))
                continue;
            for (const TaskPanelLink& link : TaskPanelLinkTable()) {
                if (link.mask == mask && (targetCommands == nullptr || TargetHolds(link.row, *targetCommands)))
                    links.push_back(link);
            }
        }
    }
    return links;
}

bool SelectedTargetCommands(std::vector<UINT>& ids)
{
    ids.clear();
    return g_diskView != nullptr && g_diskView->SelectionCommandIds(ids);
}

void SetAppFrameCommands(IAppFrameCommands* frame)
{
    g_frameCommands = frame;
}

void OnRescan()
{
    {
        CPhaseTimes::Scope phase(L"rescan");
        CWaitCursor wait;
        Quietly([] {
            {
                CPhaseTimes::Scope engine(L"rescan-engine");
                // A rescan that may wait for a volume's resynchronisation is left to the map's
                // rebuild below, which waits off this thread.
                if (g_diskView == nullptr || !g_diskView->RescanMayWait())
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
