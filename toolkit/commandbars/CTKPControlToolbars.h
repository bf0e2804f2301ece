#pragma once
#include "CTKPControlButton.h"

class CTKPCommandBars;
class CTKPControls;

// CTKPControlToolbars: the placeholder of a menu (the toolbar context menu) that expands, each
// time its popup is shown, into one check entry per toolbar of the command bars; clicking an
// entry toggles that toolbar. Entries made by an earlier expansion are replaced, not added to.
// While customising it stays itself. User-interface thread only.
class CTKPControlToolbars : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlToolbars)
public:
    // One toolbar's entry; its tag is the toolbar's index in the command bars.
    class CTKPControlToolbar : public CTKPControlButton {
    public:
        void OnExecute() override;
    };

    void OnCalcDynamicSize(DWORD layoutFlags) override;
    // While customising, the list may be dropped on menus only.
    BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect) override;

    // Appends the toolbar entries after `after` (or at the end) of the controls; with
    // `customizeEntry` and customisation available, a "customise" entry (35001) closes the list.
    static void InsertToolbarEntries(CTKPCommandBars* commandBars, CTKPControls* controls, int after,
                                     BOOL beginGroup, BOOL customizeEntry);
    static const wchar_t kEntryParameter[];
};
