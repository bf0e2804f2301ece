/*
 * Collection of a group's items; GetItemRuntimeClass names the class created for each loaded
 * entry, so loading yields group items only.
 */
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelGroupItem.h"

IMPLEMENT_DYNAMIC(CTKPTaskPanelGroupItems, CTKPTaskPanelItems)

CTKPTaskPanelGroupItems::CTKPTaskPanelGroupItems(CTKPTaskPanel* panel, CCmdTarget* group)
    : CTKPTaskPanelItems(panel, group)
{
}

CRuntimeClass* CTKPTaskPanelGroupItems::GetItemRuntimeClass() const
{
    return RUNTIME_CLASS(CTKPTaskPanelGroupItem);
}
