#pragma once
#include "CTKPControlButton.h"

// CTKPControlWindowList: the placeholder of a Window menu that expands, each time its popup is
// shown, into one entry per visible MDI child of the site frame (at most kMaxEntries), numbered,
// the active child checked. Executing an entry sends the child's id as a command to the frame,
// which activates it. Entries of an earlier expansion are replaced. Without an MDI client, and
// while customising, it stays itself. User-interface thread only.
class CTKPControlWindowList : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlWindowList)
public:
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    // While customising, the list may be dropped on menus only.
    BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect) override;

    // Process-wide: entries as radio buttons instead of plain buttons.
    static void SetRadioEntries(BOOL radio) { s_bRadioEntries = radio; }
    static BOOL IsRadioEntries() { return s_bRadioEntries; }
    // Process-wide: the id of the first MDI child window.
    static void SetFirstChildId(UINT id) { s_nFirstChildId = id; }
    static UINT GetFirstChildId() { return s_nFirstChildId; }

    static const int kMaxEntries = 9;
    static const UINT kActivateWindowString = 61215;
    static const UINT kDefaultFirstChildId = 0xFF00;

    // The first id of the children, by the id of the active child: frames that number their
    // children from 0x8000 or from 1 keep their own numbering.
    static UINT FirstChildIdFor(int activeId, UINT processFirstId);

private:
    void RemoveGeneratedEntries();
    HWND FindMDIClient() const;

    UINT m_nLastFirstId = kDefaultFirstChildId;
    static BOOL s_bRadioEntries;
    static UINT s_nFirstChildId;
};
