#pragma once
#include "CTKPControlButton.h"

// CTKPControlRecentFileList: the placeholder of a File menu that expands, each time its popup is
// shown, into one numbered entry per file of the application's recent-file list
// (CTKPRecentFileSource), with the command ids kFirstFileCommand + i. Entries of an earlier
// expansion are replaced. With an empty list it shows its own caption, disabled; while
// customising it stays itself. User-interface thread only.
class CTKPControlRecentFileList : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlRecentFileList)
public:
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    // While customising, the list may be dropped on menus only.
    BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect) override;

    static constexpr int kFirstFileCommand = 57616;
};
