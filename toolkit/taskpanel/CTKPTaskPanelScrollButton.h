#pragma once
#include "Framework.h"

class CTKPTaskPanelGroup;

// CTKPTaskPanelScrollButton: one of the two buttons that scroll the items of the open group
// (behaviours 1 and 2). A plain record owned by the panel; the group pointers are cleared by the
// panel when their group is removed.
class CTKPTaskPanelScrollButton {
public:
    explicit CTKPTaskPanelScrollButton(BOOL up) : bScrollUp(up) {}
    BOOL IsVisible() const { return pGroupScroll != nullptr && !rcButton.IsRectEmpty(); }

    BOOL bScrollUp;
    BOOL bEnabled = FALSE;
    BOOL bPressed = FALSE;
    CRect rcButton;
    BOOL bHot = FALSE;
    CTKPTaskPanelGroup* pGroupScroll = nullptr;
    CTKPTaskPanelGroup* pGroupCaption = nullptr;
};
