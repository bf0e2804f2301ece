#pragma once
#include "CTKPTaskPanelItems.h"

// CTKPTaskPanelGroupItems: the items of one group; loading creates group items only.
class CTKPTaskPanelGroupItems : public CTKPTaskPanelItems {
    DECLARE_DYNAMIC(CTKPTaskPanelGroupItems)
public:
    CTKPTaskPanelGroupItems(CTKPTaskPanel* panel, CCmdTarget* group);
    CRuntimeClass* GetItemRuntimeClass() const override;
};
