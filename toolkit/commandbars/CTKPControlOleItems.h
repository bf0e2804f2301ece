#pragma once
#include "CTKPControlButton.h"

// CTKPControlOleItems: the "<<OLE VERBS GO HERE>>" placeholder of an Edit menu. Each time its
// popup is shown it stands aside for the verbs of the selected OLE item of the site frame's active
// document (CTKPOleVerbSource): a popup entry with the object's name whose sub-menu holds the
// verbs (command ids kFirstVerbCommand to kLastVerbCommand). The entry of an earlier expansion is
// replaced. Without such an item nothing shows; while customising it stays itself.
// User-interface thread only.
class CTKPControlOleItems : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlOleItems)
public:
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    // While customising, the placeholder may be dropped on menus only.
    BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect) override;

    static constexpr UINT kFirstVerbCommand = 57872;
    static constexpr UINT kLastVerbCommand = 57887;
    static const wchar_t kEntryParameter[];
};
