#pragma once
// CTKPRibbonControls: the ribbon bar's own control collection. A control that leaves it is also
// taken out of its group's layout, out of the quick-access list, and forgotten as the system
// button. Structural controls (the tab control, the quick-access buttons, the group-scroll
// buttons, a group's option button or popup control) are the bar's own and are not customised.
#include "CTKPControls.h"

class CTKPRibbonBar;

class CTKPRibbonControls : public CTKPControls {
    DECLARE_DYNCREATE(CTKPRibbonControls)
public:
    CTKPRibbonControls();
    void OnControlRemoved(CTKPControl* control) override;
    BOOL IsStructuralControl(CTKPControl* control) const;
    void SetRibbonBar(CTKPRibbonBar* ribbon) { m_pRibbon = ribbon; }

private:
    CTKPRibbonBar* m_pRibbon = nullptr;
};
