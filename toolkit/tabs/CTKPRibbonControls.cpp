/*
 * Holds the ribbon's controls: before a control leaves, every reference the ribbon keeps to it in
 * group layouts, the system button slot and the quick access list is dropped. It also tells the
 * ribbon's structural controls apart from all others.
 */
#include "CTKPRibbonControls.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTab.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPRibbonControls, CTKPControls)

CTKPRibbonControls::CTKPRibbonControls() = default;

void CTKPRibbonControls::OnControlRemoved(CTKPControl* control)
{
    if (m_pRibbon != nullptr && control != nullptr) {
        // Out of whichever group laid it out.
        for (int t = 0; t < m_pRibbon->GetTabCount(); ++t) {
            CTKPRibbonTab* tab = m_pRibbon->GetTab(t);
            for (int g = 0; g < tab->GetGroups()->GetCount(); ++g) {
                auto& items = tab->GetGroups()->GetAt(g)->GetLayoutItems();
                // Each group's layout list is filtered in place, so a control listed in several
                // groups leaves all of them.
                items.erase(std::remove_if(items.begin(), items.end(),
                                           [control](const CTKPRibbonGroup::LayoutItem& item) {
                                               return item.control == control;
                                           }),
                            items.end());
            }
        }
        // The ribbon forgets a removed system button, and the quick access list drops the control
        // when it holds it.
        if (m_pRibbon->GetSystemButton() == control)
            m_pRibbon->ForgetSystemButton();
        CTKPRibbonQuickAccessControls* quickAccess = m_pRibbon->GetQuickAccessControls();
        if (quickAccess != nullptr && quickAccess->ContainsControl(control))
            quickAccess->Remove(control);
    }
    // Base handling runs last, once the ribbon keeps no reference to the control.
    CTKPControls::OnControlRemoved(control);
}

BOOL CTKPRibbonControls::IsStructuralControl(CTKPControl* control) const
{
    if (control == nullptr || m_pRibbon == nullptr)
        return FALSE;
    // Structural controls are the tab control, the quick access customize and more buttons, both
    // scroll buttons, and in every tab each group's option button and group popup; null, or a
    // collection without a ribbon, gives FALSE.
    if (control == static_cast<CTKPControl*>(m_pRibbon->GetControlTab()) ||
        control == m_pRibbon->GetQuickAccessCustomizeButton() || control == m_pRibbon->GetQuickAccessMoreButton() ||
        control == m_pRibbon->GetScrollButton(TRUE) || control == m_pRibbon->GetScrollButton(FALSE))
        return TRUE;
    for (int t = 0; t < m_pRibbon->GetTabCount(); ++t) {
        CTKPRibbonGroups* groups = m_pRibbon->GetTab(t)->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            CTKPRibbonGroup* group = groups->GetAt(g);
            if (control == group->GetOptionButton() || control == group->GetControlGroupPopup())
                return TRUE;
        }
    }
    return FALSE;
}
