#pragma once
#include "CTKPTaskPanelItems.h"

// CTKPTaskPanelGroups: the groups of a panel, in display order; loading creates groups only.
class CTKPTaskPanelGroups : public CTKPTaskPanelItems {
    DECLARE_DYNAMIC(CTKPTaskPanelGroups)
public:
    explicit CTKPTaskPanelGroups(CTKPTaskPanel* panel);
    CRuntimeClass* GetItemRuntimeClass() const override;
};
