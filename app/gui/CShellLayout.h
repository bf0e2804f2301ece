// CShellLayout: what the user made of the main window's panes, kept in the profile for the next
// start: the side panel's width, the report list's height above the map, which side-panel groups
// are collapsed and whether the map shows detailed blocks. The main frame reads it when it makes
// its panes and writes it when it closes; a value never saved reads as "none" (-1), and the panes
// then take their built-in sizes. User-interface thread only.
#pragma once

#include "Framework.h"

struct CShellLayout
{
    int sidePanelWidth = -1;
    int listHeight = -1;
    bool commandsCollapsed = false;
    bool detailsCollapsed = false;
    bool detailedBlocks = false;

    static CShellLayout Load();
    // Sizes of no pane (0) are not written: the value saved before stays.
    void Save() const;
    // Every value goes: the next start takes the built-in layout.
    static void Forget();
};
