#pragma once
#include "CTKPControlButton.h"

// CTKPControlWorkspaceActions: the placeholder of a Window menu that expands, each time its popup
// is shown, into the tab-group commands that apply to the active child of the site frame's tabbed
// workspace (new stacked group, new side-by-side group, previous group, next group, in that
// order). Entries of an earlier expansion are replaced. Without a tabbed workspace it stays
// itself; while customising too. User-interface thread only.
class CTKPControlWorkspaceActions : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlWorkspaceActions)
public:
    void OnCalcDynamicSize(DWORD layoutFlags) override;

private:
    void RemoveGeneratedEntries();
};
