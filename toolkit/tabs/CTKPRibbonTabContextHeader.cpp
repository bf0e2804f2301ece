/*
 * Starts a header spanning only its first tab, with that tab's caption and colour.
 */
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTab.h"

CTKPRibbonTabContextHeader::CTKPRibbonTabContextHeader(CTKPRibbonTab* firstTab, CRect rect)
    : m_pFirstTab(firstTab), m_pLastTab(firstTab), m_strCaption(firstTab->GetContextCaption()),
      m_nColor(firstTab->GetContextColor()), m_rcRect(rect)
{
}
