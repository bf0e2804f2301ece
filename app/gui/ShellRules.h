// The decisions of the main window, the child frame and the report list that do not need a
// window: the engine-wait timer, the close question, the split of the right-hand pane, the
// report list's columns, row matching and column fitting. The windows call these and
// the tests check them as tables.
#pragma once

#include "PartInfo.h"
#include "ReportRowKey.h"

#include <array>
#include <utility>

namespace shell {

// ---- main frame ----

// One tick of the engine-ready timer (id 1911, every 100 ms). Each tick counts 60 units; the
// frame gives up when the count reaches 60000 (1000 ticks).
enum class EngineWait { KeepWaiting, LoadDiskMap, GiveUp };
const int kWaitUnitsPerTick = 60;
const int kWaitUnitsLimit = 60000;
EngineWait EngineWaitTick(int& waitUnits, bool engineReady);

// What closing asks first: while operations run, the question that names them; while the engine
// is still starting, whether to close before it is ready; otherwise nothing (an operation that has
// ended, its worker still letting go, is asked about no more).
enum class CloseQuestion { None, NamesTheOperations, EngineStarting };
CloseQuestion CloseQuestionFor(bool operationsRun, bool engineReady);

// A saved placement with its normal place moved, and made smaller where it must be, into the work
// area (both in the workspace coordinates a placement uses): a place saved on a larger or another
// screen comes back where the window can be reached whole.
WINDOWPLACEMENT PlacementWithin(WINDOWPLACEMENT placement, const RECT& workArea);

// The side panel's width W (as the user left it, perhaps on a larger screen) within a client
// width C: the list and the map keep kListAndMapRoom, or half of C when C is narrower than twice
// that; a width that leaves them that much stays as it is.
const int kListAndMapRoom = 400;
int SidePanelWidthWithin(int width, int clientWidth);

// ---- child frame ----

// Row heights (report list, disk map) for client height H, the disk map's wanted height A and
// the report list's wanted height B.
std::pair<int, int> SplitRowHeights(int clientHeight, int mapWanted, int listWanted);

// The list's height L as the user left it, within client height H: the list and the map each keep
// kLeastPaneHeight, or half of H when H is lower than twice that; a height leaving both that much
// stays as it is.
const int kLeastPaneHeight = 40;
int UserListHeightWithin(int height, int clientHeight);

// ---- report list ----

const int kReportColumns = 9;

// Sort types of the toolkit's list sorting: 1 integer, 2 text ignoring case, 4 by MiB.
enum ReportSortType { kSortInteger = 1, kSortText = 2, kSortMiB = 4 };

struct ReportColumn {
    UINT headingId;
    int format;  // LVCFMT_LEFT or LVCFMT_RIGHT
    int width;
    int sortType;
};
const std::array<ReportColumn, kReportColumns>& ReportColumns();

// The text of a column of a row.
CString ReportColumnText(const PartInfo& info, int column);

// A row holding `info` matches a key when the ids are equal, or when the row is that of a
// multi-part volume and the key names the same volume (a part of it). The volume is handed with
// the key, never read from the id: an object id can hold any value, a volume's number among them.
bool RowMatchesKey(const PartInfo& info, const hvdv::ReportRowKey& key);
// The key of a record: its id, with its volume when it is a part of a multi-part volume.
hvdv::ReportRowKey KeyOfRecord(const PartInfo& info);

// Whether two records are the same in every field: a row whose record a rescan hands over again
// unchanged shows and does nothing different. Every field of PartInfo is compared; one added
// there belongs here too, or the list would keep the old record.
bool SameReportRecord(const PartInfo& a, const PartInfo& b);

// Column widths fitted to width W: columns 2 to 5 are scaled by (W - S) / (T - S), where S is
// the width of columns 0, 1, 6, 7 and 8 and T the total, when that factor lies strictly
// between 0 and 1; otherwise the widths stay.
std::array<int, kReportColumns> FitColumnWidths(const std::array<int, kReportColumns>& widths, int width);

} // namespace shell
