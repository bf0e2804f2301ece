/*
 * Collection of a panel's groups; GetItemRuntimeClass names the class created for each loaded
 * entry, so loading yields groups only.
 */
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanel.h"

IMPLEMENT_DYNAMIC(CTKPTaskPanelGroups, CTKPTaskPanelItems)

CTKPTaskPanelGroups::CTKPTaskPanelGroups(CTKPTaskPanel* panel)
    : CTKPTaskPanelItems(panel, static_cast<CCmdTarget*>(panel))
{
}

CRuntimeClass* CTKPTaskPanelGroups::GetItemRuntimeClass() const
{
    return RUNTIME_CLASS(CTKPTaskPanelGroup);
}
