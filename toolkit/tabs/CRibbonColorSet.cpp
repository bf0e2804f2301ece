/*
 * After the Office 2003 refresh, the theme reapplies its tab text colours, but only while this set
 * is the one its tab paint manager uses. Without a theme, or once the set is replaced, the refresh
 * stays plain Office 2003.
 */
#include "CRibbonColorSet.h"

#include "CTKPTabPaintManager.h"

void TKPPaintThemes::CTKPRibbonTheme::CRibbonColorSet::RefreshMetrics()
{
    CColorSetOffice2003::RefreshMetrics();
    if (m_pTheme != nullptr && m_pTheme->m_pTabPaintManager != nullptr &&
        m_pTheme->m_pTabPaintManager->GetColorSet() == this)
        m_pTheme->ApplyTabTextColors();
}
