#pragma once
#include "Framework.h"

// CTKPWorkspaceActionTarget: a tabbed workspace of a frame (its MDI children shown as tab groups)
// as the command bars see it: the workspace-actions control of the menus asks it for the group
// commands, and the command bars' refresh refreshes it. The command bars do not know the tabbed
// workspace itself: the window that provides it implements this interface, and Find looks for such
// a window among the frame's own child windows. User-interface thread only.
class CTKPWorkspaceActionTarget {
public:
    enum Command : UINT {
        kCommandPreviousGroup = 9155, kCommandNextGroup = 9156, kCommandNewStackedGroup = 9157,
        kCommandNewSideBySideGroup = 9158
    };

    virtual ~CTKPWorkspaceActionTarget() = default;
    // Whether the group command applies to the active child now.
    virtual BOOL IsWorkspaceActionEnabled(UINT command) const = 0;
    // Takes up changed colours, fonts and children again.
    virtual void RefreshWorkspace() = 0;

    // The target among the direct child windows of `frame` (windows of this thread); none without.
    static CTKPWorkspaceActionTarget* Find(CWnd* frame);
};
