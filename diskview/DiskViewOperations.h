#pragma once
// The disk map's side of the command table (DiskCommandTable.h): which entry point of the view
// runs a row's command, and the one function that runs it. The program's shell and the demo both
// run the map's commands through RunOnView; the table itself names no view, so the menus, the
// side panel and the enabling read it without the view's header.
#include <windows.h>

class CDiskView;

namespace hvdv {

struct CommandRow;

// One of the view's command entry points (CDiskView::SetActivePartition, ...).
using ViewOperation = void (CDiskView::*)();

// The view's entry point for the row's command; null for the program's own commands (rescan,
// loading the map, the view option), which the map does not run.
ViewOperation ViewOperationOf(const CommandRow& row);

// Whether the map runs the row's command.
bool RunsOnView(const CommandRow& row);

// Runs the row's command on the view; false (and nothing runs) when the map does not run it.
bool RunOnView(CDiskView& view, const CommandRow& row);

} // namespace hvdv
