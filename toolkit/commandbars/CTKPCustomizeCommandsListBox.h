#pragma once
// CTKPCustomizeCommandsListBox: the command list of the customize sheet's Commands page: one
// owner-drawn item per control, drawn and measured by the command bars' paint manager.
// User-interface thread only.
#include "Framework.h"
#include "CListBox.h"

class CTKPCommandBars;
class CTKPControl;

class CTKPCustomizeCommandsListBox : public CListBox {
public:
    CTKPCustomizeCommandsListBox() = default;
    CTKPCustomizeCommandsListBox(const CTKPCustomizeCommandsListBox&) = delete;
    CTKPCustomizeCommandsListBox& operator=(const CTKPCustomizeCommandsListBox&) = delete;

    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    int AddControl(CTKPControl* control);
    CTKPControl* GetControl(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

private:
    CTKPCommandBars* m_pCommandBars = nullptr;
};
