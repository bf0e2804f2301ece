/*
 * Applies a command-update result to the control in m_pControl, and only flags the change when no
 * control is set. Because Enable checks m_bCheckChanged, a SetCheck made earlier in the same
 * update keeps its check through a disable.
 */
#include "CTKPCommandBarCmdUI.h"
#include "CTKPControl.h"

void CTKPCommandBarCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pControl == nullptr)
        return;
    // A control with an action takes -1 for enabled and 0 for disabled instead of the BOOL.
    if (m_pControl->GetAction() != nullptr) {
        m_pControl->SetEnabled(on ? -1 : 0);
        return;
    }
    m_pControl->SetEnabled(on);
    // A disabled command shows no check, unless this same update set one.
    if (!on && !m_bCheckChanged && m_pControl->GetCheckedState() != 0)
        m_pControl->SetChecked(0);
}

void CTKPCommandBarCmdUI::SetCheck(int check)
{
    m_bCheckChanged = TRUE;
    if (m_pControl != nullptr)
        m_pControl->SetChecked(check);
}

void CTKPCommandBarCmdUI::SetText(LPCTSTR text)
{
    if (m_pControl != nullptr)
        m_pControl->SetCaption(text);
}
