/*
 * Mirrors the quick-access list into the ribbon's own control collection. When the list reports a
 * new entry, it adds a reference and inserts the control into the ribbon's collection. Remove
 * takes the control out of both and drops the list's reference. Both paths relayout the ribbon.
 * The offered-commands collection lives as long as the list.
 */
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPControl.h"
#include "CTKPRibbonBar.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPRibbonQuickAccessControls, CTKPControls)

CTKPRibbonQuickAccessControls::CTKPRibbonQuickAccessControls() : m_pOffered(new CTKPControls())
{
}

CTKPRibbonQuickAccessControls::~CTKPRibbonQuickAccessControls()
{
    RemoveAllEntries();
    m_pOffered->InternalRelease();
}

int CTKPRibbonQuickAccessControls::MirrorIndex(int count, BOOL hasSystemButton, int collectionCount)
{
    // For example, with 3 entries (the new one counted) the index is 3 with a system button and 2
    // without, clamped to 0..collectionCount.
    const int index = hasSystemButton ? count : count - 1;
    return std::max(0, std::min(index, collectionCount));
}

void CTKPRibbonQuickAccessControls::OnControlAdded(CTKPControl* control)
{
    if (m_pRibbon == nullptr || m_pRibbon->GetControls() == nullptr)
        return;
    CTKPControls* ribbonControls = m_pRibbon->GetControls();
    // The list's count already includes the new entry: the entries follow the system button.
    const int index = MirrorIndex(GetCount(), m_pRibbon->GetSystemButton() != nullptr, ribbonControls->GetCount());
    // An extra reference for the ribbon's collection, so the list and the ribbon each hold one.
    control->InternalAddRef();
    ribbonControls->InsertControl(control, index);
    // Command UI is refreshed only once the ribbon has a window.
    if (m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->OnUpdateCmdUI();
    m_pRibbon->DelayLayout();
    m_pRibbon->OnRecalcLayout();
}

void CTKPRibbonQuickAccessControls::Remove(CTKPControl* control)
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    if (m_pRibbon != nullptr && m_pRibbon->GetControls() != nullptr &&
        m_pRibbon->GetControls()->ContainsControl(control))
        m_pRibbon->GetControls()->Remove(control);
    // Drops the list's reference after both removals.
    control->InternalRelease();
    if (m_pRibbon != nullptr) {
        m_pRibbon->DelayLayout();
        m_pRibbon->OnRecalcLayout();
    }
}

void CTKPRibbonQuickAccessControls::RemoveAllEntries()
{
    // Removes from the back so each pass finds its entry at the end of the list.
    while (!m_controls.empty())
        Remove(m_controls.back());
}

CTKPControl* CTKPRibbonQuickAccessControls::AddCopy(CTKPControl* control)
{
    if (control == nullptr)
        return nullptr;
    // Clone gives a separate control, so the caller's control is left untouched.
    CTKPControl* copy = control->Clone(FALSE);
    if (copy == nullptr)
        return nullptr;
    return InsertControl(copy, -1);
}
