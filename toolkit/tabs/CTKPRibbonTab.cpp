/*
 * A ribbon tab holds its group collection from construction to destruction. The collection is
 * created with the tab as its parent and is emptied both on removal from the tab control and in
 * the destructor, before its reference is released. Copy clones context data, IDs and groups into
 * a fresh tab, and SetVisible moves the selection off a tab that is being hidden.
 */
#include "CTKPRibbonTab.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"

IMPLEMENT_DYNCREATE(CTKPRibbonTab, CTKPTabManagerItem)

CTKPRibbonTab::CTKPRibbonTab() : m_pGroups(new CTKPRibbonGroups())
{
    m_pGroups->SetParentTab(this);
}

CTKPRibbonTab::~CTKPRibbonTab()
{
    // The groups are emptied before the collection's own reference is dropped.
    m_pGroups->RemoveAll();
    m_pGroups->InternalRelease();
}

// Only context colour and caption, ID, extra value and groups are copied; the ribbon, context
// header and popup bar pointers stay as they were. A null source is ignored.
void CTKPRibbonTab::Copy(CTKPRibbonTab* source)
{
    if (source == nullptr)
        return;
    m_nContextColor = source->m_nContextColor;
    m_strContextCaption = source->m_strContextCaption;
    m_nId = source->m_nId;
    m_nExtra = source->m_nExtra;
    m_pGroups->Copy(source->m_pGroups);
}

CTKPRibbonGroup* CTKPRibbonTab::AddGroup(CTKPRibbonGroup* group)
{
    return m_pGroups->Add(group);
}

CString CTKPRibbonTab::GetContextColorName(int colour)
{
    static const wchar_t* const kNames[] = {L"BLUE", L"YELLOW", L"GREEN", L"RED", L"PURPLE", L"CYAN", L"ORANGE"};
    // Example: kContextGreen (3) maps to index 2, "GREEN"; 0 or 8 give an empty string.
    if (colour < kContextBlue || colour > kContextOrange)
        return CString();
    return kNames[colour - kContextBlue];
}

void CTKPRibbonTab::SetVisible(BOOL visible)
{
    // This must be read before the base call changes visibility. It is TRUE only when a shown tab
    // of a ribbon is being hidden while it is the selected one.
    const BOOL wasSelectedAndShown = IsVisible() && !visible && m_pRibbon != nullptr &&
                                     m_pRibbon->GetControlTab()->GetSelectedTab() == this;
    CTKPTabManagerItem::SetVisible(visible);
    if (wasSelectedAndShown) {
        CTKPRibbonControlTab* control = m_pRibbon->GetControlTab();
        control->SelectTab(control->FindNextVisibleTab(this));
    }
}

void CTKPRibbonTab::OnRemoved()
{
    m_pGroups->RemoveAll();
}
