#pragma once
// CTKPCustomizeToolbarsPageCheckListBox: the toolbar list of the customize sheet's Toolbars page:
// a check box (shown = checked) and the toolbar's title per item, drawn in the system colours.
// User-interface thread only.
#include "Framework.h"
#include "CCheckListBox.h"

class CTKPCustomizeToolbarsPageCheckListBox : public CCheckListBox {
public:
    static constexpr int kCheckSize = 13;
    static constexpr int kCheckLeft = 1;
    static constexpr int kTextGap = 3;
    static constexpr COLORREF kDisabledText = RGB(0x80, 0x80, 0x80);

    CTKPCustomizeToolbarsPageCheckListBox() = default;
    CTKPCustomizeToolbarsPageCheckListBox(const CTKPCustomizeToolbarsPageCheckListBox&) = delete;
    CTKPCustomizeToolbarsPageCheckListBox& operator=(const CTKPCustomizeToolbarsPageCheckListBox&) = delete;

    CRect CheckRect(const CRect& item) const override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
};
