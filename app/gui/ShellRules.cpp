/*
 * Stateless rules the shell windows use to size panes, fit report columns, match report rows and
 * pace the engine wait. The only stored data are the fixed column table, built once on first use,
 * and the caller's own wait counter, which EngineWaitTick advances in place. Each clamp keeps a
 * floor for the parts it protects and shrinks that floor to half the space when the space is too
 * small for it.
 */
#include "ShellRules.h"
#include "QuonrsIds.h"

#include <commctrl.h>
#include <algorithm>

namespace shell {

namespace {

// Columns whose widths never change when the list is fitted.
bool IsFixedColumn(int column)
{
    // Column 8 is the last (kReportColumns is 9), so >= 6 covers 6, 7 and 8; only 2 to 5 are
    // scalable, matching the loop in FitColumnWidths.
    return column == 0 || column == 1 || column >= 6;
}

} // namespace

EngineWait EngineWaitTick(int& waitUnits, bool engineReady)
{
    const int before = waitUnits;
    // Counted before the ready check, so the tick that finds the engine ready is counted too.
    waitUnits += kWaitUnitsPerTick;
    // Ready beats giving up on the same tick: on the 1000th tick (before = 59940), a ready engine
    // still loads the map.
    if (engineReady)
        return EngineWait::LoadDiskMap;
    if (before + kWaitUnitsPerTick >= kWaitUnitsLimit)
        return EngineWait::GiveUp;
    return EngineWait::KeepWaiting;
}

CloseQuestion CloseQuestionFor(bool operationsRun, bool engineReady)
{
    // Running operations take precedence: while the engine is still starting, closing still names
    // the operations.
    if (operationsRun)
        return CloseQuestion::NamesTheOperations;
    return engineReady ? CloseQuestion::None : CloseQuestion::EngineStarting;
}

WINDOWPLACEMENT PlacementWithin(WINDOWPLACEMENT placement, const RECT& workArea)
{
    RECT& place = placement.rcNormalPosition;
    const LONG width = std::min(place.right - place.left, workArea.right - workArea.left);
    const LONG height = std::min(place.bottom - place.top, workArea.bottom - workArea.top);
    // The left edge is pulled in so the right edge stays inside: work area 0..1280, place
    // 1000..1600, width 600, left = max(0, min(1000, 680)) = 680, giving 680..1280.
    const LONG left = std::max(workArea.left, std::min(place.left, workArea.right - width));
    const LONG top = std::max(workArea.top, std::min(place.top, workArea.bottom - height));
    place = {left, top, left + width, top + height};
    return placement;
}

int SidePanelWidthWithin(int width, int clientWidth)
{
    // Client width 600: room = min(400, 300) = 300, so a panel of 500 becomes 300; a negative
    // result is raised to 0.
    const int room = std::min(kListAndMapRoom, clientWidth / 2);
    return std::max(0, std::min(width, clientWidth - room));
}

std::pair<int, int> SplitRowHeights(int clientHeight, int mapWanted, int listWanted)
{
    // Returns {list, map}. H = 500, A = 300, B = 300: neither test holds (600 > 500, 300 >= 250),
    // so each gets 250; with an odd H the halves lose one pixel.
    if (clientHeight >= mapWanted + listWanted || listWanted < clientHeight / 2)
        return {listWanted, clientHeight - listWanted};
    return {clientHeight / 2, clientHeight / 2};
}

int UserListHeightWithin(int height, int clientHeight)
{
    // Client height 60: least = 30, so a saved height of 50 becomes min(50, 30) = 30.
    const int least = std::min(kLeastPaneHeight, clientHeight / 2);
    return std::max(least, std::min(height, clientHeight - least));
}

const std::array<ReportColumn, kReportColumns>& ReportColumns()
{
    static const std::array<ReportColumn, kReportColumns> columns = {{
        {IDS_COLUMN_DRIVE, LVCFMT_LEFT, 70, kSortText},
        {IDS_COLUMN_NAME, LVCFMT_LEFT, 140, kSortText},
        {IDS_COLUMN_LAYOUT, LVCFMT_LEFT, 90, kSortText},
        {IDS_COLUMN_DISK_TYPE, LVCFMT_LEFT, 80, kSortText},
        {IDS_COLUMN_FILE_SYSTEM, LVCFMT_LEFT, 80, kSortText},
        {IDS_COLUMN_STATUS, LVCFMT_LEFT, 200, kSortText},
        {IDS_COLUMN_SIZE, LVCFMT_RIGHT, 100, kSortMiB},
        {IDS_COLUMN_FREE, LVCFMT_RIGHT, 100, kSortMiB},
        {IDS_COLUMN_FREE_SHARE, LVCFMT_RIGHT, 60, kSortInteger},
    }};
    return columns;
}

CString ReportColumnText(const PartInfo& info, int column)
{
    const bool multi = info.m_multiPart != 0;
    switch (column) {
    case 0: return info.m_letterText;
    case 1: return info.m_title;
    case 2: return info.m_kindText;
    case 3: return info.m_driveKindText;
    case 4: return info.m_fileSystemText;
    // Status and roles are always joined by one space, even when the roles text is empty.
    case 5: return info.m_statusText + L" " + info.m_rolesText;
    // Columns 6 to 8 of a part of a multi-part volume show the whole volume's figures.
    case 6: return multi ? info.m_volumeSizeText : info.m_sizeText;
    case 7: return multi ? info.m_volumeFreeText : info.m_freeText;
    case 8: return multi ? info.m_volumePercentText : info.m_percentText;
    default: return CString();
    }
}

bool RowMatchesKey(const PartInfo& info, const hvdv::ReportRowKey& key)
{
    if (info.m_id == key.id)
        return true;
    // The kNoVolume test keeps a key without a volume from matching a multi-part row whose volume
    // number happens to equal that marker.
    return info.m_multiPart != 0 && key.volume != hvdv::ReportRowKey::kNoVolume && info.m_volumeUnique == key.volume;
}

hvdv::ReportRowKey KeyOfRecord(const PartInfo& info)
{
    return info.m_multiPart != 0 ? hvdv::ReportRowKey(info.m_id, info.m_volumeUnique) : hvdv::ReportRowKey(info.m_id);
}

bool SameReportRecord(const PartInfo& a, const PartInfo& b)
{
    return a.m_id == b.m_id && a.m_title == b.m_title && a.m_deviceName == b.m_deviceName &&
           a.m_kindText == b.m_kindText && a.m_statusText == b.m_statusText && a.m_sizeText == b.m_sizeText &&
           a.m_freeText == b.m_freeText && a.m_size == b.m_size && a.m_free == b.m_free &&
           a.m_driveKindText == b.m_driveKindText && a.m_letterText == b.m_letterText &&
           a.m_fileSystemText == b.m_fileSystemText && a.m_percentText == b.m_percentText &&
           a.m_rolesText == b.m_rolesText && a.m_colour == b.m_colour && a.m_enabledCommands == b.m_enabledCommands &&
           a.m_multiPart == b.m_multiPart && a.m_volumeUnique == b.m_volumeUnique &&
           a.m_volumeSize == b.m_volumeSize && a.m_volumeFree == b.m_volumeFree &&
           a.m_volumeSizeText == b.m_volumeSizeText && a.m_volumeFreeText == b.m_volumeFreeText &&
           a.m_volumePercentText == b.m_volumePercentText;
}

std::array<int, kReportColumns> FitColumnWidths(const std::array<int, kReportColumns>& widths, int width)
{
    int fixed = 0;
    int total = 0;
    for (int column = 0; column < kReportColumns; ++column) {
        total += widths[column];
        if (IsFixedColumn(column))
            fixed += widths[column];
    }
    std::array<int, kReportColumns> result = widths;
    // Equal sums leave nothing to scale: the widths stay, as for any factor outside (0, 1).
    if (total == fixed)
        return result;
    // Default widths: total 920, fixed 470; fitting to 695 gives (695 - 470) / 450 = 0.5, so
    // columns 2 to 5 become 45, 40, 40, 100.
    const double factor = static_cast<double>(width - fixed) / static_cast<double>(total - fixed);
    // At 920 or wider the factor is 1 or more, at 470 or narrower 0 or less; the widths stay in
    // both cases.
    if (!(factor > 0.0 && factor < 1.0))
        return result;
    for (int column = 2; column <= 5; ++column)
        result[column] = static_cast<int>(widths[column] * factor + 0.5);
    return result;
}

} // namespace shell
