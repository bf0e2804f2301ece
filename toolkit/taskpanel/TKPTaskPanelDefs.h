#pragma once
#include "Framework.h"

// Shared numbers of the task panel: the owner notification message and its codes, item types,
// item layouts, hot-track styles, behaviours and drag permission bits.

// Coordinate value meaning "the theme's default" in margins and paddings.
const LONG TKP_THEME_DEFAULT = static_cast<LONG>(0x80000000);

// The panel reports to its owner with this message: wParam = code, lParam as documented per code.
const UINT TKPWM_TASKPANEL_NOTIFY = 0x27EC;

enum TKPTaskPanelNotification {
    TKPTPN_ITEMCLICK = 1,      // lParam: the item
    TKPTPN_RCLICK = 2,         // lParam: the item
    TKPTPN_STARTDRAG = 3,      // lParam: the item; answer -1 cancels
    TKPTPN_ENDLABELEDIT = 4,   // lParam: TKP_TASKPANEL_RENAME; answer -1 keeps the caption
    TKPTPN_ITEMDROP = 5,       // lParam: the new item
    TKPTPN_GROUPEXPANDING = 6, // lParam: TKP_TASKPANEL_GROUPEXPANDING; answer -1 vetoes
    TKPTPN_GROUPEXPANDED = 7,  // lParam: the group
    TKPTPN_DBLCLICK = 8,       // lParam: the item
    TKPTPN_FOCUSEDITEMCHANGED = 9,
    TKPTPN_ITEMREMOVED = 10, // lParam: the item
    TKPTPN_HOTITEMCHANGED = 11
};

// Tab went past the panel's last (Shift+Tab its first) item and no sibling window takes the
// focus; lParam: nonzero forward. The owner moves the focus on and answers nonzero.
const WPARAM TKPTPN_LEAVEFOCUS = 12;

// Owner answer that cancels a drag, keeps a caption or vetoes an expansion.
const LRESULT TKP_NOTIFY_REFUSE = -1;

enum TKPTaskPanelItemType {
    tkpItemTypeGroup = 0,
    tkpItemTypeLink = 1,
    tkpItemTypeText = 2,
    tkpItemTypeControl = 3
};

enum TKPTaskPanelItemLayout {
    tkpItemLayoutDefault = 0,
    tkpItemLayoutImages = 1,
    tkpItemLayoutImagesWithText = 2,
    tkpItemLayoutImagesWithTextBelow = 3
};

enum TKPTaskPanelHotTrackStyle {
    tkpHotTrackDefault = 0,
    tkpHotTrackText = 1,
    tkpHotTrackImage = 2,
    tkpHotTrackItem = 3,
    tkpHotTrackNone = 4
};

enum TKPTaskPanelBehaviour {
    tkpBehaviourExplorer = 0, // every group opens on its own
    tkpBehaviourList = 1,     // one open group
    tkpBehaviourToolbox = 2   // one open group
};

enum TKPTaskPanelAnimation {
    tkpAnimationOn = 0,
    tkpAnimationOff = 1,
    tkpAnimationSystem = 2
};

// Drag permission bits; the value 1 at one level means "ask the next level".
enum TKPTaskPanelDragBits {
    tkpDragInherit = 0x01,
    tkpDragCopyWithinGroup = 0x02,
    tkpDragCopyWithinPanel = 0x04,
    tkpDragCopyOutside = 0x08,
    tkpDragMoveWithinGroup = 0x20,
    tkpDragMoveWithinPanel = 0x40,
    tkpDragMoveOutside = 0x80,
    tkpDragAllWhenAllInherit = 0xCC
};

class CTKPTaskPanelItem;
class CTKPTaskPanelGroup;

// lParam of code 4. The panel owns the record and its text; the owner may replace the text.
struct TKP_TASKPANEL_RENAME {
    CTKPTaskPanelItem* pItem;
    CString strText;
};

// lParam of code 6.
struct TKP_TASKPANEL_GROUPEXPANDING {
    CTKPTaskPanelGroup* pGroup;
    BOOL bExpanding;
};

// Theme ids of CTKPTaskPanel::SetTheme; tkpThemeCustom marks a manager installed from outside.
enum TKPTaskPanelTheme {
    tkpThemeBase = 0,
    tkpThemeOffice2003 = 1,
    tkpThemeExplorer = 2,
    tkpThemePlain = 3,
    tkpThemeOfficeXPPlain = 4,
    tkpThemeOffice2003Plain = 5,
    tkpThemeExplorerPlain = 6,
    tkpThemeToolbox = 7,
    tkpThemeToolboxWhidbey = 8,
    tkpThemeListView = 9,
    tkpThemeListViewOfficeXP = 10,
    tkpThemeListViewOffice2003 = 11,
    tkpThemeShortcutBarOffice2003 = 12,
    tkpThemeCustom = 13
};
